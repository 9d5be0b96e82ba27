-- Refine, recast and inheritance side panels: the alchemy stone and the recast herb, and
-- the aptitude of a recast boss (`nSort`, a mutant's `nSortMax`).
INSERT INTO goods_D (key, name, icon, value1, value2, value5, dec) VALUES
 (12003008, '重铸草', 'goods_chongzhu', '重铸草', 'cl', 3, '重铸首领所需'),
 (12003010, '炼金石', 'goods_lianjin', '炼金石', 'cl', 4, '提炼与传承所需');
ALTER TABLE role_D ADD COLUMN nSort INTEGER;
ALTER TABLE role_D ADD COLUMN nSortMax INTEGER;
UPDATE role_D SET nSort = 60 + (key % 10) * 5, nSortMax = 90 + (key % 10) * 5;

-- Offer-list side panels: the list an offer belongs to (`nType` 1, 2, 3, 5), its place
-- (`sort`), the reward line (`name2`) and the cool-down of a free claim (`coolTime`); the
-- new-player pack's offer 700 and its entries' lines (drop 20000050: `name2`, `value10`).
ALTER TABLE chongzhi_D ADD COLUMN nType INTEGER;
ALTER TABLE chongzhi_D ADD COLUMN sort INTEGER;
ALTER TABLE chongzhi_D ADD COLUMN name2 TEXT;
ALTER TABLE chongzhi_D ADD COLUMN coolTime INTEGER;
INSERT INTO chongzhi_D (key, name, value, value1, decDD, dropID, dec, num, yanse, cost, nType, sort, name2, coolTime) VALUES
 (1101, '每日金币', 0, 0, '', 20000001, '金币x500', 2, 2, 0, 1, 2, '金币x500，经验x200', 0),
 (1102, '每日钻石', 0, 0, '', 20000050, '钻石x50', 0, 4, 3, 1, 1, '钻石x50，金币x2000', 0),
 (1201, '宠物口粮', 0, 0, '', 20000001, '宠物经验x300', 1, 3, 0, 2, 1, '', 0),
 (1301, '强化礼包', 0, 0, '', 20000001, '强化石x20', 1, 3, 2, 3, 1, '', 0),
 (1501, '限时免费', 0, 0, '', 20000050, '钻石x50', 1, 3, 0, 5, 1, '', 3600),
 (700, '新手礼包', 0, 0, '', 20000050, '', 0, 4, 6, 0, 0, '', 0);
ALTER TABLE drop_index_D ADD COLUMN value10 INTEGER;
UPDATE drop_index_D SET name2 = name || 'x' || value7, value10 = 3 WHERE key1 = 20000050;

-- Spirits of the fusion popup: name, quality and icon.
CREATE TABLE IF NOT EXISTS jingling_D (key INTEGER, name TEXT, yanse INTEGER, icon TEXT);
INSERT INTO jingling_D VALUES
 (88000001, '火灵', 4, 'jl_huoling'),
 (88000002, '天灵', 6, 'jl_tianling');
