-- Battle columns of the skill tables and the skills the fights use. Hero skills 9500HHSS of
-- heroes 900000HH (slot SS; slot 1 the active cast), the buff and debuff rows 1001-2009 in the
-- same table, monster skills of kinds 16-19, 26 and 28 with the monsters that carry them, and
-- pet skills of kinds 24-31 (`nType`) and of the control types (`nControlType`). Hero skills
-- of the first three heroes that raise an attribute outside fights (`statuaType` 100) keep
-- that meaning; the others take the trigger point their fight handler answers to. Runs after
-- the tables' own files (name order).
ALTER TABLE roleSkill_D ADD COLUMN nameJian TEXT;
ALTER TABLE roleSkill_D ADD COLUMN nTypeStr TEXT;
ALTER TABLE roleSkill_D ADD COLUMN isRation INTEGER;
ALTER TABLE roleSkill_D ADD COLUMN Piaozi INTEGER;
ALTER TABLE roleSkill_D ADD COLUMN attHurtID INTEGER;
ALTER TABLE roleSkill_D ADD COLUMN rationBuf REAL;
ALTER TABLE roleSkill_D ADD COLUMN rationBufID INTEGER;
ALTER TABLE roleSkill_D ADD COLUMN effctSkill INTEGER;
ALTER TABLE roleSkill_D ADD COLUMN attckObjType INTEGER;
ALTER TABLE roleSkill_D ADD COLUMN attckNum INTEGER;
ALTER TABLE roleSkill_D ADD COLUMN playerType INTEGER;
ALTER TABLE roleSkill_D ADD COLUMN maxCount INTEGER;
UPDATE roleSkill_D SET nameJian = '重', nTypeStr = '', isRation = 0, Piaozi = 0, attHurtID = 4, rationBuf = 0, rationBufID = 0, effctSkill = 0, attckObjType = 1, attckNum = 1, playerType = 0, maxCount = 0, statuaType = 0 WHERE key = 95000101;
UPDATE roleSkill_D SET nameJian = '坚', nTypeStr = '', isRation = 0, Piaozi = 0, attHurtID = 0, rationBuf = 0, rationBufID = 0, effctSkill = 0, attckObjType = 0, attckNum = 0, playerType = 0, maxCount = 0 WHERE key = 95000102;
UPDATE roleSkill_D SET nameJian = '剑', nTypeStr = '', isRation = 0, Piaozi = 0, attHurtID = 4, rationBuf = 30, rationBufID = 2005, effctSkill = 0, attckObjType = 0, attckNum = 0, playerType = 0, maxCount = 0, statuaType = 15 WHERE key = 95000103;
UPDATE roleSkill_D SET nameJian = '战', nTypeStr = '', isRation = 0, Piaozi = 0, attHurtID = 0, rationBuf = 0, rationBufID = 0, effctSkill = 0, attckObjType = 0, attckNum = 0, playerType = 0, maxCount = 0, statuaType = 13 WHERE key = 95000104;
UPDATE roleSkill_D SET nameJian = '火', nTypeStr = '', isRation = 0, Piaozi = 0, attHurtID = 4, rationBuf = 0, rationBufID = 0, effctSkill = 0, attckObjType = 1, attckNum = 1, playerType = 0, maxCount = 0, statuaType = 0 WHERE key = 95000201;
UPDATE roleSkill_D SET nameJian = '冥', nTypeStr = '', isRation = 0, Piaozi = 0, attHurtID = 0, rationBuf = 0, rationBufID = 0, effctSkill = 0, attckObjType = 0, attckNum = 0, playerType = 0, maxCount = 0 WHERE key = 95000202;
UPDATE roleSkill_D SET nameJian = '烈', nTypeStr = '', isRation = 0, Piaozi = 0, attHurtID = 0, rationBuf = 20, rationBufID = 1007, effctSkill = 0, attckObjType = 0, attckNum = 0, playerType = 0, maxCount = 0, statuaType = 15 WHERE key = 95000203;
UPDATE roleSkill_D SET nameJian = '冰', nTypeStr = '', isRation = 0, Piaozi = 0, attHurtID = 0, rationBuf = 0, rationBufID = 0, effctSkill = 0, attckObjType = 0, attckNum = 0, playerType = 0, maxCount = 0, statuaType = 0 WHERE key = 95000204;
UPDATE roleSkill_D SET nameJian = '连', nTypeStr = '', isRation = 0, Piaozi = 0, attHurtID = 0, rationBuf = 0, rationBufID = 0, effctSkill = 0, attckObjType = 3, attckNum = 1, playerType = 0, maxCount = 0, statuaType = 0 WHERE key = 95000301;
UPDATE roleSkill_D SET nameJian = '鹰', nTypeStr = '', isRation = 50, Piaozi = 0, attHurtID = 0, rationBuf = 0, rationBufID = 0, effctSkill = 0, attckObjType = 0, attckNum = 0, playerType = 0, maxCount = 0 WHERE key = 95000302;
UPDATE roleSkill_D SET nameJian = '疾', nTypeStr = '', isRation = 50, Piaozi = 0, attHurtID = 0, rationBuf = 0, rationBufID = 0, effctSkill = 0, attckObjType = 0, attckNum = 0, playerType = 0, maxCount = 0, statuaType = 12 WHERE key = 95000303;
UPDATE roleSkill_D SET nameJian = '穿', nTypeStr = '', isRation = 0, Piaozi = 0, attHurtID = 0, rationBuf = 50, rationBufID = 2004, effctSkill = 0, attckObjType = 0, attckNum = 0, playerType = 0, maxCount = 0, statuaType = 10, attID = -304 WHERE key = 95000304;
INSERT INTO roleSkill_D (key, name, icon, nameJian, nTypeStr, statuaType, isRation, bDikang, Piaozi, attID, attHurtID, rationBuf, rationBufID, effctSkill, attckObjType, attckNum, playerType, baseValue, addValue, maxCount, dec) VALUES
 (95000401, '影袭', 'skill_h4_1', '影', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 2, 0, 100, 1, 0, '影袭'),
 (95000402, '破绽', 'skill_h4_2', '破', '', 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 0, '破绽'),
 (95000403, '暗潮', 'skill_h4_3', '暗', '', 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 1, 0, '暗潮'),
 (95000404, '绝杀', 'skill_h4_4', '绝', '', 14, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 1, 0, '绝杀'),
 (95000501, '血斩', 'skill_h5_1', '血', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1, 0, 120, 10, 0, '血斩'),
 (95000502, '挑衅', 'skill_h5_2', '挑', '', 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '挑衅'),
 (95000503, '裂地', 'skill_h5_3', '裂', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '裂地'),
 (95000504, '狂刃', 'skill_h5_4', '狂', '', 15, 0, 0, 0, 0, 0, 20, 1006, 0, 0, 0, 0, 10, 1, 0, '狂刃'),
 (95000601, '疾刺', 'skill_h6_1', '疾', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1, 0, 120, 10, 0, '疾刺'),
 (95000602, '连环', 'skill_h6_2', '连', '', 2, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '连环'),
 (95000603, '迅影', 'skill_h6_3', '迅', '', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '迅影'),
 (95000604, '鼓舞', 'skill_h6_4', '鼓', '', 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, '鼓舞'),
 (95000701, '铁壁', 'skill_h7_1', '铁', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1, 0, 120, 10, 0, '铁壁'),
 (95000702, '反击', 'skill_h7_2', '反', '', 5, 0, 0, 0, 0, 0, -30, 2005, 0, 0, 0, 0, 10, 1, 0, '反击'),
 (95000703, '坚守', 'skill_h7_3', '坚', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '坚守'),
 (95000704, '破甲击', 'skill_h7_4', '破', '', 14, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '破甲击'),
 (95000801, '雷击', 'skill_h8_1', '雷', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1, 0, 120, 10, 0, '雷击'),
 (95000802, '蓄能', 'skill_h8_2', '蓄', '', 10, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '蓄能'),
 (95000803, '雷鸣', 'skill_h8_3', '雷', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '雷鸣'),
 (95000804, '天罚', 'skill_h8_4', '天', '', 10, 0, 0, 0, -804, 0, 40, 1001, 0, 0, 0, 0, 50, 1, 0, '天罚'),
 (95000901, '战吼', 'skill_h9_1', '战', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1, 0, 120, 10, 0, '战吼'),
 (95000902, '不屈', 'skill_h9_2', '不', '', 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 0, '不屈'),
 (95000903, '背水', 'skill_h9_3', '背', '', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 1, 0, '背水'),
 (95000904, '悲歌', 'skill_h9_4', '悲', '', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 0, '悲歌'),
 (95001001, '刺击', 'skill_h10_1', '刺', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1, 0, 120, 10, 0, '刺击'),
 (95001002, '斗志', 'skill_h10_2', '斗', '', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 0, '斗志'),
 (95001003, '连动', 'skill_h10_3', '连', '', 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0, '连动'),
 (95001004, '锐眼', 'skill_h10_4', '锐', '', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 0, '锐眼'),
 (95001101, '冰刃', 'skill_h11_1', '冰', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1, 0, 130, 1, 0, '冰刃'),
 (95001102, '共担', 'skill_h11_2', '共', '', 14, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '共担'),
 (95001103, '寒霜', 'skill_h11_3', '寒', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '寒霜'),
 (95001104, '冰心', 'skill_h11_4', '冰', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '冰心'),
 (95001201, '重锤', 'skill_h12_1', '重', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1, 0, 120, 10, 0, '重锤'),
 (95001202, '铁躯', 'skill_h12_2', '铁', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '铁躯'),
 (95001203, '巨力', 'skill_h12_3', '巨', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 1, 0, '巨力'),
 (95001204, '磐石', 'skill_h12_4', '磐', '', 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 0, '磐石'),
 (95001301, '夺影', 'skill_h13_1', '夺', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1, 0, 120, 10, 0, '夺影'),
 (95001302, '夺势', 'skill_h13_2', '夺', '', 13, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 1, 0, '夺势'),
 (95001303, '灵动', 'skill_h13_3', '灵', '', 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 1, 0, '灵动'),
 (95001304, '奇袭', 'skill_h13_4', '奇', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 1, 0, '奇袭'),
 (95001401, '穿心', 'skill_h14_1', '穿', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1, 0, 120, 10, 0, '穿心'),
 (95001402, '追猎', 'skill_h14_2', '追', '', 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 0, '追猎'),
 (95001403, '处决', 'skill_h14_3', '处', '', 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '处决'),
 (95001404, '净化', 'skill_h14_4', '净', '', 3, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '净化'),
 (95001501, '圣疗', 'skill_h15_1', '圣', '', 0, 0, 0, 0, 0, -3, 0, 0, 0, 3, 3, 0, 40, 1, 0, '圣疗'),
 (95001502, '庇护', 'skill_h15_2', '庇', '', 5, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 0, '庇护'),
 (95001503, '复苏', 'skill_h15_3', '复', '', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 1, 0, '复苏'),
 (95001504, '祈愿', 'skill_h15_4', '祈', '', 14, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, '祈愿'),
 (1001, '眩晕', 'buf_1001', '眩', '眩', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '眩晕'),
 (1002, '灼烧', 'buf_1002', '灼', '灼', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '灼烧'),
 (1003, '混乱', 'buf_1003', '混', '混', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, '混乱'),
 (1004, '破甲', 'buf_1004', '破', '破', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '破甲'),
 (1005, '封印', 'buf_1005', '封', '封', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '封印'),
 (1006, '致盲', 'buf_1006', '致', '致', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '致盲'),
 (1007, '虚弱', 'buf_1007', '虚', '虚', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '虚弱'),
 (1008, '冰冻', 'buf_1008', '冰', '冰', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, '冰冻'),
 (1009, '诅咒', 'buf_1009', '诅', '诅', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '诅咒'),
 (1010, '重伤', 'buf_1010', '重', '重', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '重伤'),
 (1011, '减速', 'buf_1011', '减', '减', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '减速'),
 (1012, '标记', 'buf_1012', '标', '标', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '标记'),
 (1013, '印记', 'buf_1013', '印', '印', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '印记'),
 (1014, '光环', 'buf_1014', '光', '光', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, '光环'),
 (1016, '定身', 'buf_1016', '定', '定', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, '定身'),
 (1019, '禁疗', 'buf_1019', '禁', '禁', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '禁疗'),
 (2001, '潜行', 'buf_2001', '潜', '潜', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, '潜行'),
 (2002, '嘲讽', 'buf_2002', '嘲', '嘲', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, '嘲讽'),
 (2003, '再生', 'buf_2003', '再', '再', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '再生'),
 (2004, '护盾', 'buf_2004', '护', '护', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '护盾'),
 (2005, '狂暴', 'buf_2005', '狂', '狂', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '狂暴'),
 (2006, '会心', 'buf_2006', '会', '会', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '会心'),
 (2007, '无敌', 'buf_2007', '无', '无', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, '无敌'),
 (2008, '精准', 'buf_2008', '精', '精', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '精准'),
 (2009, '灵巧', 'buf_2009', '灵', '灵', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, '灵巧');

