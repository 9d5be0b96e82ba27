-- GM panels: the mail templates the command panel's template boxes fill in (`nType` 1 and
-- 20; the first row of a kind is used), and two recharge rows whose costs the report adds up.
ALTER TABLE mail_D ADD COLUMN nType INTEGER;
INSERT INTO mail_D (key, title, value2, value3, dropType, nType) VALUES
 (901, '补偿模板', '维护补偿', '亲爱的玩家，这是您的维护补偿。', 0, 1),
 (902, '补偿模板二', '维护补偿', '第二封同类模板。', 0, 1),
 (920, '活动模板', '活动奖励', '恭喜您获得活动奖励。', 0, 20);
INSERT INTO chongzhi_D (key, name, value, value1, decDD, dropID, dec, num, yanse, cost) VALUES
 (9001, '测试充值6元', 60, 0, '', 0, '', 0, 1, 6),
 (9002, '测试充值30元', 300, 0, '', 0, '', 0, 1, 30);
