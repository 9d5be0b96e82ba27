-- Experience needed at each role level (`getExp`).
CREATE TABLE roleLev_D (key INTEGER, getExp INTEGER);
INSERT INTO roleLev_D VALUES
 (1, 100), (2, 200), (3, 350), (4, 550), (5, 800), (6, 1100), (7, 1450), (8, 1850), (9, 2300), (10, 2800),
 (11, 3400), (12, 4100), (13, 4900), (14, 5800), (15, 6800), (16, 7900), (17, 9100), (18, 10400), (19, 11800), (20, 13300);
