-- Game numbers by row: 1 bag base size, 5..10 the star values of star levels 1..6, 11 pet bag
-- base size, 29..31 the instant-finish cost (exponent, addend, cap), 90..97 the lotus
-- (talent points at start and per 5 levels, attribute points per 5 levels, the two per-point
-- factors, tree resets per 5 levels, diamond increase per tree reset), 104 hero skill level
-- cap, 1010 + quality the equipment quality factor.
CREATE TABLE zz_game_D (key INTEGER, value REAL, dec TEXT);
INSERT INTO zz_game_D VALUES
 (1, 50, '背包格子'), (5, 20, '1星'), (6, 50, '2星'), (7, 100, '3星'), (8, 200, '4星'),
 (9, 400, '5星'), (10, 800, '6星'), (11, 20, '宠物格子'), (29, 1, '秒完成指数'),
 (30, 0, '秒完成加值'), (31, 1000, '秒完成上限'), (90, 3, '初始天赋点'), (91, 2, '每5级天赋点'),
 (92, 3, '每5级属性点'), (94, 2, '属性点系数1'), (95, 1, '属性点系数2'), (96, 1, '每5级重置次数'),
 (97, 100, '重置递增钻石'), (104, 20, '技能等级上限'), (1010, 0.8, '品质0'), (1011, 1, '品质1'),
 (1012, 1.2, '品质2'), (1013, 1.5, '品质3'), (1014, 1.8, '品质4'), (1015, 2.2, '品质5'),
 (1016, 2.6, '品质6'), (1017, 3, '品质7');
