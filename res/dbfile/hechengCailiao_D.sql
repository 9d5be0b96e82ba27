-- Material steps by equipment level (keys 1, 2, 3 ... without gaps), shared by appraisal and
-- forging: the lowest level of a step, three materials with their counts, and the count of
-- item 12000002 for forging recipes that take it (`Num6`). The rows are added later
-- (zzz_*.sql) by the features that read them, each only where none stands yet.
CREATE TABLE hechengCailiao_D (key INTEGER, lev INTEGER, cailiao3 INTEGER, Num3 INTEGER,
  cailiao4 INTEGER, Num4 INTEGER, cailiao5 INTEGER, Num5 INTEGER, Num6 INTEGER);
