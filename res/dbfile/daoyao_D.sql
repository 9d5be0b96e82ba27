-- Alchemy recipes: product, three materials with their counts, base refining time,
-- proficiency maximum, success rate and its gain per pill made, the five-count yield range,
-- the unlock level (negative: only the server unlocks it) and the order in the recipe book.
CREATE TABLE daoyao_D (key INTEGER, name TEXT, dec TEXT, yanse INTEGER, goodsID INTEGER,
  clName1 TEXT, clName2 TEXT, clName3 TEXT, needCl1 INTEGER, needCl2 INTEGER, needCl3 INTEGER,
  needNum1 INTEGER, needNum2 INTEGER, needNum3 INTEGER, needTime INTEGER, sldValue INTEGER,
  succesInit INTEGER, succesInitAdd INTEGER, numberMin INTEGER, numbermax INTEGER,
  openLev INTEGER, sort INTEGER, nDec TEXT);
INSERT INTO daoyao_D VALUES
 (10001, '攻击丹', '服用后永久提高英雄攻击', 3, 12000101, '灵草', '赤阳草', '青灵花',
  22000001, 12000311, 12000312, 2, 1, 1, 3600, 50, 20, 2, 1, 5, 0, 1, ''),
 (10002, '防御丹', '服用后永久提高英雄防御', 4, 12000102, '青灵花', '紫玉芝', '灵草',
  12000312, 12000313, 22000001, 2, 1, 1, 5400, 100, 10, 1, 2, 6, 20, 2, '角色20级解锁'),
 (10003, '生命丹', '服用后永久提高英雄生命', 5, 12000103, '紫玉芝', '赤阳草', '灵草',
  12000313, 12000311, 22000001, 3, 2, 2, 7200, 100, 0, 1, 1, 5, -1, 1, '在商店购买配方后解锁');
