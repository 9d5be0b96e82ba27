-- Dungeon maps: floor count, the monster list of each floor ("_"-separated enemy_D ids;
-- the last floor is the boss floor), the ten monster attribute bases (att1 health, att2
-- attack, att3 armour, att4 speed, att5 critical, att6 dodge, att7 precision, att8
-- critical damage, att9 true damage, att10 skill chance) and the role level cap.
CREATE TABLE map_D (key INTEGER, name TEXT, cengNum INTEGER, enemyID1 TEXT, enemyID2 TEXT,
  enemyID3 TEXT, enemyID4 TEXT, enemyID5 TEXT, att1 REAL, att2 REAL, att3 REAL, att4 REAL,
  att5 REAL, att6 REAL, att7 REAL, att8 REAL, att9 REAL, att10 REAL, bgIcon TEXT,
  music INTEGER, rolelevel INTEGER);
INSERT INTO map_D VALUES
 (1, '迷雾森林', 5, '1001_1002', '1001_1002_1003', '1002_1003_1003', '1003_1004_1002', '1005',
  400, 45, 30, 40, 15, 15, 80, 150, 0, 10, 'bg_forest', 3, 50);
