-- Sect task requirements: the kind or threshold (`bagValue`) and, for equipment, the test
-- (`bagValueType` 1 quality, 2 appraisal at level 10+, 3 sockets, 4 grade, 5 quench level,
-- 6 a sub attribute kind, 7 slot, 8 appraised, 9 a gem set), item kind (`nType`), counts and
-- texts.
CREATE TABLE shimen_D (key INTEGER, name TEXT, bagValue TEXT, bagValueType INTEGER, nType INTEGER,
  num1 INTEGER, num2 INTEGER, value2 INTEGER, textPt TEXT, textWm TEXT, getValue1 INTEGER,
  getValue2 INTEGER, endText1 TEXT, tsText2 TEXT);
INSERT INTO shimen_D VALUES
 (1, '寻找利器', '5', 1, 2, 1, 0, 0, '上交一件紫色以上的装备', '', 20, 0, '宗门需要一件', '好装备'),
 (2, '精工细作', '2', 4, 5, 1, 0, 0, '', '上交一件品阶2以上的装备', 0, 10, '', '品阶更高更好'),
 (3, '符文收集', '1', 0, 3, 2, 3, 2, '上交两枚攻击符文', '上交三枚2级攻击符文', 15, 10, '宗门需要', '符文'),
 (4, '鉴定大师', '1', 2, 2, 1, 0, 0, '上交一件锋锐鉴定的装备', '', 30, 0, '宗门需要', '鉴定装备'),
 (5, '开孔有道', '2', 3, 5, 1, 0, 0, '', '上交一件凹槽2个以上的装备', 0, 10, '', '凹槽更多更好'),
 (6, '千锤百炼', '3', 5, 5, 1, 0, 0, '', '上交一件淬炼+3以上的装备', 0, 10, '', '淬炼更高更好'),
 (7, '锋芒毕露', '11', 6, 5, 1, 0, 0, '', '上交一件带暴击属性的装备', 0, 10, '', '要有暴击'),
 (8, '护体宝甲', '2', 7, 2, 1, 0, 0, '上交一件衣服', '', 20, 0, '宗门需要', '衣服'),
 (9, '慧眼识珠', '0', 8, 5, 1, 0, 0, '', '上交一件鉴定过的装备', 0, 10, '', '鉴定过的'),
 (10, '镶金嵌玉', '0', 9, 5, 1, 0, 0, '', '上交一件镶有符文的装备', 0, 10, '', '镶有符文'),
 (11, '奇物', '1', 10, 5, 1, 0, 0, '', '无人能交', 0, 10, '', '无'),
 (12, '丹药供奉', 'yao', 0, 1, 2, 3, 4, '上交两颗丹药', '上交三颗4阶丹药', 15, 10, '宗门需要', '丹药');
