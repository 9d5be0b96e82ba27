-- Set equipment (63000000 + set id x 100 + piece): slot, set id (`nType`, the two digits of
-- the set key), level, `openType` (-1 kept out of the handbook), the two main values.
CREATE TABLE zhuangbei_tao (key INTEGER, name TEXT, icon TEXT, buwei INTEGER, nType INTEGER,
  minLev INTEGER, openType INTEGER, mainValue1 REAL, mainValue2 REAL, dec TEXT);
INSERT INTO zhuangbei_tao VALUES
 (63000101, '龙鳞剑', 'equ_longlin1', 1, 1, 10, 0, 25, 40, '龙鳞套装'),
 (63000102, '龙鳞甲', 'equ_longlin2', 2, 1, 10, 0, 12, 30, '龙鳞套装'),
 (63000103, '龙鳞盔', 'equ_longlin3', 3, 1, 10, 0, 8, 220, '龙鳞套装'),
 (63000104, '龙鳞靴', 'equ_longlin4', 4, 1, 10, 0, 14, 6, '龙鳞套装'),
 (63000105, '龙鳞护手', 'equ_longlin5', 5, 1, 10, 0, 30, 12, '龙鳞套装'),
 (63000106, '龙鳞戒', 'equ_longlin6', 6, 1, 10, 0, 20, 20, '龙鳞套装'),
 (63000201, '幻影刃', 'equ_huanying1', 1, 2, 30, -1, 60, 90, '幻影套装（未开放）');
