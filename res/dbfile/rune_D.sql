-- Gems: level, the attribute they raise (`attID`) by `value`, their charm (`Lyvalue`, summed
-- into a hero's star value), the effect text (`dec`) and the raised text (`dex`, x = amount).
CREATE TABLE rune_D (key INTEGER, name TEXT, icon TEXT, lev INTEGER, attID INTEGER, value REAL,
  Lyvalue REAL, dec TEXT, dex TEXT);
INSERT INTO rune_D VALUES
 (81000001, '攻击符文', 'rune_gongji', 1, 4, 15, 10, '攻击+15', '攻击+x'),
 (81000002, '生命符文', 'rune_shengming', 1, 6, 80, 10, '生命+80', '生命+x'),
 (81000003, '暴击符文', 'rune_baoji', 2, 8, 2.5, 20, '暴击+2.5%', '暴击+x%'),
 (81000004, '轻灵符文', 'rune_qingling', 2, 22, 5, 5, '穿戴等级-5', '穿戴等级-x'),
 (81000005, '力量符文', 'rune_liliang', 1, 1, 7, 15, '力量+7', '力量+x');
