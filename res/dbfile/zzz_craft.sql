-- Goods of crafting beside the shared goods table: the herbs the furnace refines, the pills
-- it makes and the forging item 12000002; the material steps forging reads, each added only
-- where no step of its key stands yet, and their counts of item 12000002.
INSERT INTO goods_D (key, name, icon, value1, value2, value5, dec) VALUES
 (12000002, '器魂', 'goods_qihun', '器魂', 'stone', 4, '锻造消耗'),
 (12000102, '防御丹', 'goods_fangyu', '防御丹', 'yao', 4, '永久提高防御'),
 (12000103, '生命丹', 'goods_shengming', '生命丹', 'yao', 5, '永久提高生命'),
 (12000311, '赤阳草', 'goods_chiyang', '赤阳草', 'cao', 2, '炼丹用的草药'),
 (12000312, '青灵花', 'goods_qingling', '青灵花', 'cao', 3, '炼丹用的草药'),
 (12000313, '紫玉芝', 'goods_ziyu', '紫玉芝', 'cao', 4, '炼丹用的草药');

-- The sample's first three heroes are in play, so the picker lists their worn equipment.
UPDATE role_D SET isOen = 1 WHERE key IN (90000001, 90000002, 90000003);

INSERT INTO hechengCailiao_D (key, lev, cailiao3, Num3, cailiao4, Num4, cailiao5, Num5)
  SELECT 1, 1, 12000025, 1, 12000001, 5, 0, 0
  WHERE NOT EXISTS (SELECT 1 FROM hechengCailiao_D WHERE key = 1);
INSERT INTO hechengCailiao_D (key, lev, cailiao3, Num3, cailiao4, Num4, cailiao5, Num5)
  SELECT 2, 21, 12000025, 2, 12000001, 20, 22000001, 1
  WHERE NOT EXISTS (SELECT 1 FROM hechengCailiao_D WHERE key = 2);
INSERT INTO hechengCailiao_D (key, lev, cailiao3, Num3, cailiao4, Num4, cailiao5, Num5)
  SELECT 3, 41, 12000025, 4, 12000001, 50, 22000002, 2
  WHERE NOT EXISTS (SELECT 1 FROM hechengCailiao_D WHERE key = 3);
UPDATE hechengCailiao_D SET Num6 = 1 WHERE key = 1;
UPDATE hechengCailiao_D SET Num6 = 2 WHERE key = 2;
UPDATE hechengCailiao_D SET Num6 = 4 WHERE key = 3;
