-- Forging material steps by equipment level (keys 1, 2, 3 ... without gaps): the three
-- materials with their counts, and the count of item 12000002 for recipes that take it.
CREATE TABLE hechengCailiao_D (key INTEGER, lev INTEGER, cailiao3 INTEGER, cailiao4 INTEGER,
  cailiao5 INTEGER, Num3 INTEGER, Num4 INTEGER, Num5 INTEGER, Num6 INTEGER);
INSERT INTO hechengCailiao_D VALUES
 (1, 1, 22000002, 13004008, 22000001, 1, 1, 2, 1),
 (2, 10, 22000002, 13004008, 22000001, 2, 2, 3, 2),
 (3, 20, 22000002, 13004008, 22000001, 4, 3, 4, 4),
 (4, 40, 22000003, 13004008, 22000001, 2, 5, 6, 8);
