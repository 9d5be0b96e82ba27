-- Avatars (1001 on), frames (2001 on) and special frames (3001 on): icon name in the
-- avatar package, the special frame's position and size on the head item, and the pieces
-- (`num`, 0: held from the start) that give every hero `value` of attribute `attID`.
CREATE TABLE headKuang_D (key INTEGER, nType INTEGER, name TEXT, icon TEXT, posX REAL, posY REAL, sizeW REAL, sizeH REAL, dec TEXT, num INTEGER, attID INTEGER, value REAL);
INSERT INTO headKuang_D VALUES
 (1001, 1, '初始头像', 'head_1001', 0, 0, 100, 100, '默认头像', 0, 0, 0),
 (1002, 1, '剑士', 'head_1002', 0, 0, 100, 100, '获得英雄剑士后解锁', 3, 4, 8),
 (1003, 1, '法师', 'head_1003', 0, 0, 100, 100, '获得英雄法师后解锁', 3, 3, 8),
 (2001, 2, '青铜框', 'kuang_2001', 0, 0, 110, 110, 'VIP1解锁', 0, 5, 10),
 (2004, 2, '初始头像框', 'kuang_2004', 0, 0, 110, 110, '默认头像框', 0, 0, 0),
 (3001, 3, '龙纹框', 'sp_3001', -8, -10, 130, 136, '竞技场赛季奖励', 5, 10006, 3);
