-- World equipment (61xxxxxx): slot `buwei` 1..6, the lowest level it drops at (`minLev`),
-- and `isOpen` (-1 kept out of the handbook).
CREATE TABLE zhuangbei_san (key INTEGER, name TEXT, icon TEXT, buwei INTEGER, minLev INTEGER,
  isOpen INTEGER, dec TEXT);
INSERT INTO zhuangbei_san VALUES
 (61000001, '铁剑', 'equ_tiejian', 1, 1, 0, '普通的铁剑'),
 (61000002, '皮甲', 'equ_pijia', 2, 1, 0, '普通的皮甲'),
 (61000003, '铁盔', 'equ_tiekui', 3, 1, 0, '普通的铁盔'),
 (61000004, '疾风靴', 'equ_jifengxue', 4, 5, 0, '轻便的靴子'),
 (61000005, '皮手套', 'equ_pishoutao', 5, 5, 0, '普通的手套'),
 (61000006, '铜戒', 'equ_tongjie', 6, 10, 0, '普通的戒指'),
 (61000007, '试炼之刃', 'equ_shilian', 1, 200, 0, '高等级装备');
