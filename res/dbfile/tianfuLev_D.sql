-- Talent values by talent x 1000 + level (`value1`; -1: the level has no number).
CREATE TABLE tianfuLev_D (key INTEGER, value1 REAL);
INSERT INTO tianfuLev_D VALUES
 (5001, 5), (5002, 10), (5003, 15), (7001, 10), (7002, 20), (10001, 15), (10002, 30),
 (11001, 15), (11002, 30), (17001, 10), (17002, 20), (19001, -1), (19002, -1), (21001, 5),
 (21002, 10), (22001, 10), (22002, 20), (23001, 10), (23002, 20), (24001, 5), (24002, 10),
 (26001, -1);
