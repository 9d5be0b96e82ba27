-- Pet skills (and their books): `attID0` raises the pet's own attribute by `baseValue1`
-- percent (crit damage 9: by that amount); otherwise `attID2` gives the owner hero
-- `baseValue1` of that attribute.
CREATE TABLE petSkill_D (key INTEGER, name TEXT, icon TEXT, lev INTEGER, attID0 INTEGER,
  attID2 INTEGER, baseValue1 REAL, dec TEXT);
INSERT INTO petSkill_D VALUES
 (87000001, '狂暴', 'pskill_kuangbao', 3, 4, 0, 20, '攻击+20%'),
 (87000002, '守护', 'pskill_shouhu', 2, 0, 6, 150, '主人生命+150'),
 (87000003, '致命', 'pskill_zhiming', 4, 9, 0, 15, '暴击伤害+15'),
 (87000004, '迅捷', 'pskill_xunjie', 2, 18, 0, 10, '速度+10%');
