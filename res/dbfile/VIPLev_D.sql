-- VIP levels: cumulative points needed (`getMathExp`), the two values a level grants (`value1`, `value2`)
-- and the VIP pack of the level (`buy`, an offer of chongzhi_D).
CREATE TABLE VIPLev_D (key INTEGER, getMathExp INTEGER, value1 INTEGER, value2 INTEGER, buy INTEGER, dec TEXT);
INSERT INTO VIPLev_D VALUES
 (0, 0, 0, 0, NULL, '普通玩家'),
 (1, 10, 1, 5, 1001, '每日额外扫荡1次'),
 (2, 50, 2, 10, 1002, '每日额外扫荡2次'),
 (3, 150, 3, 15, 1003, '每日额外扫荡3次'),
 (4, 400, 4, 20, 1004, '每日额外扫荡4次'),
 (5, 1000, 5, 30, 1005, '每日额外扫荡5次');
