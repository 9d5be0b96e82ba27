-- Monsters: attribute factors att1..att10 (times the map's bases), the one monster skill
-- (enemySkill_D), resistance (kangxing) and display columns.
CREATE TABLE enemy_D (key INTEGER, name TEXT, skillID INTEGER, kangxing INTEGER,
  att1 REAL, att2 REAL, att3 REAL, att4 REAL, att5 REAL, att6 REAL, att7 REAL, att8 REAL,
  att9 REAL, att10 REAL, icon TEXT, nameTalk1 TEXT, anima1 TEXT, anima2 TEXT, scale REAL,
  posX INTEGER, posy INTEGER, attckMusic INTEGER);
INSERT INTO enemy_D VALUES
 (1001, '森林狼', 0, 0, 1.0, 1.0, 0.8, 1.2, 1.0, 1.0, 1.0, 1.0, 0, 0.5, 'wolf', '嗷呜', 'wolf', 'wolf_s', 1, 0, 0, 16),
 (1002, '毒蛛', 21, 2, 0.8, 1.1, 0.6, 1.0, 1.2, 1.2, 1.0, 1.0, 0, 0.5, 'spider', '嘶', 'spider', 'spider_s', 1, 0, 0, 16),
 (1003, '树精', 5, 4, 1.5, 0.8, 1.4, 0.6, 0.6, 0.5, 1.0, 1.0, 0, 1.0, 'treant', '吼', 'treant', 'treant_s', 1.1, 0, 0, 16),
 (1004, '狼人', 27, 3, 1.2, 1.3, 1.0, 1.1, 1.0, 0.8, 1.1, 1.0, 0.2, 0.5, 'werewolf', '嗷', 'werewolf', 'werewolf_s', 1.2, 0, 0, 16),
 (1005, '森林之王', 22, 10, 3.0, 1.6, 1.5, 0.9, 1.2, 1.0, 1.2, 1.2, 0.5, 1.0, 'forestKing', '退下', 'forestKing', 'forestKing_s', 1.5, 0, 0, 16);
