-- Hero skills: value at a level = `baseValue` + `addValue` x (level - 1). Passive skills
-- (`statuaType` 100) add their value to attribute `attID`; job-change skills (`bDikang` 2)
-- add nothing to the hero's attributes.
CREATE TABLE roleSkill_D (key INTEGER, name TEXT, icon TEXT, baseValue REAL, addValue REAL,
  statuaType INTEGER, attID INTEGER, bDikang INTEGER, dec TEXT);
INSERT INTO roleSkill_D VALUES
 (95000101, '重斩', 'skill_zhongzhan', 120, 10, 1, 0, 0, '对单体造成攻击力x%的伤害'),
 (95000102, '坚韧', 'skill_jianren', 5, 0.5, 100, 10006, 0, '生命上限提高x%'),
 (95000103, '剑气', 'skill_jianqi', 50, 5, 100, 4, 2, '转职技能：剑气纵横'),
 (95000104, '战意', 'skill_zhanyi', 30, 3, 2, 0, 2, '转职技能：战意高昂'),
 (95000201, '火球', 'skill_huoqiu', 150, 12, 1, 0, 0, '对单体造成智慧x%的法术伤害'),
 (95000202, '冥想', 'skill_mingxiang', 2, 0.5, 100, 14, 0, '技能几率提高x'),
 (95000203, '烈焰', 'skill_lieyan', 80, 8, 1, 0, 2, '转职技能：烈焰风暴'),
 (95000204, '冰封', 'skill_bingfeng', 60, 6, 1, 0, 2, '转职技能：冰封万里'),
 (95000301, '连射', 'skill_lianshe', 90, 9, 1, 0, 0, '连续射击两次'),
 (95000302, '鹰眼', 'skill_yingyan', 10, 2, 100, 10, 0, '命中提高x'),
 (95000303, '疾风', 'skill_jifeng', 40, 4, 100, 18, 2, '转职技能：疾风步'),
 (95000304, '穿云', 'skill_chuanyun', 70, 7, 1, 0, 2, '转职技能：穿云箭');
