-- Music tracks and sound effects by id: `value` is the file name (music under
-- "music/music/", effects under "music/").
CREATE TABLE music_D (key INTEGER, value TEXT, name TEXT);
INSERT INTO music_D VALUES
 (1, 'main_theme.mp3', '主城'),
 (2, 'login.mp3', '登录'),
 (3, 'battle.mp3', '战斗'),
 (4, 'boss.mp3', '首领战'),
 (5, 'win.mp3', '胜利'),
 (6, 'lose.mp3', '失败'),
 (20, 'coin.mp3', '金币'),
 (21, 'levelup.mp3', '升级'),
 (28, 'click.mp3', '按钮'),
 (29, 'open_panel.mp3', '打开面板'),
 (30, 'close_panel.mp3', '关闭面板'),
 (33, 'get_item.mp3', '获得物品'),
 (57, 'mail.mp3', '新邮件');
