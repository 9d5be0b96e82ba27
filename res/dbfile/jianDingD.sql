-- Appraisals: the name put before an appraised item's name and the recipe's unlock
-- (`openType`: a role level, or -1 opened by a scroll).
CREATE TABLE jianDingD (key INTEGER, name TEXT, openType INTEGER, dec TEXT);
INSERT INTO jianDingD VALUES
 (1, '锋锐', 0, '主属性提高30%'), (2, '专精', 5, '一条主属性提高50%，另一条变为1'),
 (3, '无常', 5, '一条副属性翻倍或变为负数'), (4, '丰饶', 10, '增加一条副属性'),
 (5, '奇异', 10, '首条副属性翻倍'), (6, '精炼', 15, '副属性按比例提高'),
 (7, '淬火', 15, '副属性固定提高'), (9, '开孔', 20, '增加一个凹槽'),
 (10, '偏锋', 20, '副属性提高50%'), (11, '偏守', 20, '副属性提高50%'),
 (12, '契合', -1, '所属套装所需件数-1'), (13, '轻盈', 25, '穿戴等级-20'),
 (14, '共鸣', -1, '套装属性提高'), (15, '灵悟', -2, '普通技能等级+3');
