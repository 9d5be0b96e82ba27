-- Materials (22xxxxxx): name, icon in the goods package and quality (`yanse`).
CREATE TABLE caoliao_D (key INTEGER, name TEXT, icon TEXT, yanse INTEGER, dec TEXT);
INSERT INTO caoliao_D VALUES
 (22000001, '灵草', 'cl_lingcao', 2, '炼丹材料'), (22000002, '玄铁', 'cl_xuantie', 3, '锻造材料');
