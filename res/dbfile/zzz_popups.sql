-- Treasure-exploration dispatch popup: the grades of a treasure (`needTime` in hours,
-- `levUpZs` diamonds to raise the grade), the treasure names by map, the event texts of the
-- exploring view (rows 101 to 118 of `cnStr_D`) and the hero head picture of each hero.
CREATE TABLE baozang_D (key INTEGER, needTime REAL, levUpZs INTEGER);
INSERT INTO baozang_D VALUES
 (1, 1, 20), (2, 2, 40), (3, 3, 60), (4, 4, 80), (5, 6, 100), (6, 8, 150), (7, 12, 200);
CREATE TABLE cnStr_D (key INTEGER, des TEXT);
INSERT INTO cnStr_D VALUES
 (101, '发现了一处古老的遗迹'),
 (102, '击退了一群山贼'),
 (103, '在溪边找到一枚铜钱'),
 (104, '遇到一位迷路的商人'),
 (105, '穿过一片浓雾'),
 (106, '挖到一只破旧的木箱'),
 (107, '躲过一场暴雨'),
 (108, '在洞口发现兽迹'),
 (109, '修好了断掉的吊桥'),
 (110, '与一队巡山弟子同行'),
 (111, '拾到一张残破的地图'),
 (112, '点燃篝火歇息片刻'),
 (113, '绕开一片沼泽'),
 (114, '解开了石门上的机关'),
 (115, '赶走了一头野狼'),
 (116, '在树下捡到几颗灵果'),
 (117, '看到远处升起的青烟'),
 (118, '找到一条隐秘的小路');
ALTER TABLE role_D ADD COLUMN heroHead TEXT;
UPDATE role_D SET heroHead = headIcon;
-- Supply-quest requirements: kind (`nType` 1 goods, 3 inscriptions; equipment rows by key),
-- the ordinary (`value1`, `num1`, `endText1`) and the perfect (`value2`, `num2`, `tsText2`)
-- requirement; and the pills the perfect goods requirement 1014 asks for.
CREATE TABLE junxu_D (key INTEGER, nType INTEGER, value1 INTEGER, value2 INTEGER, num1 INTEGER,
  num2 INTEGER, endText1 TEXT, tsText2 TEXT);
INSERT INTO junxu_D VALUES
 (1001, 1, 12000030, 12000030, 1, 5, '上交宠物精华x1', '上交宠物精华x5'),
 (1014, 1, 12000101, 12000101, 1, 2, '上交攻击丹x1', '上交任意丹药x2'),
 (1020, 3, 1, 1, 1, 2, '上交一级铭文', '上交二级铭文'),
 (2002, 0, 4, 0, 0, 0, '上交紫色装备', '上交紫色装备'),
 (5000, 0, 0, 5, 0, 0, '上交橙色装备', '上交橙色以上装备');
INSERT INTO goods_D (key, name, icon, value1, value2, value5, dec, value3, showBtn) VALUES
 (12000102, '防御丹', 'goods_fangyu', '防御丹', 'yao', 3, '永久提高防御', 0, 0),
 (12000103, '生命丹', 'goods_shengming', '生命丹', 'yao', 3, '永久提高生命', 0, 0),
 (12000104, '暴击丹', 'goods_baoji', '暴击丹', 'yao', 4, '永久提高暴击', 0, 0),
 (12000105, '命中丹', 'goods_mingzhong', '命中丹', 'yao', 4, '永久提高命中', 0, 0),
 (12000106, '速度丹', 'goods_sudu', '速度丹', 'yao', 4, '永久提高速度', 0, 0);
-- Pet hang-up window: the enemies of floors 1, 10 and 37 ((floor + 1) mod 38).
INSERT INTO enemy_D (key, name, skillID, kangxing, att1, att2, att3, att4, att5, att6, att7, att8,
  att9, att10, icon, nameTalk1, anima1, anima2, scale, posX, posy, attckMusic) VALUES
 (0, '山魈', 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0.5, 'wolf', '', 'wolf', 'wolf_s', 0.8, 20, 40, 16),
 (2, '野狼', 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0.5, 'wolf', '', 'wolf', 'wolf_s', 1, 10, 30, 16),
 (11, '蛛后', 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0.5, 'spider', '', 'spider', 'spider_s', 1.2, 0, 20, 16);
-- Main quests: card texts, the hero icon, the story picture, a hero the quest unlocks
-- (`openType`) or its reward (an id of at most 100000 is an artifact).
CREATE TABLE mainRenwu_D (key INTEGER, name TEXT, dec TEXT, needDec TEXT, needDec2 TEXT, icon TEXT,
  iconBg TEXT, openType INTEGER, reward INTEGER, rewardNum INTEGER);
INSERT INTO mainRenwu_D VALUES
 (1, '初入江湖', '山门外，一位老者拦住了你的去路。', '通关青石古洞', '等级达到10级', 'role_jianshi', 'bigBg1', 0, 11000001, 50),
 (2, '神兵出世', '传说中的神器在古洞深处闪烁。', '通关落霞山谷', '', 'role_jianshi', 'bigBg2', 0, 1, 1),
 (3, '新的伙伴', '一位弓手愿意与你同行。', '完成三次探索', '', 'role_jianshi', 'bigBg1', 90000002, 12000101, 2),
 (4, '', '', '', '', '', '', 0, 0, 0),
 (5, '神器试炼', '试炼之门开启。', '挑战试炼', '', 'role_jianshi', 'bigBg2', 0, 100000, 1),
 (6, '丹药试炼', '炼丹房里药香四溢。', '炼制丹药', '', 'role_jianshi', 'bigBg2', 0, 100001, 3);
-- Defeat popup: a dungeon floor's name, floor number, stamina cost and type; a map's
-- difficulty (`value2` 1 to 4), its two costs (`value10`, `value17`) and next map (`map_id`).
CREATE TABLE fuben_D (key INTEGER, name TEXT, ceng INTEGER, power INTEGER, type INTEGER);
INSERT INTO fuben_D VALUES
 (100101, '迷雾森林', 3, 6, 1), (100102, '幽暗洞窟', 5, 8, 4);
ALTER TABLE map_D ADD COLUMN value2 INTEGER;
ALTER TABLE map_D ADD COLUMN value10 INTEGER;
ALTER TABLE map_D ADD COLUMN value17 INTEGER;
ALTER TABLE map_D ADD COLUMN map_id INTEGER;
UPDATE map_D SET value2 = 1 + (key - 1) % 4, value10 = 5, value17 = 10, map_id = key;