-- Heroes 4 to 15 (not in play in the sample, `isOen` -1) carry their own skills, so that every
-- hero skill handler has a hero whose fights use it.
UPDATE role_D SET skill1 = 95000401, skill2 = 95000402, skill3 = 95000403, skill4 = 95000404
  WHERE key = 90000004;
INSERT INTO role_D VALUES
 (90000005, '狂战', 'head_cike', 'heady_cike', 'role_cike', 1, 22, 10, 8, 3.1, 1.2, 1, 0.5, 0.1, 0.1,
  2, 110, 105, 5, 95000501, 95000502, 95000503, 95000504, 1, 2, -1, '以血换血的近战英雄（未开放）'),
 (90000006, '风行者', 'head_cike', 'heady_cike', 'role_cike', 2, 10, 24, 9, 1.2, 3.1, 1, 0.1, 0.5, 0.1,
  1, 100, 125, 5, 95000601, 95000602, 95000603, 95000604, 2, 6, -1, '多次行动的敏捷英雄（未开放）'),
 (90000007, '守卫', 'head_jianshi', 'heady_jianshi', 'role_jianshi', 1, 24, 10, 8, 3.2, 1, 1, 0.6, 0.1, 0.1,
  3, 120, 90, 5, 95000701, 95000702, 95000703, 95000704, 2, 1, -1, '擅长反击的守护英雄（未开放）'),
 (90000008, '雷法师', 'head_fashi', 'heady_fashi', 'role_fashi', 3, 8, 10, 22, 1, 1.2, 3.2, 0.1, 0.2, 0.6,
  1, 90, 95, 8, 95000801, 95000802, 95000803, 95000804, 3, 4, -1, '眩晕敌人的法术英雄（未开放）'),
 (90000009, '战歌者', 'head_jianshi', 'heady_jianshi', 'role_jianshi', 1, 20, 10, 8, 3, 1.5, 1, 0.5, 0.2, 0.1,
  2, 110, 100, 5, 95000901, 95000902, 95000903, 95000904, 1, 2, -1, '越战越勇的近战英雄（未开放）'),
 (90000010, '斗士', 'head_cike', 'heady_cike', 'role_cike', 2, 10, 24, 9, 1.2, 3.1, 1, 0.1, 0.5, 0.1,
  1, 100, 115, 5, 95001001, 95001002, 95001003, 95001004, 5, 6, -1, '叠加攻势的敏捷英雄（未开放）'),
 (90000011, '冰术士', 'head_fashi', 'heady_fashi', 'role_fashi', 3, 8, 10, 22, 1, 1.2, 3.2, 0.1, 0.2, 0.6,
  1, 90, 95, 8, 95001101, 95001102, 95001103, 95001104, 3, 4, -1, '冰冻敌人的法术英雄（未开放）'),
 (90000012, '重锤手', 'head_jianshi', 'heady_jianshi', 'role_jianshi', 1, 24, 10, 8, 3.2, 1, 1, 0.6, 0.1, 0.1,
  3, 120, 85, 5, 95001201, 95001202, 95001203, 95001204, 1, 2, -1, '坚不可摧的力量英雄（未开放）'),
 (90000013, '夺魂者', 'head_cike', 'heady_cike', 'role_cike', 2, 10, 24, 9, 1.2, 3.1, 1, 0.1, 0.5, 0.1,
  1, 100, 120, 5, 95001301, 95001302, 95001303, 95001304, 5, 6, -1, '夺取行动的敏捷英雄（未开放）'),
 (90000014, '猎手', 'head_youxia', 'heady_youxia', 'role_youxia', 4, 14, 14, 14, 1.8, 1.8, 1.8, 0.3, 0.3, 0.3,
  1.5, 100, 110, 6, 95001401, 95001402, 95001403, 95001404, 2, 5, -1, '追猎残血的全能英雄（未开放）'),
 (90000015, '祭司', 'head_fashi', 'heady_fashi', 'role_fashi', 3, 8, 10, 22, 1, 1.2, 3.2, 0.1, 0.2, 0.6,
  1, 90, 95, 8, 95001501, 95001502, 95001503, 95001504, 3, 4, -1, '治疗与复活的法术英雄（未开放）');

