-- Older hero detail panel: the effect of one attribute point by kind (`levRation`), the
-- hero's unlock text, growth columns and extra skills (`skillatt`, ids joined by "_"), each
-- skill's hero and whether it is active (`open` 1), and the stories by hero id mod 10.
CREATE TABLE roleTianfu_D (key INTEGER, name TEXT, levRation REAL);
INSERT INTO roleTianfu_D VALUES
 (1, '攻击', 5), (2, '护甲', 3), (3, '血量', 20), (4, '速度', 1),
 (5, '仇恨系数+', 1), (6, '仇恨系数-', 5), (7, '贪婪', 1), (8, '幸运', 1);
ALTER TABLE role_D ADD COLUMN openStr TEXT;
ALTER TABLE role_D ADD COLUMN addDps REAL;
ALTER TABLE role_D ADD COLUMN addHJ REAL;
ALTER TABLE role_D ADD COLUMN addXL REAL;
ALTER TABLE role_D ADD COLUMN addSpeed REAL;
ALTER TABLE role_D ADD COLUMN addCHRation REAL;
ALTER TABLE role_D ADD COLUMN skillatt TEXT;
UPDATE role_D SET openStr = '通关第' || (key - 90000000) || '章开启', addDps = 3, addHJ = 2, addXL = 15,
  addSpeed = 1, addCHRation = 0.5, skillatt = '';
UPDATE role_D SET skillatt = '95000201_95000202' WHERE key = 90000001;
ALTER TABLE roleSkill_D ADD COLUMN hero INTEGER;
ALTER TABLE roleSkill_D ADD COLUMN open INTEGER;
UPDATE roleSkill_D SET hero = 90000000 + (key - 95000000) / 100, open = CASE WHEN key % 100 = 1 THEN 1 ELSE 0 END;
CREATE TABLE story_D (key INTEGER, name TEXT, text1 TEXT);
INSERT INTO story_D VALUES
 (0, '无名之人', '没有人记得他的来历。'), (1, '剑士的誓言', '少年在山门前立誓，以剑守护故乡。'),
 (2, '法师的书卷', '她在旧书库里读到了失传的火焰咒文。'), (3, '游侠的旅途', '他走遍了七座城，只为寻找一把弓。'),
 (4, '刺客的影子', '夜色中，只有刀光证明他来过。'), (5, '守卫的城墙', '城墙不倒，他便不退。'),
 (6, '牧师的祈祷', '每一次祈祷，都是为远方的同伴。'), (7, '猎人的陷阱', '森林里的每条小路他都熟悉。'),
 (8, '骑士的荣耀', '战旗之下，他从未回头。'), (9, '术士的契约', '契约写在血里，也写在心里。');

-- Equipment strengthen popup: the iron per strengthen level (zz_game_D 23), each piece's
-- effect (`isSkill`, an att_D id) and slot kind (`nType` 8: accessory), and the effects'
-- text, icon and values.
INSERT INTO zz_game_D (key, value, dec) SELECT 23, 1.5, '强化每级精铁'
  WHERE NOT EXISTS (SELECT 1 FROM zz_game_D WHERE key = 23);
ALTER TABLE zhuangbei_cs ADD COLUMN isSkill INTEGER;
ALTER TABLE zhuangbei_cs ADD COLUMN nType INTEGER;
UPDATE zhuangbei_cs SET isSkill = 40010, nType = buwei;
UPDATE zhuangbei_cs SET isSkill = 40004 WHERE key = 62000001;
UPDATE zhuangbei_cs SET nType = 8 WHERE key = 62000006;
ALTER TABLE att_D ADD COLUMN dec TEXT;
ALTER TABLE att_D ADD COLUMN icon TEXT;
ALTER TABLE att_D ADD COLUMN baseValue REAL;
ALTER TABLE att_D ADD COLUMN value1 REAL;
ALTER TABLE att_D ADD COLUMN ration REAL;
INSERT INTO att_D (key, name, AttDec, nType, dec, icon, baseValue, value1, ration) VALUES
 (40004, '破甲', '攻击附带破甲', 0, '攻击时附加x点破甲伤害', 'tz_pojia', 10, 2, 3),
 (40010, '坚守', '受击时减伤', 0, '受到伤害降低x点', 'tz_jianshou', 5, 1, 2);

-- Small popups: the blessings offered (`zhufu_D`) and the battle spirits (`jingling_D`:
-- quality `yanse`, 6 the top, and icon).
CREATE TABLE zhufu_D (key INTEGER, name TEXT, dec TEXT, icon TEXT, iconPath TEXT);
INSERT INTO zhufu_D VALUES
 (1, '力量祝福', '攻击提高10%', 'zf_liliang', 'y_goods'), (2, '守护祝福', '护甲提高10%', 'zf_shouhu', 'y_goods'),
 (3, '生命祝福', '生命提高10%', 'zf_shengming', 'y_goods');
CREATE TABLE jingling_D (key INTEGER, name TEXT, yanse INTEGER, icon TEXT);
INSERT INTO jingling_D VALUES
 (1, '火灵', 3, 'jl_huo'), (2, '水灵', 4, 'jl_shui'), (3, '雷灵', 6, 'jl_lei');
