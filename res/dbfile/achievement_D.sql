-- Achievements by id: `des` is the text of the achievement's row.
CREATE TABLE achievement_D (key INTEGER, des TEXT);
INSERT INTO achievement_D VALUES
 (1, '角色等级达到10级'),
 (2, '累计登录3天'),
 (3, '通关第一张地图'),
 (4, '拥有3名英雄');