-- Monster skills of kinds 16 to 19, 26 and 28 and a stunning strike of the generic kind 6, and
-- monsters that carry them.
INSERT INTO enemySkill_D (key, name, skillType, statuaType, value, attckObjType, attckNum, anima,
  dpsHurt, bufID, isRandom, Piaozi, attID, dec) VALUES
 (6, '震击', 1, 0, 80, 1, 1, 0, 80, 1001, 0, '', 0, '攻击一名敌人并使其眩晕'),
 (16, '狂怒', 1, 0, 30, 1, 1, 0, 100, 0, 0, '', 0, '攻击一名敌人，伤害随怒气提高'),
 (17, '威吓', 1, 0, 80, 1, 1, 10069, 80, 0, 0, '', 0, '攻击一名敌人并使其仇恨清零'),
 (18, '净化', 1, 0, 0, 3, -1, 0, 0, 0, 0, '', 0, '清除己方所有异常状态'),
 (19, '免疫', 2, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, '免疫异常状态'),
 (26, '治愈', 1, 0, 50, 4, 1, 0, 0, 0, 0, '', 0, '治疗生命最低的同伴'),
 (28, '撕咬', 1, 0, 100, 1, -1, 10071, 100, 1002, -30, '', 0, '撕咬所有敌人并使其灼烧');
