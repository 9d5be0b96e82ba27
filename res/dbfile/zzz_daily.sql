-- Daily activities: the herb farm's columns and seeds, the expedition notices' titles, the
-- sect tasks' stories and rewards, the board's refresh price and the stamina bean. Runs
-- after the other files (name order), so the columns others add come first; rows name their
-- columns and skip keys that exist.

-- Herbs: the growing plant's name (`name2`), growth seconds (`ymTime`), planting price
-- (`cost`), the plant's picture in "b_farmSence" (`tree`, may be empty), herbs per harvest.
ALTER TABLE caoliao_D ADD COLUMN name2 TEXT;
ALTER TABLE caoliao_D ADD COLUMN ymTime INTEGER;
ALTER TABLE caoliao_D ADD COLUMN cost INTEGER;
ALTER TABLE caoliao_D ADD COLUMN tree TEXT;
ALTER TABLE caoliao_D ADD COLUMN getNums INTEGER;
WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 38)
INSERT INTO caoliao_D (key, name, icon, yanse, dec)
  SELECT 22000000 + i, '灵药' || i, 'cl_lingcao', 1 + i % 5, '炼丹所需的灵药'
  FROM n WHERE NOT EXISTS (SELECT 1 FROM caoliao_D WHERE key = 22000000 + i);
UPDATE caoliao_D SET name2 = name || '苗', ymTime = 600 * (1 + (key - 22000000) % 6),
  cost = 1000 * (key - 22000000), tree = 'tree' || (1 + (key - 22000000) % 3), getNums = 2
  WHERE key BETWEEN 22000001 AND 22000038;
UPDATE caoliao_D SET ymTime = 3600 WHERE key = 22000001;
UPDATE caoliao_D SET tree = '' WHERE key = 22000003;

-- Expedition notices: title and text by `titleCfgID`; rows 1..4 also carry the hero kind's
-- wording (`heroDec`, "x" stands for the job, attribute or heroes).
CREATE TABLE troveTitleD (key INTEGER, title TEXT, des TEXT, heroDec TEXT);
INSERT INTO troveTitleD VALUES
 (1, '山贼作乱', '山下的村庄被山贼骚扰', 'x职业的英雄'),
 (2, '古墓探秘', '城外发现了一座古墓', '主属性为x的英雄'),
 (3, '护送商队', '商队需要护卫穿过荒原', 'x'),
 (4, '深渊巡逻', '深渊边缘需要有人巡视', '体力充沛的英雄'),
 (5, '灵药采集', '后山的灵药成熟了', ''),
 (6, '妖兽出没', '林中出现了妖兽的踪迹', '');

-- Sect task titles: the beginning (`dec`) and the end (`textD`).
CREATE TABLE shimenStroy_D (key INTEGER, dec TEXT, textD TEXT);
INSERT INTO shimenStroy_D VALUES
 (1, '长老吩咐', '·急需'), (2, '师兄请托', '·速办'), (3, '掌门之令', '·要务'),
 (4, '丹房告急', '·求援'), (5, '藏经阁', '·整理');

-- Sect task rewards: the item and its count.
CREATE TABLE shimenReward2_D (key INTEGER, goodsID INTEGER, goodsNums INTEGER);
INSERT INTO shimenReward2_D VALUES (1, 11000002, 500), (2, 11000001, 20), (3, 12000215, 1);

-- The expedition board's refresh price in diamonds after the two free ones.
INSERT INTO zz_game_D (key, value, dec) SELECT 2000, 20, '探险刷新价格'
  WHERE NOT EXISTS (SELECT 1 FROM zz_game_D WHERE key = 2000);

-- The stamina bean.
INSERT INTO goods_D (key, name, icon, value1, value2, value5, dec)
  SELECT 12000215, '仙豆', 'goods_xiandou', '仙豆', 'tili', 3, '恢复一名英雄的全部体力'
  WHERE NOT EXISTS (SELECT 1 FROM goods_D WHERE key = 12000215);

-- Heroes in play are listed on the expedition screen.
UPDATE role_D SET isOen = 1 WHERE isOen = 0;

-- VIP levels up to 11, whose privilege makes the sect-task list refreshes free of videos.
WITH RECURSIVE v(k) AS (SELECT 6 UNION ALL SELECT k + 1 FROM v WHERE k < 11)
INSERT INTO VIPLev_D (key, getMathExp, value1, value2, dec)
  SELECT k, 1000 * (k - 4) * (k - 4), k, 30 + 5 * (k - 5), 'VIP' || k FROM v
  WHERE NOT EXISTS (SELECT 1 FROM VIPLev_D WHERE key = v.k);

-- Pills the sect asks for (goods kind "yao").
INSERT INTO goods_D (key, name, icon, value1, value2, value5, dec)
  SELECT 12000300, '培元丹', 'goods_peiyuan', '丹药', 'yao', 4, '宗门所需的四阶丹药'
  WHERE NOT EXISTS (SELECT 1 FROM goods_D WHERE key = 12000300);
INSERT INTO goods_D (key, name, icon, value1, value2, value5, dec)
  SELECT 12000301, '聚气丹', 'goods_juqi', '丹药', 'yao', 2, '宗门所需的二阶丹药'
  WHERE NOT EXISTS (SELECT 1 FROM goods_D WHERE key = 12000301);
