-- More domain skills of the tower trial's floors, one for each kind the fights answer
-- (wjsySkill_D of zzz_trial.sql: kind nType, value, chance isRation, debuff debufID, text),
-- and the sample floors 5 to 10 given pairs of them (skillID1 the boss's, skillID2 the
-- minions').
INSERT INTO wjsySkill_D VALUES
 (101, 28, 10, 0, 0, '同伴倒下时攻击+10%'),
 (102, 32, 0, 0, 0, '生命过低时短暂无敌'),
 (103, 22, 0, 30, 0, '攻击时有几率改为自疗'),
 (104, 19, 30, 0, 0, '受击后反击几率提高'),
 (105, 21, 0, 0, 0, '前五回合每次受伤为1'),
 (106, 1, 8, 0, 0, '倒下时震伤全体敌人'),
 (107, 2, 20, 0, 0, '反弹所受伤害的20%'),
 (201, 3, 0, 30, 0, '攻击有几率附加减益'),
 (202, 33, 0, 0, 0, '所受伤害由同伴分担'),
 (203, 23, 0, 0, 0, '首领在场时两回合后复活'),
 (204, 27, 20, 0, 0, '造成伤害的20%回复生命'),
 (205, 25, 0, 0, 0, '优先攻击仇恨最低者'),
 (206, 35, 0, 0, 0, '随机攻击两次目标'),
 (207, 20, 0, 0, 0, '闪避时令对手受减益'),
 (208, 5, 0, 0, -1006, '清空目标仇恨并致盲'),
 (209, 31, 0, 0, 0, '受击时令攻击者受减益');
UPDATE wjsy_D SET skillID1 = 101, skillID2 = 201 WHERE key = 5;
UPDATE wjsy_D SET skillID1 = 102, skillID2 = 202 WHERE key = 6;
UPDATE wjsy_D SET skillID1 = 103, skillID2 = 203 WHERE key = 7;
UPDATE wjsy_D SET skillID1 = 104, skillID2 = 204 WHERE key = 8;
UPDATE wjsy_D SET skillID1 = 106, skillID2 = 206 WHERE key = 9;
UPDATE wjsy_D SET skillID1 = 107, skillID2 = 208 WHERE key = 10;
