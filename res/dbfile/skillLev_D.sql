-- Cost of the next hero skill level, by the learned level (`getExp`).
CREATE TABLE skillLev_D (key INTEGER, getExp INTEGER);
INSERT INTO skillLev_D VALUES (1, 100), (2, 200), (3, 350), (4, 550), (5, 800), (6, 1100),
 (7, 1450), (8, 1850), (9, 2300), (10, 2800);
