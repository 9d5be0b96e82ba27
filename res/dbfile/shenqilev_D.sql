-- Artifact levels: fragments needed to reach the level (`getAllExp`).
CREATE TABLE shenqilev_D (key INTEGER, getAllExp INTEGER);
WITH RECURSIVE lev(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM lev WHERE k < 40)
INSERT INTO shenqilev_D SELECT k, 10 * k FROM lev;
