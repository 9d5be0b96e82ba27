-- Goods of crafting beside the shared goods table: the herbs the furnace refines (grown on
-- the farm), the pills it makes and the forging item 12000002.
INSERT INTO goods_D VALUES
 (12000002, '器魂', 'goods_qihun', '器魂', 'stone', 4, '锻造消耗'),
 (12000102, '防御丹', 'goods_fangyu', '防御丹', 'yao', 4, '永久提高防御'),
 (12000103, '生命丹', 'goods_shengming', '生命丹', 'yao', 5, '永久提高生命'),
 (12000311, '赤阳草', 'goods_chiyang', '赤阳草', 'cao', 2, '炼丹用的草药'),
 (12000312, '青灵花', 'goods_qingling', '青灵花', 'cao', 3, '炼丹用的草药'),
 (12000313, '紫玉芝', 'goods_ziyu', '紫玉芝', 'cao', 4, '炼丹用的草药');

-- The sample's first three heroes are in play, so the picker lists their worn equipment.
UPDATE role_D SET isOen = 1 WHERE key IN (90000001, 90000002, 90000003);
