-- Goods and resources: name, icon in the goods package, the kind key (`value2`), the quality
-- (`value5`) and the description.
CREATE TABLE goods_D (key INTEGER, name TEXT, icon TEXT, value1 TEXT, value2 TEXT, value5 INTEGER, dec TEXT);
INSERT INTO goods_D VALUES
 (11000001, '钻石', 'res_zuanshi', '钻石', 'res', 5, '珍贵的货币'),
 (11000002, '金币', 'res_jinbi', '金币', 'res', 2, '通用货币'),
 (11000003, '体力', 'res_tili', '体力', 'res', 2, '进入副本消耗'),
 (11000004, '经验', 'res_jingyan', '经验', 'res', 1, '角色经验'),
 (11000005, 'VIP积分', 'res_vip', 'VIP积分', 'res', 4, '提升VIP等级'),
 (11000006, '血石', 'res_xueshi', '血石', 'res', 3, '稀有货币'),
 (11000007, '水晶', 'res_shuijin', '水晶', 'res', 4, '稀有货币'),
 (12000010, '代金券', 'goods_daijin', '代金券', 'quan', 4, '可抵扣充值'),
 (12000027, '改名卡', 'goods_gaiming', '改名卡', 'card', 3, '修改角色名'),
 (12000030, '宠物精华', 'goods_chongwu', '宠物精华', 'pet', 3, '宠物升级材料'),
 (12000101, '攻击丹', 'goods_gongji', '攻击丹', 'yao', 3, '永久提高攻击'),
 (13004008, '强化石', 'goods_qianghua', '强化石', 'stone', 2, '淬炼材料');
