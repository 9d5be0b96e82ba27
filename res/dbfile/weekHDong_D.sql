-- The activity of each weekday (rows 1 to 7, Monday to Sunday): `name` the activity,
-- `name1` the label before it in the weekly list, `dec` its description.
CREATE TABLE weekHDong_D (key INTEGER, name TEXT, name1 TEXT, dec TEXT);
INSERT INTO weekHDong_D VALUES
 (1, '金币狂欢', '周一：', '副本金币掉落翻倍'),
 (2, '经验加成', '周二：', '副本经验获得提升50%'),
 (3, '宠物日', '周三：', '宠物蛋掉落概率提升'),
 (4, '装备日', '周四：', '装备掉落品质提升'),
 (5, '竞技日', '周五：', '竞技场奖励翻倍'),
 (6, '探险日', '周六：', '挂机收益提升50%'),
 (7, '休闲日', '周日：', '所有体力消耗减半');
