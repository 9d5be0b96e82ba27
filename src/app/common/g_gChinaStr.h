// Word tables of the shared layer: numerals, star texts, class, colour and difficulty names,
// equipment-slot names, the healthy-play notice and the server error texts.
#pragma once

#include <string>

#include "app/common/g_global.h"

// Chinese numerals 1..10.
extern const IndexTable<std::string> G_tb_numTrans;
// Star-level texts 0..36: 0 is empty; n is the digit (n - 1) / 6 + 1 written (n - 1) % 6 + 1
// times.
extern const IndexTable<std::string> G_tb_starText;
// Class-change names 1..7.
extern const IndexTable<std::string> g_tb_zhuanzhiType_cn;
// Quality colour names 1..7.
extern const IndexTable<std::string> G_tb_HeroColor;
// Difficulty names 1..4.
extern const IndexTable<std::string> G_tb_fubenType;
// Equipment-slot names 1..6.
extern const IndexTable<std::string> g_tb_zhuangbeiType_cn;
// The healthy-play notice of the login screen.
extern const std::string g_xieyi_text;
// Server error texts by error code.
extern const IndexTable<std::string> g_serverText;
