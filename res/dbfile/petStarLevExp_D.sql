-- Pet essence for the next pet level, by level; levels above 240 cost what 240 costs.
CREATE TABLE petStarLevExp_D (key INTEGER, getExp INTEGER);
WITH RECURSIVE lev(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM lev WHERE k < 240)
INSERT INTO petStarLevExp_D SELECT k, 20 * k + 10 * (k / 10) * (k / 10) FROM lev;
