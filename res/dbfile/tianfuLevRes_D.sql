-- Lotus levels 1..240: growth (`getExp`) and coins (`needCoin`) to reach the level, and the
-- coins of a talent reset at that level (`costCoin`).
CREATE TABLE tianfuLevRes_D (key INTEGER, getExp INTEGER, needCoin INTEGER, costCoin INTEGER);
WITH RECURSIVE lev(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM lev WHERE k < 240)
INSERT INTO tianfuLevRes_D SELECT k, 100 * k, 500 * k, 1000 + 100 * k FROM lev;
