-- Quench tiers of an equipment main attribute: the fraction (`rate`) it raises it by.
CREATE TABLE strengthenD (key INTEGER, rate REAL);
INSERT INTO strengthenD VALUES (1, 0.05), (2, 0.1), (3, 0.15), (4, 0.2), (5, 0.3), (6, 0.4),
 (7, 0.5), (8, 0.6);
