-- Pet screens: the frame kind of pet skills (`iconType`) and two more books, the pet
-- kinds' extra sample, the egg price ratios by egg level (`petDan_D`, row 0 for goods ids
-- ending in 0), the boss coin reward of a map (`boosMoney`) that prices the eggs, and the
-- goods the pet screens count: pet eggs of levels 1 to 7, the hammer and the refresh book.
ALTER TABLE petSkill_D ADD COLUMN iconType INTEGER;
UPDATE petSkill_D SET iconType = lev % 4;
INSERT INTO petSkill_D (key, name, icon, lev, attID0, attID2, baseValue1, dec, iconType) VALUES
 (87000005, '坚韧', 'pskill_jianren', 1, 0, 6, 80, '主人生命+80', 1),
 (87000006, '破甲', 'pskill_pojia', 3, 4, 0, 12, '攻击+12%', 3);

INSERT INTO pet_D (key, name, icon, yanse, qbName1, qbDec1, qbValue1, qbName2, qbDec2, qbValue2,
  qbName3, qbDec3, qbValue3, dec) VALUES
 (86000004, '土熊', 'pet_tuxiong', 3, 77000003, 78000003, 6, 0, 0, 0, 0, 0, 0, '憨厚的土熊');

CREATE TABLE petDan_D (key INTEGER, resRation REAL);
INSERT INTO petDan_D VALUES (0, 0.5), (1, 0.5), (2, 1), (3, 2), (4, 4), (5, 8), (6, 16), (7, 3);

ALTER TABLE map_D ADD COLUMN boosMoney INTEGER;
UPDATE map_D SET boosMoney = 1543 WHERE key = 1;

INSERT INTO goods_D (key, name, icon, value1, value2, value5, dec) VALUES
 (12000011, '锤子', 'goods_chuizi', '锤子', 'pet', 3, '卸下宠物技能的工具'),
 (12000041, '一级宠物蛋', 'goods_chongwudan', '一级宠物蛋', 'petDan', 1, '孵化出一级宠物'),
 (12000043, '三级宠物蛋', 'goods_chongwudan', '三级宠物蛋', 'petDan', 3, '孵化出三级宠物'),
 (12000045, '五级宠物蛋', 'goods_chongwudan', '五级宠物蛋', 'petDan', 5, '孵化出五级宠物'),
 (12000049, '神秘宠物蛋', 'goods_chongwudan', '神秘宠物蛋', 'petDan', 6, '孵化出稀有宠物'),
 (12000223, '刷新书', 'goods_shuaxin', '刷新书', 'card', 3, '刷新宠物蛋商店');