INSERT INTO enemy_D (key, name, skillID, kangxing, att1, att2, att3, att4, att5, att6, att7, att8,
  att9, att10, icon, nameTalk1, anima1, anima2, scale, posX, posy, attckMusic) VALUES
 (8006, '震地巨人', 6, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 'treant', '轰', 'treant', 'treant_s', 1.1, 0, 0, 16),
 (8016, '狂怒野猪', 16, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 'wolf', '哼', 'wolf', 'wolf_s', 1, 0, 0, 16),
 (8017, '威吓巨熊', 17, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 'werewolf', '吼', 'werewolf', 'werewolf_s', 1, 0, 0, 16),
 (8018, '净化树灵', 18, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 'treant', '沙沙', 'treant', 'treant_s', 1, 0, 0, 16),
 (8019, '石甲虫', 19, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 'spider', '咔', 'spider', 'spider_s', 1, 0, 0, 16),
 (8026, '治愈花妖', 26, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 'treant', '啦', 'treant', 'treant_s', 1, 0, 0, 16),
 (8028, '噬咬狼王', 28, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 'wolf', '嗷', 'wolf', 'wolf_s', 1, 0, 0, 16);

-- Pet skills in fights: the kind (`nType`) the fight asks for by number, or the control type
-- (`nControlType`) a group of kinds is asked by; the chance in per cent (`openRation`), the
-- buff given (`skillBuf`) and the attribute raised (`attID1`) by `baseValue1`.
ALTER TABLE petSkill_D ADD COLUMN nType INTEGER;
ALTER TABLE petSkill_D ADD COLUMN nControlType INTEGER;
ALTER TABLE petSkill_D ADD COLUMN openRation REAL;
ALTER TABLE petSkill_D ADD COLUMN skillBuf INTEGER;
ALTER TABLE petSkill_D ADD COLUMN attID1 INTEGER;
INSERT INTO petSkill_D (key, name, icon, lev, attID0, attID2, baseValue1, dec, nType, nControlType,
  openRation, skillBuf, attID1) VALUES
 (88000024, '潜逃', 'pskill_qiantao', 1, 0, 0, 0, '主人受击时有几率躲开', 24, 0, 30, 0, 0),
 (88000025, '护主', 'pskill_huzhu', 1, 0, 0, 0, '主人受击时有几率替其承受', 25, 0, 40, 0, 0),
 (88000026, '守护', 'pskill_shouhu2', 1, 0, 0, 0, '有几率使主人免受异常状态', 26, 0, 20, 0, 0),
 (88000027, '连击', 'pskill_lianji', 1, 0, 0, 0, '攻击时有几率再打一个目标', 27, 0, 50, 0, 0),
 (88000028, '诅咒之牙', 'pskill_zuzhou', 1, 0, 0, 0, '攻击时有几率诅咒目标', 28, 1, 30, 0, 0),
 (88000029, '祝福', 'pskill_zhufu', 1, 0, 0, 0, '攻击时有几率祝福主人', 29, 1, 30, 0, 0),
 (88000030, '蓄势', 'pskill_xushi', 1, 0, 0, 5, '攻击时攻击逐步提高', 30, 1, 0, 0, 0),
 (88000031, '吸血', 'pskill_xixue', 1, 0, 0, 20, '攻击时有几率治疗主人', 31, 0, 50, 0, 0),
 (88000128, '诅咒之牙·二', 'pskill_zuzhou', 2, 0, 0, 0, '攻击时有几率诅咒目标', 28, 1, 60, 0, 0),
 (88000201, '怒火', 'pskill_nuhuo', 1, 0, 0, 4, '主人每损失一成生命，攻击提高', 32, 2, 0, 0, 10004),
 (88000301, '破绽', 'pskill_pozhan', 1, 0, 0, 3, '攻击提高', 33, 3, 0, 0, 10004),
 (88000101, '毒牙', 'pskill_duya', 1, 0, 0, 0, '攻击时使目标灼烧', 34, 1, 0, 1002, 0);

