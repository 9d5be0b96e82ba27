-- Older side panels: treasure names and exploration times, the dungeon choice's columns
-- of map_D (level gate, quality, -1 hides), and the hub rows of the panels shown there.
CREATE TABLE baozangName_D (key INTEGER, name TEXT, nTime INTEGER);
INSERT INTO baozangName_D VALUES
 (1, '古树根下', 600),
 (2, '沉船残骸', 1800),
 (3, '山洞深处', 3600);
ALTER TABLE map_D ADD COLUMN openLev INTEGER;
ALTER TABLE map_D ADD COLUMN yanse INTEGER;
ALTER TABLE map_D ADD COLUMN openD INTEGER;
UPDATE map_D SET openLev = 10, yanse = 2, openD = 1;
INSERT INTO MainBtns_D VALUES
 (11, 'ComponentRoleInfo', 0, 300),
 (12, 'ComponentSet', 0, 300),
 (13, 'ComponentShop', 0, 300),
 (14, 'ComponentGonglue', 0, 300),
 (15, 'ComponentKefu', 0, 300),
 (16, 'ComponentLilian', 0, 300);
-- The diamond shop side panel's columns of shop_D: value2 1 for a row taken with a video,
-- value4 the goods, value6 the count, value10 the base of the coin price, value11 the
-- diamond price.
ALTER TABLE shop_D ADD COLUMN value2 INTEGER;
ALTER TABLE shop_D ADD COLUMN value4 INTEGER;
ALTER TABLE shop_D ADD COLUMN value6 INTEGER;
ALTER TABLE shop_D ADD COLUMN value10 INTEGER;
ALTER TABLE shop_D ADD COLUMN value11 INTEGER;
UPDATE shop_D SET value2 = 0, value4 = 11000002, value6 = 1000, value10 = 1500, value11 = 10 WHERE key = 1;
UPDATE shop_D SET value2 = 1, value4 = 11000003, value6 = 50, value10 = 0, value11 = 0 WHERE key = 2;
UPDATE shop_D SET value2 = 0, value4 = 12000040, value6 = 1, value10 = 0, value11 = 200 WHERE key = 3;
INSERT INTO MainBtns_D VALUES
 (17, 'ComponentHeishi', 0, 300),
 (18, 'ComponentHunPo', 0, 300),
 (19, 'ComponentLevReward', 0, 300),
 (20, 'ComponentMainRw', 0, 300);
-- Daily trials: task texts ("x" stands for the progress), rewards, and the trial levels
-- with the total experience that reaches each and its attribute bonus.
CREATE TABLE lilian_D (key INTEGER, value1 TEXT);
INSERT INTO lilian_D VALUES
 (1, '击败x只怪物'),
 (2, '完成x次副本'),
 (3, '今日登录x，在线x');
CREATE TABLE lilianReward_D (key INTEGER, value3 INTEGER, value4 INTEGER);
INSERT INTO lilianReward_D VALUES
 (1, 11000002, 500),
 (2, 11000001, 20);
CREATE TABLE lilianLev_D (key INTEGER, getSumExp INTEGER, attID INTEGER, value INTEGER, name TEXT);
INSERT INTO lilianLev_D VALUES
 (1, 100, 1, 5, '力量'),
 (2, 300, 2, 5, '敏捷'),
 (3, 600, 1, 10, '力量');
