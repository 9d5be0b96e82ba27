-- Forging recipes: the use type and material lines, the colour limit for equipment
-- (-n: colour n or lower, n: exactly n, 0: any), what the item picker lists (0 equipment,
-- 1 goods, 2 gems, 3 materials) and how many, the layout (3: three slots, 1: one piece with
-- the colour check), whether the selection empties on each redraw, the free-materials rule,
-- whether the second material is item 12000002, and the unlock and book order (-2 or lower:
-- not in the book).
CREATE TABLE hecheng_D (key INTEGER, name TEXT, dec TEXT, nTypeStr TEXT, clName1 TEXT,
  nType INTEGER, selectType INTEGER, selectNums INTEGER, selectStr TEXT, showD INTEGER,
  needReload INTEGER, needQihun INTEGER, needClType INTEGER, sldValue INTEGER, openLev INTEGER,
  sort INTEGER, nDec TEXT);
INSERT INTO hecheng_D VALUES
 (20001, '装备重铸', '重新生成装备的附加属性', '金色及以下装备', '消耗材料随装备等级提高', -5, 0, 1,
  '选择要重铸的装备', 1, 1, 1, 1, 100, 0, 1, ''),
 (20006, '装备精炼', '提升装备的品阶', '任意装备', '消耗材料随装备等级提高', 0, 0, 1,
  '选择要精炼的装备', 1, 0, 0, 0, 100, 0, 2, ''),
 (20007, '橙装觉醒', '唤醒橙色装备的潜能', '橙色装备', '消耗材料随装备等级提高', 6, 0, 1,
  '选择橙色装备', 1, 0, 0, 0, 100, 40, 3, '角色40级解锁'),
 (20008, '宝石合成', '三颗同级宝石合成一颗随机宝石', '宝石', '放入三颗同级宝石', 0, 2, 3,
  '选择宝石', 3, 1, 0, 0, 100, 0, 4, ''),
 (20009, '灵宝合成', '三件灵宝合成一件新的灵宝', '灵宝装备', '放入三件灵宝装备', 0, 0, 3,
  '选择灵宝装备', 3, 1, 0, 0, 100, -1, 5, '获得配方后解锁'),
 (20010, '套装合成', '三件套装合成一件随机套装', '套装装备', '放入三件套装装备', 0, 0, 3,
  '选择套装装备', 3, 1, 0, 0, 100, 0, 6, ''),
 (20011, '同套合成', '三件同套装备合成一件同套装备', '同套装备', '放入三件同一套装的装备', 0, 0, 3,
  '选择同套装备', 3, 1, 0, 0, 100, 0, 7, ''),
 (20012, '材料合成', '三种材料各100个合成高阶材料', '材料', '每种材料需要100个', 0, 3, 3,
  '选择材料', 3, 1, 0, 0, 100, 0, 8, ''),
 (20013, '装备融合', '两件相同装备融合为一件', '相同装备', '放入两件相同的装备', 0, 0, 2,
  '选择两件相同装备', 3, 1, 0, 1, 100, 0, 9, ''),
 (20014, '装备传承', '将一件装备的等级传给另一件', '任意装备', '按较高等级消耗器魂', 0, 0, 2,
  '选择两件装备', 3, 1, 0, 1, 100, 0, 10, ''),
 (20015, '灵宝融合', '两件相同灵宝融合为一件', '相同灵宝', '放入两件相同的灵宝', 0, 0, 2,
  '选择两件相同灵宝', 3, 1, 0, 1, 100, 0, 11, ''),
 (20020, '旧配方', '已停用的配方', '无', '无', 0, 0, 1, '', 1, 0, 0, 0, 100, -2, 12, '');
