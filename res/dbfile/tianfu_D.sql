-- Talents of the lotus talent tree.
CREATE TABLE tianfu_D (key INTEGER, name TEXT, icon TEXT, dec TEXT);
INSERT INTO tianfu_D VALUES
 (5, '坚甲', 'tf_jianjia', '主属性转化护甲提高x%'), (7, '丹心', 'tf_danxin', '炼丹时间减少x%'),
 (10, '聚财', 'tf_jucai', '财源提高x%'), (11, '鸿运', 'tf_hongyun', '福缘提高x%'),
 (17, '体魄', 'tf_tipo', '力量转化生命提高x%'), (19, '兼修', 'tf_jianxiu', '可重复转职'),
 (21, '锐意', 'tf_ruiyi', '主属性转化攻击提高x%'), (22, '轻身', 'tf_qingshen', '敏捷转化速度提高x%'),
 (23, '灵思', 'tf_lingsi', '智慧转化技能几率提高x%'), (24, '精通', 'tf_jingtong', '技能等级上限+x'),
 (26, '双修', 'tf_shuangxiu', '可第二次转职');
