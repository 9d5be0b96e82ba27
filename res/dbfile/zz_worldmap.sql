-- The world map's chapter: map texts, level, drops, first-clear diamonds and the level a
-- clear needs to move on (`minlevel`); maps 2 to 70 (the first page whole and ten maps of
-- the second); the ticket, sweep token, equipment chest and material tiles the map panel
-- shows; the heroes' opening maps and portrait placement. Runs after the tables' own files
-- (name order).
ALTER TABLE map_D ADD COLUMN dec TEXT;
ALTER TABLE map_D ADD COLUMN otherDec TEXT;
ALTER TABLE map_D ADD COLUMN level INTEGER;
ALTER TABLE map_D ADD COLUMN dropcailiao INTEGER;
ALTER TABLE map_D ADD COLUMN epicDrop INTEGER;
ALTER TABLE map_D ADD COLUMN suitDrop INTEGER;
ALTER TABLE map_D ADD COLUMN bossDropId INTEGER;
ALTER TABLE map_D ADD COLUMN minlevel INTEGER;
ALTER TABLE map_D ADD COLUMN boosZuanShi INTEGER;
ALTER TABLE map_D ADD COLUMN enemyID6 TEXT;
ALTER TABLE map_D ADD COLUMN enemyID7 TEXT;
UPDATE map_D SET dec = '林间迷雾终年不散，狼群在雾中游荡。', otherDec = '森林之王守着林海深处的古树。',
  level = 5, dropcailiao = 1, epicDrop = 20000101, suitDrop = 20000102, bossDropId = 20000103,
  minlevel = 1, boosZuanShi = 50 WHERE key = 1;

WITH RECURSIVE n(k) AS (SELECT 2 UNION ALL SELECT k + 1 FROM n WHERE k < 70)
INSERT INTO map_D (key, name, cengNum, enemyID1, enemyID2, enemyID3, enemyID4, enemyID5,
  att1, att2, att3, att4, att5, att6, att7, att8, att9, att10, bgIcon, music, rolelevel,
  dec, otherDec, level, dropcailiao, epicDrop, suitDrop, bossDropId, minlevel, boosZuanShi)
SELECT k,
  CASE k WHEN 2 THEN '幽暗沼泽' WHEN 3 THEN '毒蛛洞窟' WHEN 4 THEN '狼人营地' WHEN 5 THEN '古树之心'
         ELSE '荒野' || k END,
  CASE WHEN k % 3 = 0 THEN 5 ELSE 4 END,
  '1001_1002', '1002_1003', '1001_1003_1004',
  CASE WHEN k % 3 = 0 THEN '1003_1004_1002' ELSE '1005' END,
  CASE WHEN k % 3 = 0 THEN '1005' ELSE '' END,
  400 + 60 * k, 45 + 6 * k, 30 + 4 * k, 40 + k, 15, 15, 80, 150, 0, 10, 'bg_forest', 3, 50 + k,
  '第' || k || '张地图，越往深处敌人越强。', '击败首领即可通往下一张地图。',
  5 * k, k % 9 + 1, 20000101, 20000102, 20000103, 2 * k - 1, 50 + 10 * k
FROM n;

-- Items of the map panel: the equipment chest (x and y: the level range), class materials
-- by tier, the dungeon ticket and the sweep token.
INSERT INTO goods_D VALUES
 (12003001, '装备宝箱', 'goods_baoxiang', '装备宝箱', 'box', 4, '开启获得x~y级装备'),
 (12000026, '副本券', 'goods_fubenquan', '副本券', 'quan', 3, '免费次数用完后进入副本消耗'),
 (12000013, '扫荡券', 'goods_saodang', '扫荡券', 'quan', 3, '扫荡已通关的地图');
WITH RECURSIVE t(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM t WHERE k < 9)
INSERT INTO goods_D SELECT 12004000 + k, k || '阶材料', 'goods_cailiao', k || '阶材料', 'cl',
  1 + (k + 1) / 2, '锻造所需的材料' FROM t;

INSERT INTO drop_index_D VALUES
 (20000101, 1, '史诗装备', 61000001, 1),
 (20000101, 2, '强化石', 13004008, 2),
 (20000102, 1, '套装部件', 61000002, 1),
 (20000103, 1, '金币', 11000002, 800),
 (20000103, 2, '强化石', 13004008, 3);

-- Heroes: the map whose clear opens each one (`openLev` - 1) and portrait placement.
ALTER TABLE role_D ADD COLUMN openLev INTEGER;
ALTER TABLE role_D ADD COLUMN nScale REAL;
ALTER TABLE role_D ADD COLUMN offx REAL;
ALTER TABLE role_D ADD COLUMN offy REAL;
UPDATE role_D SET openLev = key - 90000000, nScale = 0.9, offx = 0, offy = 0;
UPDATE role_D SET offx = 6, offy = -4 WHERE key = 90000001;

-- First-clear rewards by map.
CREATE TABLE firstOpend_D (key INTEGER, goodsID1 INTEGER, number1 INTEGER);
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 70)
INSERT INTO firstOpend_D SELECT k, CASE WHEN k % 2 = 1 THEN 12000026 ELSE 12000013 END, 1 + k / 10 FROM n;

-- Vortex events: name, title and description; `titlID` the title rows one is drawn from,
-- `titleselDecID` the outcome texts.
CREATE TABLE mapShiJian_D (key INTEGER, name TEXT, name2 TEXT, dec TEXT, titlID TEXT,
  titleselDecID TEXT, nType INTEGER);
INSERT INTO mapShiJian_D VALUES
 (1, '战士之路', '战士之路', '转职为战士', '21_22', '31', 1),
 (2, '法师之路', '法师之路', '转职为法师', '21_23', '31', 1),
 (10, '泉水', '泉水', '恢复英雄生命', '21_22_23', '31_32', 2),
 (11, '宝箱', '宝箱', '获得转职材料', '22_23', '32', 3),
 (21, '迷雾中的小屋', '迷雾中的小屋', '屋里似乎有人。', '', '', 0),
 (22, '倒下的旅人', '倒下的旅人', '他手里握着什么。', '', '', 0),
 (23, '闪光的石堆', '闪光的石堆', '石堆下有微光。', '', '', 0),
 (31, '获得了材料', '获得了材料', '', '', '', 0),
 (32, '什么也没发生', '什么也没发生', '', '', '', 0),
 (33, '未知事件', '未知事件', '', '', '', 0);

-- Dungeon tasks: quest givers (name, icon) and tasks by kind (`nType` 1 to 9) with their
-- texts; items to find (`goodsID`, `goodsName`).
CREATE TABLE fubenRw_D (key INTEGER, name TEXT, icon TEXT, nType INTEGER, dec TEXT,
  rwDec TEXT, rwDecDDD TEXT, goodsID INTEGER, goodsName TEXT, shouBtn TEXT);
INSERT INTO fubenRw_D VALUES
 (1, '林中老人', 'npc_laoren', 0, '', '', '', 0, '', ''),
 (101, '', '', 2, '替我击败x，带回y份战利品。', '击败x', '击败x（z）', 0, '', '接受'),
 (102, '', '', 3, '帮我找回x，一共y个。', '寻找x', '寻找x（z）', 12000030, '狼牙', '接受'),
 (103, '', '', 5, '让x随你同行y场战斗。', '带上x', '带上x（z）', 0, '', '接受');
