-- Columns and rows the hero, lotus and artifact screens show beside the rules' own: the
-- heroes' list order, activation price and texts (their unlock map and figure placement come
-- with the world map's rows); the prices of
-- line-up slots 2 and 3 (rows 3 and 4); the three attribute pills; the talents' handbook
-- columns, with the talents 1 to 26 all present so the handbook reads them in key order, and
-- their values up to their top level.
ALTER TABLE role_D ADD COLUMN sort INTEGER;
ALTER TABLE role_D ADD COLUMN costYB INTEGER;
ALTER TABLE role_D ADD COLUMN heroDec0 TEXT;
ALTER TABLE role_D ADD COLUMN heroDec1 TEXT;
ALTER TABLE role_D ADD COLUMN heroDec2 TEXT;
UPDATE role_D SET sort = 1, costYB = 0,
  heroDec0 = '近战·力量', heroDec1 = '冲锋陷阵，以重斩破敌', heroDec2 = '适合站在前排' WHERE key = 90000001;
UPDATE role_D SET sort = 2, costYB = 200,
  heroDec0 = '远程·智慧', heroDec1 = '操纵火焰与寒冰', heroDec2 = '群体伤害出众' WHERE key = 90000002;
UPDATE role_D SET sort = 3, costYB = 300,
  heroDec0 = '远程·全能', heroDec1 = '箭无虚发，身法灵动', heroDec2 = '攻守兼备' WHERE key = 90000003;
UPDATE role_D SET sort = 4, costYB = 500,
  heroDec0 = '近战·敏捷', heroDec1 = '潜行暗处，一击致命', heroDec2 = '尚未开放' WHERE key = 90000004;

INSERT INTO zz_game_D (key, value, dec) SELECT 3, 200, '开启战位2'
  WHERE NOT EXISTS (SELECT 1 FROM zz_game_D WHERE key = 3);
INSERT INTO zz_game_D (key, value, dec) SELECT 4, 500, '开启战位3'
  WHERE NOT EXISTS (SELECT 1 FROM zz_game_D WHERE key = 4);

INSERT INTO goods_D (key, name, icon, value1, value2, value5, dec)
  SELECT * FROM (VALUES (12000207, '攻击丹', 'goods_gongji', '攻击丹', 'goods', 3, '英雄攻击+1'),
                        (12000208, '护甲丹', 'goods_hujia', '护甲丹', 'goods', 3, '英雄护甲+1'),
                        (12000209, '生命丹', 'goods_shengming', '生命丹', 'goods', 3, '英雄生命+3'))
  WHERE column1 NOT IN (SELECT key FROM goods_D);

ALTER TABLE tianfu_D ADD COLUMN ndec2 TEXT;
ALTER TABLE tianfu_D ADD COLUMN maxLev INTEGER;
ALTER TABLE tianfu_D ADD COLUMN number INTEGER;
ALTER TABLE tianfu_D ADD COLUMN tjType INTEGER;
INSERT INTO tianfu_D (key, name, icon, dec) VALUES
 (1, '强身', 'tf_qiangshen', '生命提高x%'), (2, '铁骨', 'tf_tiegu', '护甲提高x%'),
 (3, '锋芒', 'tf_fengmang', '攻击提高x%'), (4, '迅捷', 'tf_xunjie', '速度提高x%'),
 (6, '聚气', 'tf_juqi', '技能几率提高x%'), (8, '洞察', 'tf_dongcha', '命中提高x%'),
 (9, '灵动', 'tf_lingdong', '闪避提高x%'), (12, '狂暴', 'tf_kuangbao', '暴击提高x%'),
 (13, '嗜血', 'tf_shixue', '吸血提高x%'), (14, '破甲', 'tf_pojia', '穿透提高x%'),
 (15, '坚守', 'tf_jianshou', '抵抗提高x%'), (16, '连环', 'tf_lianhuan', '连击提高x%'),
 (18, '反震', 'tf_fanzhen', '反击提高x%'), (20, '博学', 'tf_boxue', '经验提高x%'),
 (25, '御兽', 'tf_yushou', '宠物属性提高x%');
UPDATE tianfu_D SET ndec2 = '%', maxLev = 5, number = 1, tjType = (key - 1) % 5 + 1;
UPDATE tianfu_D SET ndec2 = '级', maxLev = 3 WHERE key = 24;
UPDATE tianfu_D SET ndec2 = '（无数值）', maxLev = 1 WHERE key IN (19, 26);
WITH RECURSIVE lev(l) AS (SELECT 1 UNION ALL SELECT l + 1 FROM lev WHERE l < 5)
INSERT INTO tianfuLev_D
  SELECT t.key * 1000 + lev.l, CASE WHEN t.key IN (19, 26) THEN -1 ELSE 5 * lev.l END
  FROM tianfu_D t, lev
  WHERE t.key * 1000 + lev.l NOT IN (SELECT key FROM tianfuLev_D);
-- The three sample heroes are the ones the hero screens list.
UPDATE role_D SET isOen = 1 WHERE key IN (90000001, 90000002, 90000003);
