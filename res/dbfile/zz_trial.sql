-- Effects of the tower trial's skills: 10070 marks every hero healed by a share of a blow
-- (an armature on the hero's panel, "animation/eff_fenxiang.ExportJson").
INSERT INTO animaEffct_D VALUES
 (10070, 1, 'eff_fenxiang', 0, 0, 1, 1, 0, 0, '', 0, 0);
