-- Refine, recast and inheritance side panels: the alchemy stone and the recast herb, and
-- the aptitude of a recast boss (`nSort`, a mutant's `nSortMax`).
INSERT INTO goods_D (key, name, icon, value1, value2, value5, dec) VALUES
 (12003008, '重铸草', 'goods_chongzhu', '重铸草', 'cl', 3, '重铸首领所需'),
 (12003010, '炼金石', 'goods_lianjin', '炼金石', 'cl', 4, '提炼与传承所需');
ALTER TABLE role_D ADD COLUMN nSort INTEGER;
ALTER TABLE role_D ADD COLUMN nSortMax INTEGER;
UPDATE role_D SET nSort = 60 + (key % 10) * 5, nSortMax = 90 + (key % 10) * 5;
