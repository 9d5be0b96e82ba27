-- Chapter rewards of the achievements: `key1` the chapter, `key2` 1 to 4; `dropID` the item,
-- `des` its name, `value2` the count.
CREATE TABLE achievementReward_D (key1 INTEGER, key2 INTEGER, dropID INTEGER, des TEXT, value2 INTEGER);
INSERT INTO achievementReward_D VALUES
 (1, 1, 11000002, '金币', 1000),
 (1, 2, 11000001, '钻石', 50),
 (1, 3, 12000010, '体力丹', 2),
 (1, 4, 61000001, '新手长剑', 1);
