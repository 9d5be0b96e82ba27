-- Bond effects: who receives them (`nType` 1 the owner, 2 every hero, 3 the pet) and the
-- attribute raised (`attID`; 10000 + n is the percentage of n).
CREATE TABLE petQbanDec_D (key INTEGER, nType INTEGER, attID INTEGER, qbDec1 TEXT);
INSERT INTO petQbanDec_D VALUES
 (78000001, 1, 4, '主人攻击+x'), (78000002, 2, 10004, '全体英雄攻击+x%'),
 (78000003, 3, 10004, '宠物攻击+x%');
