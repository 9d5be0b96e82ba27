-- Sets: per tier 1..3 the pieces needed (`partNum`), the additionalAttributeD row of the
-- bonus (`partType`) and the bonus (`partValue`).
CREATE TABLE equipmentsuitD (key INTEGER, name TEXT, partNum1 INTEGER, partType1 INTEGER,
  partValue1 REAL, partNum2 INTEGER, partType2 INTEGER, partValue2 REAL, partNum3 INTEGER,
  partType3 INTEGER, partValue3 REAL);
INSERT INTO equipmentsuitD VALUES
 (1, '龙鳞套装', 2, 6, 20, 4, 8, 200, 6, 16, 10),
 (2, '幻影套装', 2, 11, 5, 4, 17, 10, 6, 12, 30);
