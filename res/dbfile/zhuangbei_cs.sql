-- Special equipment (62xxxxxx): slot, level (`lev`), the two main values shown before a drop.
CREATE TABLE zhuangbei_cs (key INTEGER, name TEXT, icon TEXT, buwei INTEGER, lev INTEGER,
  isOpen INTEGER, mainValue1 REAL, mainValue2 REAL, dec TEXT);
INSERT INTO zhuangbei_cs VALUES
 (62000001, '破军刀', 'equ_pojundao', 1, 10, 0, 30, 50, '传说中的宝刀'),
 (62000002, '玄武甲', 'equ_xuanwujia', 2, 10, 0, 15, 40, '坚不可摧'),
 (62000005, '龙爪手', 'equ_longzhua', 5, 10, 0, 30, 12, '可撕裂钢铁'),
 (62000006, '星辰戒', 'equ_xingchen', 6, 20, -1, 25, 25, '尚未开放');
