-- Help popup texts by help id: `name` is the title, `des` the text.
CREATE TABLE help_D (key INTEGER, name TEXT, des TEXT);
INSERT INTO help_D VALUES
 (1, '英雄', '英雄可以通过升级、进阶和装备变得更强。'),
 (2, '宠物', '每个英雄可以携带一只宠物，宠物会在战斗中释放技能。'),
 (3, '竞技场', '挑战其他玩家的队伍，赢得积分和赛季奖励。'),
 (4, '挂机', '宠物会自动挑战一波又一波的敌人，离线时也能获得收益。'),
 (5, '炼丹', '收集草药，炼制丹药提升属性。'),
 (6, '试炼塔', '逐层挑战，共三百五十层，每日有挑战次数限制。');
