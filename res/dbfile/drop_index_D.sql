-- Drop groups: `key1` is the drop id, `key2` numbers its entries 1..n; each entry gives
-- the item id (`value4`), the amount (`value7`) and a display name.
CREATE TABLE drop_index_D (key1 INTEGER, key2 INTEGER, name TEXT, value4 INTEGER, value7 INTEGER);
INSERT INTO drop_index_D VALUES
 (20000001, 1, '金币', 11000002, 500),
 (20000001, 2, '经验', 11000004, 200),
 (20000050, 1, '钻石', 11000001, 50),
 (20000050, 2, '金币', 11000002, 2000),
 (20000050, 3, '体力', 11000003, 20),
 (20000050, 4, '新手礼包', 12000001, 1),
 (20000051, 1, '冒险补给', 12000002, 1),
 (20000051, 2, '金币', 11000002, 1000);
