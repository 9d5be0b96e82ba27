-- Side panels of the hub: `itemName` is the panel id shown inside the hub (package
-- "B_World", at posx, posy); an empty name, or one no panel is registered under, adds none.
CREATE TABLE MainBtns_D (key INTEGER, itemName TEXT, posx INTEGER, posy INTEGER);
INSERT INTO MainBtns_D VALUES
 (1, 'Component7Day', 40, 300),
 (2, 'ComponentBaozang', 40, 300),
 (3, 'ComponentCJpanle', 40, 300),
 (4, '', 0, 0),
 (5, '../app.views.b_shop', 0, 0),
 (6, 'ComponentCZhi_VIP', 40, 300);
