-- Exploration field: raids per day (100), the price of a purchase of raids (101 base, 102
-- step per purchase made today) and the base exploration time cap in seconds (103).
INSERT INTO zz_game_D (key, value, dec) VALUES
 (100, 10, '每日挑战次数'), (101, 50, '购买挑战基础价格'), (102, 20, '购买挑战递增价格'),
 (103, 28800, '探索时间上限');
