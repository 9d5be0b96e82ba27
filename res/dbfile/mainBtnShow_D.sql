-- Feature-unlocked announcements of the hub's buttons 1 to 12: `isOpen` 1 announces
-- nothing; `icon` is an image of the hub's UI package.
CREATE TABLE mainBtnShow_D (key INTEGER, isOpen INTEGER, icon TEXT, name TEXT, dec TEXT);
INSERT INTO mainBtnShow_D VALUES
 (1, 1, 'btn_fuben.png', '副本', '探索地图，挑战首领。'),
 (2, 0, 'btn_pet.png', '宠物', '宠物系统已开启，快去领取你的第一只宠物吧！'),
 (3, 0, 'btn_jjc.png', '竞技场', '竞技场已开启，与其他玩家一较高下！'),
 (4, 0, 'btn_guaji.png', '挂机', '挂机已开启，离线也能获得收益。'),
 (5, 0, 'btn_liandan.png', '炼丹', '炼丹已开启，炼制丹药提升属性。'),
 (6, 0, 'btn_duanzao.png', '锻造', '锻造已开启，打造强力装备。'),
 (7, 0, 'btn_shimen.png', '师门', '师门任务已开启。'),
 (8, 0, 'btn_lilian.png', '历练', '历练已开启，派遣英雄外出历练。'),
 (9, 0, 'btn_daoyu.png', '岛屿', '岛屿争夺已开启。'),
 (10, 0, 'btn_shilian.png', '试炼塔', '试炼塔已开启，挑战更高的楼层！'),
 (11, 0, 'btn_shenqi.png', '神器', '神器已开启。'),
 (12, 1, 'btn_shop.png', '商店', '购买各种道具。');
