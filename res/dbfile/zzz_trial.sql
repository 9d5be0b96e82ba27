-- The tower trial: its floors (wjsy_D: the boss and the four minions of a floor, their twelve
-- attributes, the two domain skills), the drops a floor shows (wjsyReward_D), the domain
-- skills (wjsySkill_D: kind nType, value, chance gate isRation, debuff) and the trial's
-- enemies in enemy_D. Sample floors 1 to 10 and the last floor, 350.
CREATE TABLE wjsy_D (key INTEGER, bossId INTEGER, enemyID INTEGER, att1 REAL, att2 REAL, att3 REAL,
  att4 REAL, att5 REAL, att6 REAL, att7 REAL, att8 REAL, att9 REAL, att10 REAL, att11 REAL, att12 REAL,
  skillID1 INTEGER, skillID2 INTEGER);
INSERT INTO wjsy_D VALUES
 (1, 3101, 3001, 750, 72, 48, 91, 22, 16, 103, 150, 1, 10, 1, 5, 1, 2),
 (2, 3101, 3002, 900, 84, 56, 92, 24, 17, 106, 150, 2, 10, 1, 10, 3, 4),
 (3, 3101, 3003, 1050, 96, 64, 93, 26, 18, 109, 150, 3, 10, 1, 15, 1, 2),
 (4, 3101, 3001, 1200, 108, 72, 94, 28, 19, 112, 150, 4, 10, 1, 20, 3, 4),
 (5, 3101, 3002, 1350, 120, 80, 95, 30, 20, 115, 150, 5, 10, 1, 25, 1, 2),
 (6, 3101, 3003, 1500, 132, 88, 96, 32, 21, 118, 150, 6, 10, 1, 30, 3, 4),
 (7, 3101, 3001, 1650, 144, 96, 97, 34, 22, 121, 150, 7, 10, 1, 35, 1, 2),
 (8, 3101, 3002, 1800, 156, 104, 98, 36, 23, 124, 150, 8, 10, 1, 40, 3, 4),
 (9, 3101, 3003, 1950, 168, 112, 99, 38, 24, 127, 150, 9, 10, 1, 45, 1, 2),
 (10, 3101, 3001, 2100, 180, 120, 100, 40, 25, 130, 150, 10, 10, 1, 50, 3, 4),
 (350, 3102, 3004, 53100, 4260, 2840, 440, 720, 365, 1150, 150, 350, 10, 1, 1750, 3, 4);

CREATE TABLE wjsyReward_D (key INTEGER, goodsID1 INTEGER, number1 INTEGER, goodsID2 INTEGER, number2 INTEGER,
  goodsID3 INTEGER, number3 INTEGER, goodsID4 INTEGER, number4 INTEGER);
INSERT INTO wjsyReward_D VALUES
 (1, 11000002, 1000, 11000004, 200, 11000001, 11, 11000007, 6),
 (2, 11000002, 2000, 11000004, 400, 11000001, 12, 11000007, 7),
 (3, 11000002, 3000, 11000004, 600, 11000001, 13, 11000007, 8),
 (4, 11000002, 4000, 11000004, 800, 11000001, 14, 11000007, 9),
 (5, 11000002, 5000, 11000004, 1000, 11000001, 15, 11000007, 10),
 (6, 11000002, 6000, 11000004, 1200, 11000001, 16, 11000007, 11),
 (7, 11000002, 7000, 11000004, 1400, 11000001, 17, 11000007, 12),
 (8, 11000002, 8000, 11000004, 1600, 11000001, 18, 11000007, 13),
 (9, 11000002, 9000, 11000004, 1800, 11000001, 19, 11000007, 14),
 (10, 11000002, 10000, 11000004, 2000, 11000001, 20, 11000007, 15),
 (350, 11000002, 350000, 11000004, 70000, 11000001, 360, 11000007, 355);

CREATE TABLE wjsySkill_D (key INTEGER, nType INTEGER, value REAL, isRation INTEGER, debufID INTEGER, dec TEXT);
INSERT INTO wjsySkill_D VALUES
 (1, 21, 0, 0, 0, '前五回合每次受击只损失1点生命'),
 (2, 3, 20, 0, 1004, '攻击时有几率使目标破甲'),
 (3, 32, 30, 1, 0, '生命首次归零时保留30%生命'),
 (4, 27, 10, 0, 0, '造成伤害后恢复10%伤害的生命');

INSERT INTO enemy_D (key, name, skillID, kangxing, att1, att2, att3, att4, att5, att6, att7, att8,
  att9, att10, icon, nameTalk1, anima1, anima2, scale, posX, posy, attckMusic) VALUES
 (3001, '炼狱狼', 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 'wolf', '嗷呜', 'wolf', 'wolf_s', 0.5, 0, 0, 16),
 (3002, '炼狱毒蛛', 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 'spider', '嘶', 'spider', 'spider_s', 0.5, 0, 0, 16),
 (3003, '炼狱树精', 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 'treant', '吼', 'treant', 'treant_s', 0.5, 0, 0, 16),
 (3004, '炼狱狼人', 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 'werewolf', '嗷', 'werewolf', 'werewolf_s', 0.5, 0, 0, 16),
 (3101, '炼狱之王', 5, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 'forestKing', '退下', 'forestKing', 'forestKing_s', 0.7, 0, 0, 16),
 (3102, '炼狱魔主', 5, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 'forestKing', '退下', 'forestKing', 'forestKing_s', 0.7, 0, 0, 16);
