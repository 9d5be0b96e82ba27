-- Older side panels: treasure names and exploration times, the dungeon choice's columns
-- of map_D (level gate, quality, -1 hides), and the hub rows of the panels shown there.
CREATE TABLE baozangName_D (key INTEGER, name TEXT, nTime INTEGER);
INSERT INTO baozangName_D VALUES
 (1, '古树根下', 600),
 (2, '沉船残骸', 1800),
 (3, '山洞深处', 3600);
ALTER TABLE map_D ADD COLUMN openLev INTEGER;
ALTER TABLE map_D ADD COLUMN yanse INTEGER;
ALTER TABLE map_D ADD COLUMN openD INTEGER;
UPDATE map_D SET openLev = 10, yanse = 2, openD = 1;
INSERT INTO MainBtns_D VALUES
 (11, 'ComponentRoleInfo', 0, 300),
 (12, 'ComponentSet', 0, 300),
 (13, 'ComponentShop', 0, 300),
 (14, 'ComponentGonglue', 0, 300),
 (15, 'ComponentKefu', 0, 300),
 (16, 'ComponentLilian', 0, 300);
