-- Reward lines of the battle-end statistics page, by the id of a drop entry.
CREATE TABLE batReward_D (key INTEGER, dec TEXT);
INSERT INTO batReward_D VALUES
 (11000002, '金币'),
 (11000003, '体力');
