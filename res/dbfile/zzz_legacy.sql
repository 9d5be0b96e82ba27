-- VIP rewards side panel: the reward text of each VIP level (`vipDec2`) and its item.
ALTER TABLE VIPLev_D ADD COLUMN vipDec2 TEXT;
ALTER TABLE VIPLev_D ADD COLUMN goodsID INTEGER;
UPDATE VIPLev_D SET vipDec2 = '钻石x' || (key * 50), goodsID = 11000001 WHERE key >= 1;
