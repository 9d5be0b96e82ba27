-- Columns the shared tiles, equipment cards and goods popups show beside the rules' own:
-- short attribute names (`bName`), set and appraisal captions (`name2`, `totalParts`), the
-- level range, description (`desc`) and drop place (`Drop1`) of equipment, the preview lines
-- of special and set equipment, material levels (and a third material), job-change captions and colours, and the
-- placement of pet pictures. Also a world-equipment tier row and a pet egg. Runs after the
-- tables' own files (name order).
ALTER TABLE additionalAttributeD ADD COLUMN bName TEXT;
UPDATE additionalAttributeD SET bName = replace(name, '%', '');

ALTER TABLE equipmentsuitD ADD COLUMN name2 TEXT;
ALTER TABLE equipmentsuitD ADD COLUMN totalParts INTEGER;
UPDATE equipmentsuitD SET name2 = substr(name, 1, 2), totalParts = 6;

ALTER TABLE jianDingD ADD COLUMN name2 TEXT;
UPDATE jianDingD SET name2 = name;

ALTER TABLE zhuangbei_san ADD COLUMN lev INTEGER;
ALTER TABLE zhuangbei_san ADD COLUMN maxLev INTEGER;
ALTER TABLE zhuangbei_san ADD COLUMN Drop1 TEXT;
ALTER TABLE zhuangbei_san ADD COLUMN "desc" TEXT;
UPDATE zhuangbei_san SET lev = minLev, maxLev = minLev + 9, "desc" = dec;
UPDATE zhuangbei_san SET Drop1 = '新手村副本掉落' WHERE key IN (61000001, 61000002, 61000003);
INSERT INTO zhuangbei_san (key, name, icon, buwei, minLev, isOpen, dec, lev, maxLev, "desc")
  VALUES (61020006, '精钢甲', 'equ_jinggangjia', 2, 50, -1, '精钢打造的铠甲', 50, 59,
  '精钢打造的铠甲');

ALTER TABLE zhuangbei_cs ADD COLUMN "desc" TEXT;
ALTER TABLE zhuangbei_cs ADD COLUMN Drop1 TEXT;
ALTER TABLE zhuangbei_cs ADD COLUMN attr1Type INTEGER;
ALTER TABLE zhuangbei_cs ADD COLUMN attr1Value REAL;
ALTER TABLE zhuangbei_cs ADD COLUMN attr2Type INTEGER;
ALTER TABLE zhuangbei_cs ADD COLUMN attr2Value REAL;
UPDATE zhuangbei_cs SET "desc" = dec, attr1Type = 6, attr1Value = 20, attr2Type = 5,
  attr2Value = 3;

ALTER TABLE zhuangbei_tao ADD COLUMN lev INTEGER;
ALTER TABLE zhuangbei_tao ADD COLUMN Drop1 TEXT;
ALTER TABLE zhuangbei_tao ADD COLUMN attType1 INTEGER;
ALTER TABLE zhuangbei_tao ADD COLUMN attValue1 REAL;
ALTER TABLE zhuangbei_tao ADD COLUMN attType2 INTEGER;
ALTER TABLE zhuangbei_tao ADD COLUMN attValue2 REAL;
UPDATE zhuangbei_tao SET lev = minLev, attType1 = 6, attValue1 = 20.5, attType2 = 8,
  attValue2 = 100;

ALTER TABLE caoliao_D ADD COLUMN lev INTEGER;
UPDATE caoliao_D SET lev = 20 WHERE key = 22000001;
UPDATE caoliao_D SET lev = 21 WHERE key = 22000002;
INSERT INTO caoliao_D VALUES (22000003, '寒晶', 'cl_hanjing', 4, '高阶锻造材料', 41);

ALTER TABLE roleType_D ADD COLUMN name2 TEXT;
ALTER TABLE roleType_D ADD COLUMN color INTEGER;
ALTER TABLE roleType_D ADD COLUMN needCl TEXT;
UPDATE roleType_D SET name2 = substr(name, 1, 1), color = 6, needCl = '转职石' || key;

ALTER TABLE pet_D ADD COLUMN nScale REAL;
ALTER TABLE pet_D ADD COLUMN offx REAL;
ALTER TABLE pet_D ADD COLUMN offy REAL;
UPDATE pet_D SET nScale = 0.8, offx = 12, offy = 6;

INSERT INTO goods_D VALUES (12000040, '宠物蛋', 'goods_chongwudan', '宠物蛋', 'petDan', 4,
  '孵化出一只宠物');
