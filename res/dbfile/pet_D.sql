-- Pet kinds: up to three bonds, each a condition (`qbName`i, petQban_D), an effect
-- (`qbDec`i, petQbanDec_D) and its amount (`qbValue`i).
CREATE TABLE pet_D (key INTEGER, name TEXT, icon TEXT, yanse INTEGER, qbName1 INTEGER,
  qbDec1 INTEGER, qbValue1 REAL, qbName2 INTEGER, qbDec2 INTEGER, qbValue2 REAL, qbName3 INTEGER,
  qbDec3 INTEGER, qbValue3 REAL, dec TEXT);
INSERT INTO pet_D VALUES
 (86000001, '火狐', 'pet_huohu', 4, 77000001, 78000001, 30, 77000007, 78000002, 5, 77000003, 78000003, 10, '灵动的火狐'),
 (86000002, '冰龟', 'pet_binggui', 3, 77000004, 78000002, 8, 0, 0, 0, 0, 0, 0, '坚硬的冰龟'),
 (86000003, '雷鹰', 'pet_leiying', 2, 77000008, 78000001, 20, 0, 0, 0, 0, 0, 0, '迅捷的雷鹰');
