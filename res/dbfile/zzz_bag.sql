-- The bag, its workshops (quench, runes, appraisal) and the equipment handbook: their columns
-- and rows. Runs after the shared column file (name order), so the tables' own INSERTs there
-- still see the columns they were written for; every INSERT here names its columns.

-- Goods: listed in the goods tab when `value3` is 0; `showBtn` the action page of the detail
-- (1 and up: usable); `value7` a quench aid's success bonus in percent points.
ALTER TABLE goods_D ADD COLUMN value3 INTEGER;
ALTER TABLE goods_D ADD COLUMN showBtn INTEGER;
ALTER TABLE goods_D ADD COLUMN value7 REAL;
UPDATE goods_D SET value3 = 0, showBtn = 0;
UPDATE goods_D SET value3 = 1 WHERE key < 12000000;
UPDATE goods_D SET showBtn = 1 WHERE key IN (12000010, 12000101);
INSERT INTO goods_D (key, name, icon, value1, value2, value5, dec, value3, showBtn, value7) VALUES
 (12000001, '黑铁', 'goods_heitie', '黑铁', 'stone', 2, '淬炼装备的材料', 0, 0, NULL),
 (12000025, '鉴定卷轴', 'goods_jianding', '鉴定卷轴', 'stone', 4, '鉴定装备的材料', 0, 0, NULL),
 (12000135, '一级宝箱碎片', 'goods_suipian1', '宝箱碎片', 'box', 2, '五个合成一个二级碎片', 0, 0, NULL),
 (12000136, '二级宝箱碎片', 'goods_suipian2', '宝箱碎片', 'box', 3, '五个合成一个三级碎片', 0, 0, NULL),
 (12000137, '三级宝箱碎片', 'goods_suipian3', '宝箱碎片', 'box', 3, '五个合成一个四级碎片', 0, 0, NULL),
 (12000138, '四级宝箱碎片', 'goods_suipian4', '宝箱碎片', 'box', 4, '五个合成一个五级碎片', 0, 0, NULL),
 (12000139, '五级宝箱碎片', 'goods_suipian5', '宝箱碎片', 'box', 4, '五个合成一个六级碎片', 0, 0, NULL),
 (12000140, '六级宝箱碎片', 'goods_suipian6', '宝箱碎片', 'box', 5, '五个合成一个七级碎片', 0, 0, NULL),
 (12000141, '七级宝箱碎片', 'goods_suipian7', '宝箱碎片', 'box', 6, '五个合成一个八级碎片', 0, 0, NULL),
 (12000142, '八级宝箱碎片', 'goods_suipian8', '宝箱碎片', 'box', 6, '可开启宝箱', 0, 1, NULL),
 (12000210, '幸运符', 'goods_xingyun', '幸运符', 'qh', 3, '淬炼成功率+10%', 0, 0, 10),
 (12000211, '高级幸运符', 'goods_xingyun2', '高级幸运符', 'qh', 4, '淬炼成功率+20%', 0, 0, 20),
 (12000212, '保护符', 'goods_baohu', '保护符', 'qh', 4, '淬炼失败不会降级', 0, 0, NULL),
 (12000213, '传承符', 'goods_chuancheng', '传承符', 'qh', 5, '淬炼失败保留属性', 0, 0, NULL),
 (12009001, '家族信物', 'goods_xinwu', '家族信物', 'hide', 3, '不在背包中显示', 1, 0, NULL);

-- Quench tiers: keyed by the level to reach, the success figure in hundredths of a percent
-- (`sucRate`) and the base black-iron cost (`materialNum`).
ALTER TABLE strengthenD ADD COLUMN sucRate INTEGER;
ALTER TABLE strengthenD ADD COLUMN materialNum INTEGER;
UPDATE strengthenD SET sucRate = 10000 - (key - 1) * 800, materialNum = key * 20;
INSERT INTO strengthenD (key, rate, sucRate, materialNum) VALUES
 (9, 0.7, 3600, 180), (10, 0.8, 2800, 200), (11, 0.9, 2000, 220), (12, 1.0, 1500, 240),
 (13, 1.1, 1000, 260), (14, 1.2, 800, 280), (15, 1.3, 500, 300);

