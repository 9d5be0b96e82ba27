-- Portrait collection: the second avatar picture, the diamond price (0: not for sale), the
-- place in its list (0: not listed), where an entry is obtained and the text of its bonus.
ALTER TABLE headKuang_D ADD COLUMN icon2 TEXT;
ALTER TABLE headKuang_D ADD COLUMN isYuanbao INTEGER;
ALTER TABLE headKuang_D ADD COLUMN orderD INTEGER;
ALTER TABLE headKuang_D ADD COLUMN open TEXT;
ALTER TABLE headKuang_D ADD COLUMN attIDDec TEXT;
UPDATE headKuang_D SET icon2 = icon || '_s', isYuanbao = 0, orderD = 1, open = dec, attIDDec = '无' WHERE key = 1001;
UPDATE headKuang_D SET icon2 = icon || '_s', isYuanbao = 300, orderD = 2, open = dec, attIDDec = '攻击+8' WHERE key = 1002;
UPDATE headKuang_D SET icon2 = icon || '_s', isYuanbao = 0, orderD = 2, open = dec, attIDDec = '智慧+8' WHERE key = 1003;
UPDATE headKuang_D SET icon2 = '', isYuanbao = 0, orderD = 2, open = dec, attIDDec = '护甲+10' WHERE key = 2001;
UPDATE headKuang_D SET icon2 = '', isYuanbao = 0, orderD = 1, open = dec, attIDDec = '无' WHERE key = 2004;
UPDATE headKuang_D SET icon2 = '', isYuanbao = 500, orderD = 1, open = dec, attIDDec = '生命+3' WHERE key = 3001;
INSERT INTO headKuang_D (key, nType, name, icon, posX, posY, sizeW, sizeH, dec, num, attID, value, icon2, isYuanbao, orderD, open, attIDDec) VALUES
 (1004, 1, '旧版头像', 'head_1004', 0, 0, 100, 100, '已下架', 2, 4, 5, 'head_1004_s', 0, 0, '已下架', '攻击+5');
