-- Loaded after zz_worldmap.sql, which creates fubenRw_D and mapShiJian_D.
-- Run overlays. Tower buffs (`fubenSKill_D`): name, text (`ndec1`, x = slot, y = a class
-- of that slot's hero) and whether the text names a slot (`isHero`).
CREATE TABLE fubenSKill_D (key INTEGER, name TEXT, ndec1 TEXT, isHero INTEGER);
INSERT INTO fubenSKill_D VALUES
 (1, '职业启示', 'x号位英雄的转职方向将是y', 1),
 (2, '沉重枷锁', 'x号位英雄转职需要更多职业材料', 1),
 (3, '力量祝福', 'x号位英雄主属性提高', 1),
 (4, '技能精通', 'x号位英雄技能3和技能4战斗中提高10级', 1),
 (5, '迷雾', '怪物闪避与暴击最多10%', 0),
 (6, '凝滞', '战斗中伤害不再随回合增长', 0),
 (7, '狂热', '伤害从第0回合开始增长', 0),
 (9, '轻装', 'x号位英雄转职需要更少职业材料', 1),
 (12, '先手', 'x号位英雄第一回合必定释放第一个技能', 1),
 (13, '专注', 'x号位英雄普攻伤害降低，技能数值提高', 1),
 (14, '蛮力', 'x号位英雄普攻伤害提高，技能数值降低', 1),
 (15, '独行', '只有1号位英雄和第一个怪物参战', 0);

-- Tasks that hand themselves in (104: while the run holds class material 2; 105 always),
-- one whose hand-in button the row hides (106), and the tasks that make a line-up service
-- free: 11 heal, 12 hero change.
INSERT INTO fubenRw_D VALUES
 (104, '', '', 1, '收集y份职业材料。', '收集材料', '收集材料（z/y）', 11000010, '', '接受'),
 (105, '', '', 4, '到达下一层。', '继续前进', '继续前进', 0, '', '接受'),
 (106, '', '', 6, '连续胜利x场。', '连胜x场', '连胜（z/x）', 0, '', '1'),
 (11, '', '', 8, '治疗一次队伍。', '治疗队伍', '治疗队伍（z）', 0, '', '接受'),
 (12, '', '', 9, '更换一次英雄。', '更换英雄', '更换英雄（z）', 0, '', '接受');

-- Vortex events: the icon and the short marker drawn on an event.
ALTER TABLE mapShiJian_D ADD COLUMN icon TEXT;
ALTER TABLE mapShiJian_D ADD COLUMN icon2 TEXT;
UPDATE mapShiJian_D SET icon = 'shijian' || nType, icon2 = CASE nType WHEN 1 THEN '职' WHEN 2 THEN '泉' WHEN 3 THEN '宝' ELSE '' END;
INSERT INTO mapShiJian_D VALUES
 (34, '秘境入口', '裂开的空间', '空间中飘来药草的气味。', '21_22', '31', 4, 'shijian4', '秘');

-- The herb-picking realm's spot kinds: name, picks a spot holds (`maxNum`), the item picked
-- (`cailID`) and how many one pick gives (`getNums`); `nType` 2 draws page `icon` of the
-- spot's picture controller, any other kind the realm icon named `icon`.
CREATE TABLE mijing_D (key INTEGER, name TEXT, maxNum INTEGER, cailID INTEGER, getNums INTEGER,
  nType INTEGER, icon TEXT);
INSERT INTO mijing_D VALUES
 (1, '灵草丛', 3, 22000001, 2, 1, 'mj_cao'),
 (2, '玄铁矿', 2, 22000002, 1, 2, '2'),
 (3, '寒晶洞', 2, 22000003, 1, 1, 'mj_jing'),
 (4, '灵药圃', 3, 22000004, 2, 2, '1'),
 (5, '古树下', 2, 22000006, 1, 1, 'mj_shu'),
 (6, '清泉边', 3, 22000007, 1, 2, '3');

-- Outcomes of a road on the column screen: the text (x = the road's name) and the labels of
-- the way on (`showBtn1`) and of the second choice (`showBtn2`, a rewarded video; empty: none).
ALTER TABLE mapShiJian_D ADD COLUMN selDec1 TEXT;
ALTER TABLE mapShiJian_D ADD COLUMN showBtn1 TEXT;
ALTER TABLE mapShiJian_D ADD COLUMN showBtn2 TEXT;
UPDATE mapShiJian_D SET selDec1 = '你在x找到了一些材料', showBtn1 = '继续前进', showBtn2 = '看视频再拿一份' WHERE key = 31;
UPDATE mapShiJian_D SET selDec1 = '', showBtn1 = '继续前进', showBtn2 = '' WHERE key = 32;