-- The effect a pet throws at its target when it attacks (an animaEffct_D row).
ALTER TABLE pet_D ADD COLUMN effctID INTEGER;
UPDATE pet_D SET effctID = 10080;

-- The heroes' skeletons on the battle screen (res/anim/<spine>.json and .atlas): the
-- animations of a normal attack and of the active skill with their strike counts, the fall's
-- knock count, the placement in the panel and the sounds (0: none).
ALTER TABLE role_D ADD COLUMN spine TEXT;
ALTER TABLE role_D ADD COLUMN spinePosX REAL;
ALTER TABLE role_D ADD COLUMN spinePosY REAL;
ALTER TABLE role_D ADD COLUMN spineScale REAL;
ALTER TABLE role_D ADD COLUMN spineAttack TEXT;
ALTER TABLE role_D ADD COLUMN spineAttackNums INTEGER;
ALTER TABLE role_D ADD COLUMN spineSkill TEXT;
ALTER TABLE role_D ADD COLUMN spineSkillAttackNums INTEGER;
ALTER TABLE role_D ADD COLUMN spineDead INTEGER;
ALTER TABLE role_D ADD COLUMN attackMusic INTEGER;
ALTER TABLE role_D ADD COLUMN deadMusic INTEGER;
UPDATE role_D SET spinePosX = 0, spinePosY = 0, spineScale = 1, spineAttack = 'attack',
  spineAttackNums = 1, spineSkill = 'skill', spineSkillAttackNums = 2, spineDead = 2,
  attackMusic = 0, deadMusic = 0;
UPDATE role_D SET spine = CASE icon WHEN 'role_jianshi' THEN 'hero_sword'
  WHEN 'role_fashi' THEN 'hero_mage' ELSE 'hero_priest' END;
