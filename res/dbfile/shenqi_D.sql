-- Artifacts by artifact id (hero id modulo 100): per talent slot 1..8 the attribute an odd
-- slot raises (`skillID`i), the bonus per slot level (`value`i) and its text (`skillDec`i).
CREATE TABLE shenqi_D (key INTEGER, dname TEXT, dnameDec TEXT, heroname TEXT, icon TEXT,
  skillID1 INTEGER, value1 REAL, skillDec1 TEXT, skillID2 INTEGER, value2 REAL, skillDec2 TEXT,
  skillID3 INTEGER, value3 REAL, skillDec3 TEXT, skillID4 INTEGER, value4 REAL, skillDec4 TEXT,
  skillID5 INTEGER, value5 REAL, skillDec5 TEXT, skillID6 INTEGER, value6 REAL, skillDec6 TEXT,
  skillID7 INTEGER, value7 REAL, skillDec7 TEXT, skillID8 INTEGER, value8 REAL, skillDec8 TEXT);
INSERT INTO shenqi_D VALUES
 (1, '赤霄剑', '剑士的神器', '剑士', 'sq_chixiao', 4, 3, '攻击+x', 0, 2, '重斩伤害+x%',
  6, 40, '生命+x', 0, 4, '反击几率+x%', 5, 2, '护甲+x', 0, 6, '暴击+x%', 10004, 1, '攻击+x%', 0, 8, '吸血+x%'),
 (2, '太乙镜', '法师的神器', '法师', 'sq_taiyi', 3, 2, '智慧+x', 0, 3, '火球伤害+x%',
  14, 1, '技能几率+x', 0, 4, '冷却-x', 6, 30, '生命+x', 0, 5, '法伤+x%', 10006, 1, '生命+x%', 0, 6, '回复+x%'),
 (3, '追风弓', '游侠的神器', '游侠', 'sq_zhuifeng', 18, 2, '速度+x', 0, 3, '连射+x%',
  10, 3, '命中+x', 0, 4, '闪避+x%', 4, 3, '攻击+x', 0, 5, '暴击+x%', 10018, 1, '速度+x%', 0, 6, '穿透+x');
