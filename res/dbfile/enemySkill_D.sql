-- Monster skills by kind (at most 100): skillType 1 active, else passive; a passive skill
-- of kinds 20 to 25 raises the monster attribute attID by value per cent.
CREATE TABLE enemySkill_D (key INTEGER, name TEXT, skillType INTEGER, statuaType INTEGER,
  value REAL, attckObjType INTEGER, attckNum INTEGER, anima INTEGER, dpsHurt REAL,
  bufID INTEGER, isRandom INTEGER, Piaozi TEXT, attID INTEGER, dec TEXT);
INSERT INTO enemySkill_D VALUES
 (5, '缠绕', 1, 1, 120, 1, 1, 10069, 120, 1016, 0, '缠绕', 0, '对一名敌人造成伤害并定身'),
 (21, '剧毒獠牙', 2, 0, 20, 0, 0, 0, 0, 0, 0, '', 2, '攻击提高20%'),
 (22, '古木之躯', 2, 0, 50, 0, 0, 0, 0, 0, 0, '', 1, '生命提高50%'),
 (27, '嗜血追猎', 2, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, '攻击不会被闪避');
