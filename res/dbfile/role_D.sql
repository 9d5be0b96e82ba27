-- Heroes: main stat (`mainAtt` 1 strength, 2 agility, 3 wisdom, 4 all), per main stat i the
-- base (`basemainAtt`i), growth per level (`mainAtt`i) and growth per level and star
-- (`starRation`i); threat (`chouhen`, `chouhenRation`), `speed`, `skillRation`, the four
-- skills, the two job types (`zuanzhi1`, `zuanzhi2`) and `isOen` (-1: not in play).
CREATE TABLE role_D (key INTEGER, name TEXT, headIcon TEXT, headIcony TEXT, icon TEXT,
  mainAtt INTEGER, basemainAtt1 REAL, basemainAtt2 REAL, basemainAtt3 REAL,
  mainAtt1 REAL, mainAtt2 REAL, mainAtt3 REAL, starRation1 REAL, starRation2 REAL, starRation3 REAL,
  chouhen REAL, chouhenRation REAL, speed REAL, skillRation REAL,
  skill1 INTEGER, skill2 INTEGER, skill3 INTEGER, skill4 INTEGER,
  zuanzhi1 INTEGER, zuanzhi2 INTEGER, isOen INTEGER, dec TEXT);
INSERT INTO role_D VALUES
 (90000001, '剑士', 'head_jianshi', 'heady_jianshi', 'role_jianshi', 1, 20, 10, 8, 3, 1.5, 1, 0.5, 0.2, 0.1,
  2, 110, 100, 5, 95000101, 95000102, 95000103, 95000104, 1, 2, 0, '力量型近战英雄'),
 (90000002, '法师', 'head_fashi', 'heady_fashi', 'role_fashi', 3, 8, 10, 22, 1, 1.2, 3.2, 0.1, 0.2, 0.6,
  1, 90, 95, 8, 95000201, 95000202, 95000203, 95000204, 3, 4, 0, '智慧型法术英雄'),
 (90000003, '游侠', 'head_youxia', 'heady_youxia', 'role_youxia', 4, 14, 14, 14, 1.8, 1.8, 1.8, 0.3, 0.3, 0.3,
  1.5, 100, 110, 6, 95000301, 95000302, 95000303, 95000304, 2, 5, 0, '全能型游击英雄'),
 (90000004, '刺客', 'head_cike', 'heady_cike', 'role_cike', 2, 10, 24, 9, 1.2, 3.1, 1, 0.1, 0.5, 0.1,
  1, 100, 120, 5, 95000301, 95000302, 95000303, 95000304, 2, 6, -1, '敏捷型刺杀英雄（未开放）');
