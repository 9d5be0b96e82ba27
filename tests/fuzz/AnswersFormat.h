// The input form of the answers fuzz target (AnswersFuzz.cpp), shared with the program that
// writes its seeds (AnswersSeeds.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace answersfuzz {

// The answers a server may send, in a fixed order (an input names them by place).
inline constexpr const char* kAnswers[] = {
    "response_getInitMsg",  "response_time",        "response_getBagMsg",
    "response_getHeroMsg",  "response_getEquMsg",   "response_petMsg",
    "response_geFubenMsg",  "response_getGoodsMsg", "response_getRoleSkillMsg",
    "response_geTujianMsg", "response_geBatMsg",    "response_getTianfuMsg",
    "response_shenqiInfo",  "response_geLiandanMsg", "response_tanxianMsg",
    "response_smInfo",      "response_farmInfo",    "response_mial",
    "response_getResMsg",   "response_dropResMsg",  "response_taskInfo",
    "response_newGuide",    "response_headShop",    "response_error",
    "nty_kickoff",          "response_setName",     "response_msgString",
    "response_taskReward",  "response_geDaliyMsg",  "response_getChengjiuMsg",
    "response_getShopMsg",  "response_getqianDaoMsg", "response_getBaozangMsg",
    "response_rankInfo",    "response_fangzhiInfo", "response_cmdMsg",
    "response_daoyuMsg",
    "response_jjcInfo",     "response_fubenPk",
};
inline constexpr size_t kAnswerCount = sizeof(kAnswers) / sizeof(kAnswers[0]);

// Screens that read the stores the answers write (window ids of the window table).
inline constexpr const char* kScreens[] = {
    "MainScene",       "B_playerSence", "B_petSence",    "b_bagSence",
    "B_WorldMap",      "B_mapFuben2",   "b_firstKillSence", "B_RenwuSence",
    "B_mainRenwuSence", "b_farmSence",  "c_liandan",     "b_tujianSence",
    "b_qinglianScene", "b_shenqi",      "B_petGetSence", "B_mijing",
    "b_jjc",           "b_fudiSence",   "B_batPKSence",  "B_mapFubenPlayer",
    "B_mapFuben3",     "B_wujinBatSence", "B_batSence",
};

inline constexpr size_t kMaxAnswers = 12;
inline constexpr size_t kScreenCount = sizeof(kScreens) / sizeof(kScreens[0]);

// An input: the place of the screen opened before the answers and of the one opened after
// them (a byte each, taken modulo kScreenCount), then each answer as its type's place, two
// bytes of length (little-endian) and the record's bytes.
inline std::string encodeInput(uint8_t before, uint8_t after,
                               const std::vector<std::pair<size_t, std::string>>& answers) {
    std::string out{static_cast<char>(before), static_cast<char>(after)};
    for (const auto& [type, bytes] : answers) {
        const size_t n = bytes.size() > 0xffff ? 0xffff : bytes.size();
        out.push_back(static_cast<char>(type));
        out.push_back(static_cast<char>(n & 0xff));
        out.push_back(static_cast<char>(n >> 8));
        out.append(bytes, 0, n);
    }
    return out;
}

}  // namespace answersfuzz
