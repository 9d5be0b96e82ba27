-- New-player reward popups by key: two lines of text, the reward item, the text on its
-- tile and the text under it.
CREATE TABLE newPayerRw_D (key INTEGER, ndec1 TEXT, ndec2 TEXT, goodsID INTEGER, pinjie TEXT, ndec3 TEXT);
INSERT INTO newPayerRw_D VALUES
 (1, '恭喜你达到10级！', '送你一份新手礼物', 12000001, '稀有', '新手礼包'),
 (2, '恭喜你通关第一张地图！', '送你一份冒险补给', 12000002, '精良', '冒险补给');
