-- Job changes: the class type (`nType`) a change belongs to.
CREATE TABLE roleType_D (key INTEGER, name TEXT, nType INTEGER, dec TEXT);
INSERT INTO roleType_D VALUES
 (1, '狂战士', 1, '攻击大幅提高'), (2, '圣骑士', 2, '防御大幅提高'), (3, '元素使', 3, '法术伤害提高'),
 (4, '召唤师', 4, '宠物更强'), (5, '神射手', 5, '暴击提高'), (6, '影舞者', 6, '闪避提高');
