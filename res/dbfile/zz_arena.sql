-- The arena and its battle screen: the arena shop (`jjcShop_D`, rows of every tier and of
-- one tier), the arena tasks (`jjcRenwu_D`, task x 100 + level, rewards per tier), the
-- arena coin (goods 12000270), the pets' battle looks, and the end sounds of a fight.
CREATE TABLE jjcShop_D (key INTEGER, id INTEGER, numbers INTEGER, sellValue INTEGER, sellNum INTEGER,
  sellNum2 INTEGER, lev INTEGER, sort INTEGER);
INSERT INTO jjcShop_D VALUES
 (1, 11000001, 50, 100, 0, 2, 0, 1),
 (2, 11000002, 5000, 60, 0, 5, 0, 2),
 (3, 12000270, 10, 300, 1, 1, 0, 3),
 (4, 1002, 5, 200, 1, 3, 1, 4),
 (5, 11000001, 200, 400, 0, 1, 2, 5),
 (6, 11000001, 500, 900, 0, 1, 3, 6);

CREATE TABLE jjcRenwu_D (key INTEGER, value INTEGER, desc TEXT, descn TEXT, maxLev INTEGER, nType INTEGER,
  goodsID1 INTEGER, nums1 INTEGER, goodsName1 TEXT, goodsID2 INTEGER, nums2 INTEGER, goodsName2 TEXT,
  goodsID3 INTEGER, nums3 INTEGER, goodsName3 TEXT);
INSERT INTO jjcRenwu_D VALUES
 (101, 1, '挑战1次', '每日在竞技场发起挑战', 3, 1, 11000002, 1000, '金币x1000', 11000002, 2000, '金币x2000', 11000002, 3000, '金币x3000'),
 (102, 3, '挑战3次', '', 0, 0, 11000002, 2000, '金币x2000', 0, 0, '', 11000002, 6000, '金币x6000'),
 (103, 5, '挑战5次', '', 0, 0, 11000001, 20, '钻石x20', 11000001, 40, '钻石x40', 11000001, 60, '钻石x60'),
 (201, 1, '胜利1次', '每日在竞技场取得胜利', 2, 1, 12000270, 5, '竞技币x5', 12000270, 10, '竞技币x10', 12000270, 15, '竞技币x15'),
 (202, 3, '胜利3次', '', 0, 0, 12000270, 10, '竞技币x10', 12000270, 20, '竞技币x20', 12000270, 30, '竞技币x30'),
 (301, 10, '积分10', '本赛季竞技积分', 2, 2, 11000001, 10, '钻石x10', 11000001, 20, '钻石x20', 11000001, 30, '钻石x30'),
 (302, 50, '积分50', '', 0, 0, 11000001, 30, '钻石x30', 11000001, 60, '钻石x60', 11000001, 90, '钻石x90'),
 (401, 1, '挑战神将1次', '挑战本阵营神将', 1, 1, 12000270, 5, '竞技币x5', 12000270, 5, '竞技币x5', 12000270, 5, '竞技币x5'),
 (501, 1, '登上神座', '成为阵营神将', 1, 2, 1002, 5, '剑士头像碎片', 1002, 5, '剑士头像碎片', 1002, 5, '剑士头像碎片'),
 (601, 1, '战胜神将', '击败阵营神将', 1, 2, 11000001, 50, '钻石x50', 11000001, 50, '钻石x50', 11000001, 50, '钻石x50'),
 (701, 1, '竞技达人', '累计胜利场次', 1, 7, 11000001, 100, '钻石x100', 11000001, 100, '钻石x100', 11000001, 100, '钻石x100');

INSERT INTO goods_D (key, name, icon, value1, value2, value5, dec) VALUES
 (12000270, '竞技币', 'goods_jingjibi', '竞技币', 'goods', 3, '竞技场商店的货币');

ALTER TABLE pet_D ADD COLUMN nScaleBat REAL;
ALTER TABLE pet_D ADD COLUMN batOffx1 REAL;
ALTER TABLE pet_D ADD COLUMN batOffy1 REAL;
ALTER TABLE pet_D ADD COLUMN batOffx2 REAL;
ALTER TABLE pet_D ADD COLUMN batOffy2 REAL;
UPDATE pet_D SET nScaleBat = 1, batOffx1 = 10, batOffy1 = 6, batOffx2 = 10, batOffy2 = 6;

INSERT INTO music_D VALUES (25, 'lose.mp3', '挑战失败'), (55, 'win.mp3', '挑战胜利');