-- Gems: the one five of them merge into (`nextKey`) and the one a gem splits into (`proKey`).
ALTER TABLE rune_D ADD COLUMN nextKey INTEGER;
ALTER TABLE rune_D ADD COLUMN proKey INTEGER;
UPDATE rune_D SET nextKey = 0, proKey = 0;
UPDATE rune_D SET nextKey = 81000003 WHERE key = 81000001;
INSERT INTO rune_D (key, name, icon, lev, attID, value, Lyvalue, dec, dex, nextKey, proKey) VALUES
 (81002001, '攻击宝石', 'rune_gongji2', 3, 4, 60, 40, '攻击+60', '攻击+x', 0, 81000001);

-- Appraisal recipes: list order (`sort`), how a locked one opens (`nDec`), and two more
-- recipes: one never listed and one opened at level 30.
ALTER TABLE jianDingD ADD COLUMN sort INTEGER;
ALTER TABLE jianDingD ADD COLUMN nDec TEXT;
UPDATE jianDingD SET sort = key, nDec = CASE WHEN openType = -1 THEN '炼丹获得配方后开启'
  ELSE '角色' || openType || '级开启' END;
INSERT INTO jianDingD (key, name, openType, dec, name2, sort, nDec) VALUES
 (16, '极限', 30, '淬炼上限提高到14', '极限', 16, '角色30级开启'),
 (17, '废弃', -3, '不再使用', '废弃', 17, '');

-- Appraisal materials by equipment level: the lowest level of a row and three materials.
CREATE TABLE IF NOT EXISTS hechengCailiao_D (key INTEGER, lev INTEGER, cailiao3 INTEGER,
  Num3 INTEGER, cailiao4 INTEGER, Num4 INTEGER, cailiao5 INTEGER, Num5 INTEGER);
INSERT INTO hechengCailiao_D (key, lev, cailiao3, Num3, cailiao4, Num4, cailiao5, Num5) VALUES
 (1, 1, 12000025, 1, 12000001, 5, 0, 0),
 (2, 21, 12000025, 2, 12000001, 20, 22000001, 1),
 (3, 41, 12000025, 4, 12000001, 50, 22000002, 2);

-- The currency shop's rows the bag reads: row 3 is the bag expansion (`sellType` 1), its
-- base price (`sellValue`) and how often it can be bought (`sellNum`).
CREATE TABLE IF NOT EXISTS shop_D (key INTEGER, name TEXT, sellType INTEGER, sellNum INTEGER,
  sellNum2 INTEGER, sellValue INTEGER);
INSERT INTO shop_D (key, name, sellType, sellNum, sellNum2, sellValue) VALUES
 (3, '背包扩充', 1, 20, 0, 100);

-- The handbook: listed suits (`isOpen`), pieces per suit, more fixed attributes of special
-- pieces, a second world group to browse into and the collection bonuses.
ALTER TABLE equipmentsuitD ADD COLUMN isOpen INTEGER;
UPDATE equipmentsuitD SET isOpen = 0;
UPDATE equipmentsuitD SET isOpen = -1 WHERE key = 2;
ALTER TABLE zhuangbei_cs ADD COLUMN attr3Type INTEGER;
ALTER TABLE zhuangbei_cs ADD COLUMN attr3Value REAL;
ALTER TABLE zhuangbei_cs ADD COLUMN attr4Type INTEGER;
ALTER TABLE zhuangbei_cs ADD COLUMN attr4Value REAL;
ALTER TABLE zhuangbei_cs ADD COLUMN attr5Type INTEGER;
ALTER TABLE zhuangbei_cs ADD COLUMN attr5Value REAL;
ALTER TABLE zhuangbei_cs ADD COLUMN attr6Type INTEGER;
ALTER TABLE zhuangbei_cs ADD COLUMN attr6Value REAL;
UPDATE zhuangbei_cs SET attr3Type = 20, attr3Value = 5, attr4Type = 18, attr4Value = 5 WHERE key = 62000005;
CREATE TABLE IF NOT EXISTS tujianAtt_D (key INTEGER, pro REAL, dec TEXT);
INSERT INTO tujianAtt_D (key, pro, dec) VALUES
 (1, 5, '攻击+10'), (2, 10, '生命+100'), (3, 20, '防御+10'), (4, 40, '暴击+1%'), (5, 80, '攻击+5%'),
 (11, 5, '生命+50'), (12, 10, '攻击+20'), (13, 20, '闪避+1%'), (14, 40, '生命+5%'), (15, 80, '暴击+2%'),
 (21, 5, '防御+5'), (22, 10, '速度+5'), (23, 20, '命中+1%'), (24, 40, '防御+5%'), (25, 80, '生命+10%');
