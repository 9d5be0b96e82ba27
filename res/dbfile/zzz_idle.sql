-- Idle play: the equipment attribute band that an idle pet's speed is measured against
-- (row 5, attack speed: value (ras1 + level x ras2) x quality factor, at most maxValue when
-- that is above 0), and the idle levels' enemy models (level L uses the map_D row L mod 100,
-- 100 for 0): `enemyID1` the boss models, `enemyID2` the wave models. Maps 1 to 70 come with
-- the world map; these are 71 to 100.
ALTER TABLE additionalAttributeD ADD COLUMN ras1 REAL;
ALTER TABLE additionalAttributeD ADD COLUMN ras2 REAL;
ALTER TABLE additionalAttributeD ADD COLUMN maxValue REAL;
UPDATE additionalAttributeD SET ras1 = 1, ras2 = 0.5, maxValue = 0;
UPDATE additionalAttributeD SET ras1 = 2, ras2 = 1, maxValue = 0 WHERE key = 5;

WITH RECURSIVE n(k) AS (SELECT 71 UNION ALL SELECT k + 1 FROM n WHERE k < 100)
INSERT INTO map_D (key, name, cengNum, enemyID1, enemyID2, enemyID3, enemyID4, enemyID5,
  att1, att2, att3, att4, att5, att6, att7, att8, att9, att10, bgIcon, music, rolelevel,
  dec, otherDec, level, dropcailiao, epicDrop, suitDrop, bossDropId, minlevel, boosZuanShi)
SELECT k, '荒野' || k, 4,
  CASE WHEN k % 2 = 0 THEN '1005_1004' ELSE '1004_1005' END,
  CASE k % 4 WHEN 0 THEN '1001_1002_1003' WHEN 1 THEN '1002_1003_1004' WHEN 2 THEN '1001_1004'
             ELSE '1003_1001' END,
  '1001_1003_1004', '1005', '',
  400 + 60 * k, 45 + 6 * k, 30 + 4 * k, 40 + k, 15, 15, 80, 150, 0, 10, 'bg_forest', 3, 50 + k,
  '第' || k || '张地图，越往深处敌人越强。', '击败首领即可通往下一张地图。',
  5 * k, k % 9 + 1, 20000101, 20000102, 20000103, 2 * k - 1, 50 + 10 * k
FROM n;
