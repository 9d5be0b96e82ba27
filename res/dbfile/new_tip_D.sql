-- Tutorial steps. `nType` is the group; `nextKey` NULL goes on at key + 1, 0 ends the chain;
-- `save` 1 finishes the group; `dropID` above 0 asks for the step's reward; `wndType` 1 story
-- card, 2 dialogue bubble, 5 jump to the window whose component `icon` names, any other
-- value an overlay page (0 and 3 point with the finger); `openWnd` the window whose arrival
-- on top starts the step; `open` prerequisite step _ least map progress; `item` the target
-- path (names by "|", numbers of "child"/"childByID" in `icon` by "_"); `posX`/`posY` a fixed
-- target when `item` is empty (posY counted from 710); `contorl1`/`contorl2` the bubble's look.
CREATE TABLE new_tip_D (key INTEGER, nType INTEGER, nextKey INTEGER, save INTEGER,
  dropID INTEGER, wndType INTEGER, openWnd TEXT, open TEXT, icon TEXT, item TEXT,
  posX INTEGER, posY INTEGER, des TEXT, name1 TEXT, contorl1 INTEGER, contorl2 INTEGER);
INSERT INTO new_tip_D VALUES
 (101, 1, NULL, 0, 0, 3, 'MainScene', NULL, NULL, 'btnHD', 0, 0, NULL, NULL, NULL, NULL),
 (102, 1, NULL, 0, 0, 0, NULL, NULL, NULL, 'root|ComponentHuoDongDec|btnClosd', 0, 0, NULL, NULL, NULL, NULL),
 (103, 1, NULL, 0, 0, 2, NULL, NULL, NULL, NULL, NULL, NULL,
  '每周的活动都写在这里，记得常来看看。', '引路人', 0, 0),
 (104, 1, 105, 1, 20000001, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (105, 1, 0, 0, 0, 1, NULL, NULL, NULL, NULL, NULL, NULL,
  '天地初开，灵气复苏。你自山野而来，拜入仙门，一段修行之路就此展开。', '第一章 初入仙门', NULL, NULL),
 (201, 2, NULL, 0, 0, 2, 'B_playerSence', NULL, NULL, NULL, NULL, NULL,
  '这里是你的英雄，点击头像可以查看他的属性。', '引路人', 0, 1),
 (202, 2, NULL, 0, 0, 0, NULL, NULL, '1', 'childByID', 0, 0, NULL, NULL, NULL, NULL),
 (203, 2, 0, 1, 20000050, 3, NULL, NULL, NULL, 'mainBomBtn|btn2', 0, 0, NULL, NULL, NULL, NULL),
 (301, 3, NULL, 0, 0, 2, 'B_WorldMap', '203', NULL, NULL, NULL, NULL,
  '地图上有许多秘境，先从第一张地图开始吧。', '引路人', 1, 0),
 (302, 3, 0, 1, 0, 5, NULL, NULL, 'B_mapFuben', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (1301, 13, NULL, 0, 0, 0, 'B_WorldMap', '301_3', NULL, NULL, 560, 120, NULL, NULL, NULL, NULL),
 (1302, 13, 0, 1, 0, 2, NULL, NULL, NULL, NULL, NULL, NULL,
  '更远的地图里有更强的敌人，记得先强化装备。', '引路人', 0, 2);
