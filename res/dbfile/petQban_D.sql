-- Bond conditions: the job types that satisfy them (`value`: above 10, the last digit and the
-- number before it). 77000007 to 77000015 ask it of the whole battle team.
CREATE TABLE petQban_D (key INTEGER, value INTEGER, qbDec1 TEXT);
INSERT INTO petQban_D VALUES
 (77000001, 12, '主人为狂战士或圣骑士'), (77000003, 1, '主人为狂战士'), (77000004, 4, '主人为召唤师'),
 (77000007, 32, '出战英雄均为圣骑士或元素使'), (77000008, 9, '主人为隐士');
