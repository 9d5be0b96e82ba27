-- Islands: the nine slots of every island kind (the slot's picture in "b_fudiSence" and the
-- held time a raided spot counts up to) and the domains of the day (rows 1-7 by the day
-- type, row N + 7 for N heroes a side).
CREATE TABLE daoyu_D (key INTEGER, icon TEXT, maxTime INTEGER);
INSERT INTO daoyu_D VALUES
 (1, 'daoyu1', 10800), (2, 'daoyu2', 10800), (3, 'daoyu3', 10800), (4, 'daoyu4', 10800),
 (5, 'daoyu5', 10800), (6, 'daoyu6', 10800), (7, 'daoyu7', 10800), (8, 'daoyu8', 10800),
 (9, 'daoyu9', 10800);
CREATE TABLE daoyuLY_D (key INTEGER, name TEXT);
INSERT INTO daoyuLY_D VALUES
 (1, '人皇之域'), (2, '妖帝之域'), (3, '仙王之域'), (4, '佛祖之域'), (5, '魔尊之域'),
 (6, '灵圣之域'), (7, '二转之域'), (8, '单人'), (9, '双人'), (10, '三人');

-- Coins per boss kill of the later maps (the wealth islands' estimate reads the highest
-- map's); map 1 keeps its own.
UPDATE map_D SET boosMoney = 1543 + 450 * (key - 1) WHERE boosMoney IS NULL;
