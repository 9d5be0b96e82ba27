-- Pet level-up and star-up side panels: the level-up fruit, the seven star stones and the
-- attribute growth of a pet kind (`addAttCe`1 to 4).
INSERT INTO goods_D (key, name, icon, value1, value2, value5, dec) VALUES
 (12003009, '妖兽果', 'goods_yaoshouguo', '妖兽果', 'cl', 3, '宠物升级所需'),
 (12003021, '一星石', 'goods_star1', '一星石', 'cl', 1, '宠物升星，成功率10%'),
 (12003022, '二星石', 'goods_star2', '二星石', 'cl', 2, '宠物升星，成功率20%'),
 (12003023, '三星石', 'goods_star3', '三星石', 'cl', 2, '宠物升星，成功率35%'),
 (12003024, '四星石', 'goods_star4', '四星石', 'cl', 3, '宠物升星，成功率50%'),
 (12003025, '五星石', 'goods_star5', '五星石', 'cl', 3, '宠物升星，成功率65%'),
 (12003026, '六星石', 'goods_star6', '六星石', 'cl', 4, '宠物升星，成功率80%'),
 (12003027, '七星石', 'goods_star7', '七星石', 'cl', 5, '宠物升星，必定成功');
ALTER TABLE pet_D ADD COLUMN addAttCe1 REAL;
ALTER TABLE pet_D ADD COLUMN addAttCe2 REAL;
ALTER TABLE pet_D ADD COLUMN addAttCe3 REAL;
ALTER TABLE pet_D ADD COLUMN addAttCe4 REAL;
UPDATE pet_D SET addAttCe1 = 1 + (key % 10) * 0.1, addAttCe2 = 0.8 + (key % 10) * 0.1,
  addAttCe3 = 0.6 + (key % 10) * 0.1, addAttCe4 = 0.5 + (key % 10) * 0.1;
