-- Skill effects of the battle screen: `ntype` 0 a frame clip (component `name` of package
-- "z_skillEffct"), 1 an armature named `name` ("animation/<name>.ExportJson"), 2 a
-- projectile that also plays its transition `isT0`; `startType` places it (clip: 0 target,
-- 1 caster, 3 a fixed point of the opposing side; armature: 1 on the caster's panel, else at
-- the caster); `OnlyOne` 1 keeps an armature shown until it is taken back (the freeze).
CREATE TABLE animaEffct_D (key INTEGER, ntype INTEGER, name TEXT, posx REAL, posy REAL,
  startType INTEGER, scale REAL, rate REAL, isRate INTEGER, isT0 TEXT, OnlyOne INTEGER,
  musicEff INTEGER);
INSERT INTO animaEffct_D VALUES
 (10012, 1, 'Bingdong', 0, 0, 0, 1, 0, 0, '', 1, 0),
 (10069, 0, 'eff_chanrao', 0, 0, 0, 1, 0, 0, '', 0, 0),
 (10071, 0, 'eff_siyao', 0, 0, 3, 1, 0, 0, '', 0, 0),
 (10080, 0, 'eff_petBall', 0, 0, 0, 1, 0, 1, '', 0, 0);
