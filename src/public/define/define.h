// Shared ids and enumerations that client, development server and sample data have in common.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value/Value.h"

// Each id table is written once, as a list of (key, value) pairs, and becomes both a struct of
// named constants (g_resCfgId.coin) and a table that can be searched by key text (for the
// numbered keys such as "zskGetTime" followed by an index, and for the development server and
// the sample-data tools, which must use the same numbers as the client).
#define GAME_DEFINE_MEMBER(key, value) int64_t key = value;
#define GAME_DEFINE_PAIR(key, value) {#key, value},

// Login types (the `type` of the login request).
#define GAME_LOGIN_TYPES(X)    \
    X(loginTypeNone, 0)        \
    X(loginTypeQQAuth, 1)      \
    X(loginTypeQQToken, 2)     \
    X(loginTypeWeiXinAuth, 3)  \
    X(loginTypeWeiXinToken, 4) \
    X(loginTypeVisitor, 5)     \
    X(loginTypeGM, 6)          \
    X(loginTypeQQAndroid, 10)

// Resource ids and the ids of the player values.
#define GAME_RES_CFG_IDS(X) \
    X(diamond, 11000001)    \
    X(coin, 11000002)       \
    X(energy, 11000003)     \
    X(nExp, 11000004)       \
    X(jifen, 11000005)      \
    X(xueshi, 11000006)     \
    X(shuijin, 11000007)    \
    X(va1, 101)             \
    X(va2, 102)             \
    X(vaLev, 103)           \
    X(vazs, 104)            \
    X(vaJh, 105)

// Kinds of configuration ids (see g_getTypeByCfgID).
#define GAME_CFG_TYPES(X) \
    X(res, 1)             \
    X(goods, 2)           \
    X(hero, 3)            \
    X(touxiang, 5)        \
    X(enemy, 7)           \
    X(mingwen, 8)         \
    X(petSkill, 10)       \
    X(pet, 11)            \
    X(equ, 12)            \
    X(equss, 13)          \
    X(equT, 14)           \
    X(cailiao, 15)

// Task families.
#define GAME_TASK_TYPES(X) \
    X(Daily, 1)            \
    X(Achivement, 2)       \
    X(Level, 3)            \
    X(FirstReward, 4)

// Counter ids of the player's daily and lifetime activities.
//   1..38     daily counters stored under their id
//   39..44    further daily counters stored under their id
//   500       Daily_mathlev: daily counters from this id on are stored per level (id * 100 + level)
//   501..507  per-level daily counters (503 and 504 are bound)
//   1..22     achievement types below the reward block (22 is bound); achievement keys are
//             type * 1000000 + level, so they never meet the daily keys (at most 50799)
//   1101..1114 reward and card achievement types (1101, 1108, 1110, 1111, 1113, 1114 bound)
#define GAME_TASK_STATISTICS_TYPES(X)   \
    X(Daily_Login, 1)                   \
    X(Daily_CostTili, 2)                \
    X(Daily_zsAdsNum, 3)                \
    X(Daily_tiliNum, 4)                 \
    X(Daily_reoladShopNum, 5)           \
    X(Daily_buyTl, 6)                   \
    X(Daily_reloadShopNum, 7)           \
    X(Daily_shopFreeNum, 8)             \
    X(Daily_adsZsNum0, 9)               \
    X(Daily_adsZsNum1, 10)              \
    X(Daily_adsZsNum2, 11)              \
    X(Daily_adsZsNum3, 12)              \
    X(Daily_adsZsNum4, 13)              \
    X(Daily_tanxianNum, 14)             \
    X(Daily_tiaozanNum, 15)             \
    X(Daily_ReladotiaozanPlayerNum, 16) \
    X(Daily_BuytiaozanNum, 17)          \
    X(Daily_dianzanRankNums, 18)        \
    X(Daily_DJzADSNums, 19)             \
    X(Daily_FudiNums, 20)               \
    X(Daily_reloadFudiNums, 21)         \
    X(Daily_BuyFudiNums, 22)            \
    X(Daily_DaoyuReward, 23)            \
    X(Daily_DaoyuRewardBaoshi, 24)      \
    X(Daily_danReloadFree, 25)          \
    X(Daily_ReloadFbFreeNum, 26)        \
    X(Daily_doShimenNum, 27)            \
    X(Daily_doShimenADs, 28)            \
    X(Daily_HDFubenNums, 29)            \
    X(Daily_LYBatNums, 30)              \
    X(Daily_LYHeroHfNums, 31)           \
    X(Daily_LYHeroHfNumFree, 32)        \
    X(Daily_JJCNums, 33)                \
    X(Daily_BuyJJCNums, 34)             \
    X(Daily_JJCShenjianJfen, 35)        \
    X(Daily_fubenJuan, 36)              \
    X(Daily_SDjuan, 37)                 \
    X(Daily_guajiNums, 38)              \
    X(Daily_adsBaozhangNum, 39)         \
    X(Daily_baozangDoubleNum, 40)       \
    X(Daily_qianDaoBuNum, 41)           \
    X(Daily_saodangFreeNum, 42)         \
    X(Daily_jxPT, 43)                   \
    X(Daily_jxWM, 44)                   \
    X(Daily_mathlev, 500)               \
    X(Daily_deadHero, 501)              \
    X(Daily_CzhiReward, 502)            \
    X(Daily_zskGetTime, 503)            \
    X(Daily_doShimenRwGet, 504)         \
    X(Daily_adsZsTime, 505)             \
    X(Achivement_playerLev, 1)          \
    X(Achivement_bat, 2)                \
    X(Achivement_LoginDate, 3)          \
    X(Achivement_7DayLogin, 4)          \
    X(Achivement_7DayLoginReward, 5)    \
    X(Achivement_qiandao, 6)            \
    X(Achivement_newPlayer, 7)          \
    X(Achivement_adsNums, 8)            \
    X(Achivement_adsRoleNum, 9)         \
    X(Achivement_QQNum, 10)             \
    X(Achivement_fenxNum, 11)           \
    X(Achivement_getZZReward, 12)       \
    X(Achivement_jianding, 13)          \
    X(Achivement_Jianding, 14)          \
    X(Achivement_reloadAtt, 15)         \
    X(Achivement_Cuilian, 16)           \
    X(Achivement_Danyao, 17)            \
    X(Achivement_hongbao, 18)           \
    X(Achivement_FLLB, 22)              \
    X(Achivement_VIPReward, 1101)       \
    X(Achivement_levRewad, 1102)        \
    X(Achivement_levZSRewad, 1103)      \
    X(Achivement_VipGet, 1104)          \
    X(Achivement_libao, 1105)           \
    X(Achivement_libaoHD, 1106)         \
    X(Achivement_libaoHDFinish, 1107)   \
    X(Achivement_zskOpen, 1108)         \
    X(Achivement_ADSTime, 1109)         \
    X(Achivement_firstnewRw, 1110)      \
    X(Achivement_VipCzNum, 1111)        \
    X(Achivement_cailiaoBagZD, 1113)    \
    X(Achivement_zskOpenReward, 1114)

// Ids of the player's other integer values (the intTable records).
//   1..40    plain values
//   67, 68, 75, 76, 77, 80  bound
//   100..109 "zskOpenTime" + lifetime-card index 0..9; 110..119 "zskGetTime" + index
#define GAME_OTHER_DB_MSG_IDS(X) \
    X(BuyLevReward, 1)           \
    X(DaoyuWin, 2)               \
    X(GuideID, 3)                \
    X(adsHDNum, 4)               \
    X(adsHDTime, 5)              \
    X(bagBuyBum, 6)              \
    X(chengjiuLev, 7)            \
    X(curLiandanCfgID, 8)        \
    X(curLiandanStarTime, 9)     \
    X(curMap, 10)                \
    X(curRoleSkilGWlLev, 11)     \
    X(daliyExp, 12)              \
    X(daoyuTime, 13)             \
    X(daoyukey, 14)              \
    X(farmNums, 15)              \
    X(guajiGetTime, 16)          \
    X(guajiMapType, 17)          \
    X(headID, 18)                \
    X(headKuangID, 19)           \
    X(headSP, 20)                \
    X(jlBatNuyNum, 21)           \
    X(lastGetXSTime, 22)         \
    X(loginDate, 23)             \
    X(mapType, 24)               \
    X(maxMap, 25)                \
    X(maxMapID, 26)              \
    X(newPlayerLibao, 27)        \
    X(oldDaoyuCfgID, 28)         \
    X(onlineTime, 29)            \
    X(petDanFirstReload, 30)     \
    X(petDanNewPlayer, 31)       \
    X(petDanReloadNum, 32)       \
    X(petbagBuyNum, 33)          \
    X(reloadTreeNums, 34)        \
    X(xinshouLib, 35)            \
    X(yuekaFinishBat, 36)        \
    X(yuekaGetTimes, 37)         \
    X(yuekaNum, 38)              \
    X(yuekaTXZGetTimes, 39)      \
    X(yuekaTXZNum, 40)           \
    X(petDanReloadNumTs, 67)     \
    X(shimenExp, 68)             \
    X(yuekaNum68, 75)            \
    X(yuekaGetTimes68, 76)       \
    X(yuekaBuyTime68, 77)        \
    X(danUser, 80)               \
    X(zskOpenTime0, 100)         \
    X(zskOpenTime1, 101)         \
    X(zskOpenTime2, 102)         \
    X(zskOpenTime3, 103)         \
    X(zskOpenTime4, 104)         \
    X(zskOpenTime5, 105)         \
    X(zskOpenTime6, 106)         \
    X(zskOpenTime7, 107)         \
    X(zskOpenTime8, 108)         \
    X(zskOpenTime9, 109)         \
    X(zskGetTime0, 110)          \
    X(zskGetTime1, 111)          \
    X(zskGetTime2, 112)          \
    X(zskGetTime3, 113)          \
    X(zskGetTime4, 114)          \
    X(zskGetTime5, 115)          \
    X(zskGetTime6, 116)          \
    X(zskGetTime7, 117)          \
    X(zskGetTime8, 118)          \
    X(zskGetTime9, 119)

// Ids of the player's other text values.
#define GAME_OTHER_STR_DB_MSG_IDS(X) X(baokuValue3, 1)

// Ids of the player's integer lists (tbBatHero: the three team slots).
#define GAME_INTEGER_KEYS(X) \
    X(tbBatHero, 1)          \
    X(BatPetMsg, 2)          \
    X(baokulev, 3)           \
    X(baozID, 4)             \
    X(cwFj, 5)               \
    X(equFj, 6)              \
    X(fubenCurLev, 7)        \
    X(fubenMaxLev, 8)        \
    X(fudiBatPlayer, 9)      \
    X(equBox1, 10)           \
    X(equBox2, 11)

// Purposes of rewarded videos (djz 4 and JJCReload 7 bound).
#define GAME_ADS_REWARDS(X) \
    X(zsAds, 1)             \
    X(shopFree, 2)          \
    X(bzDouble, 3)          \
    X(djz, 4)               \
    X(LoginNum, 5)          \
    X(LoginNumBU, 6)        \
    X(JJCReload, 7)         \
    X(SmReload, 8)          \
    X(adsHDNum, 9)          \
    X(adsHDNumBZ, 10)       \
    X(chongzhiAds, 11)      \
    X(fubenLu, 12)          \
    X(fudiReload, 13)       \
    X(liandan, 14)          \
    X(lilianDel, 15)        \
    X(ysAdsBoss, 16)

// Base-info ids of the boss units of the role template.
#define GAME_ROLE_BASE_IDS(X) \
    X(BOSSID, 1)              \
    X(BOSSIDBianyi, 2)

// Whole-number game constants (the listed tables below carry the rest).
#define GAME_CONST_NUMBERS(X) \
    X(BagBuyZs, 50)           \
    X(BagBuyaddNum, 5)        \
    X(MaxXSTimeOff, 43200)    \
    X(SkillMaxNum, 4)         \
    X(addJinjie, 1)           \
    X(addMaxLev, 10)          \
    X(addzizhi, 5)            \
    X(baseMaxJinjie, 5)       \
    X(baseSkillMaxLev, 10)    \
    X(bzShuangNum, 3)         \
    X(chongzhu, 1)            \
    X(chongzhuZs, 100)        \
    X(dalitMaxLev, 10)        \
    X(danReload, 50)          \
    X(fudiQDMax, 5)           \
    X(fudiYuanbao, 200)       \
    X(ganwuSpeed, 1)          \
    X(heroNumbers, 90000009)  \
    X(maxFarmNum, 6)          \
    X(maxMapLev, 10)          \
    X(maxPetStarLev, 10)      \
    X(maxRoleLev, 100)        \
    X(maxSDFubenNum, 10)      \
    X(maxVip, 15)             \
    X(needNumTL, 20)          \
    X(needNumTLRation, 10)    \
    X(petBagBuyZs, 20)        \
    X(petBagBuyaddNum, 5)     \
    X(petTzNum, 3)            \
    X(reloadShop, 20)         \
    X(reloadShopNum, 5)       \
    X(reloadTxHeroTLZs, 50)   \
    X(skillMaxLev, 10)        \
    X(adsMax1, 5)             \
    X(adsMax2, 5)             \
    X(adsMax3, 3)             \
    X(adsMax4, 3)

// Local counters kept on the device under "tbCountMsg" + id.
#define GAME_COUNT_KEYS(X) \
    X(killNum, 1)          \
    X(petNum, 2)           \
    X(euqNum, 3)           \
    X(CoinNum, 4)          \
    X(CwDS, 5)             \
    X(cwTl, 6)             \
    X(ads, 7)

// The kinds (`errorTiShi`) of a response_error answer.
#define GAME_ERROR_KINDS(X) \
    X(relogin, 10000)       \
    X(tip, -1)              \
    X(notice, -2)           \
    X(serverFault, -100)    \
    X(quietOnWindows, -101)

// The `errorTiShiNumber` of a tip (written as text on the wire).
#define GAME_ERROR_NUMBERS(X) X(levelUp, 100)

// The statuses of a response_msgString answer.
#define GAME_MSG_STRING_STATUSES(X) \
    X(otherValue, 100)              \
    X(integerList, 101)             \
    X(otherText, 103)               \
    X(zskItemAndPanle, 14)          \
    X(zskItem, 4)                   \
    X(zskPanle, 4000)               \
    X(vipItem, 203)                 \
    X(daojuDec, 302)                \
    X(yuekaBought, 701)             \
    X(yuekaClaimed, 702)            \
    X(yuekaBought68, 703)           \
    X(frestHBItem, 1000)            \
    X(frestCzItem, 1001)

// Hero attribute ids (G_heroAttMsg); the same ids serve heroes, pets, monsters and battle
// unit records. Id + 10000 names the percentage part of an attribute.
#define GAME_HERO_ATT_IDS(X) \
    X(liliang, 1)            \
    X(minjie, 2)             \
    X(zhihui, 3)             \
    X(dps, 4)                \
    X(hujia, 5)              \
    X(hp, 6)                 \
    X(duoshan, 7)            \
    X(huixin, 8)             \
    X(huixinHurt, 9)         \
    X(jingzhun, 10)          \
    X(dikang, 11)            \
    X(zsHurt, 12)            \
    X(xixue, 13)             \
    X(skillRation, 14)       \
    X(chuantou, 15)          \
    X(fuyun, 16)             \
    X(caiyuan, 17)           \
    X(speed, 18)             \
    X(allAtt, 19)            \
    X(ptSkillLev, 20)        \
    X(zzSkillLev, 21)        \
    X(cdLev, 22)             \
    X(CouhenRaionA, 24)      \
    X(baseCouhen, 25)        \
    X(reAttck, 28)           \
    X(CAttck, 29)            \
    X(starValue, 200)        \
    X(starLev, 201)          \
    X(skillLev1, 202)        \
    X(skillLev2, 203)        \
    X(skillLev3, 204)        \
    X(skillLev4, 205)

struct LoginTypeIds {
    GAME_LOGIN_TYPES(GAME_DEFINE_MEMBER)
};
struct ResCfgIds {
    GAME_RES_CFG_IDS(GAME_DEFINE_MEMBER)
};
struct CfgTypeIds {
    GAME_CFG_TYPES(GAME_DEFINE_MEMBER)
};
struct TaskTypeIds {
    GAME_TASK_TYPES(GAME_DEFINE_MEMBER)
};
struct TaskStatisticsTypeIds {
    GAME_TASK_STATISTICS_TYPES(GAME_DEFINE_MEMBER)
};
struct OtherDBMsgIds {
    GAME_OTHER_DB_MSG_IDS(GAME_DEFINE_MEMBER)
};
struct OtherStrDBMsgIds {
    GAME_OTHER_STR_DB_MSG_IDS(GAME_DEFINE_MEMBER)
};
struct IntegerKeyIds {
    GAME_INTEGER_KEYS(GAME_DEFINE_MEMBER)
};
struct AdsRewardIds {
    GAME_ADS_REWARDS(GAME_DEFINE_MEMBER)
};
struct RoleBaseIds {
    GAME_ROLE_BASE_IDS(GAME_DEFINE_MEMBER)
};
struct CountKeyIds {
    GAME_COUNT_KEYS(GAME_DEFINE_MEMBER)
};
struct ErrorKinds {
    GAME_ERROR_KINDS(GAME_DEFINE_MEMBER)
};
struct ErrorNumbers {
    GAME_ERROR_NUMBERS(GAME_DEFINE_MEMBER)
};
struct MsgStringStatuses {
    GAME_MSG_STRING_STATUSES(GAME_DEFINE_MEMBER)
};
struct HeroAttIds {
    GAME_HERO_ATT_IDS(GAME_DEFINE_MEMBER)
};

// Game constants: the whole numbers above, the share of a giver's level that an inheritance
// passes on by the giver's quality 0..7, and the 20 cost rows of an inheritance
// (goods id, count; goods 12003010 is the alchemy stone).
struct GameConsts {
    GAME_CONST_NUMBERS(GAME_DEFINE_MEMBER)
    std::array<double, 8> jichengRation{0.5, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.0};
    std::array<std::pair<int64_t, int64_t>, 20> jichengCL{
        {{12003010, 5},  {12003010, 10}, {12003010, 15}, {12003010, 20}, {12003010, 25},
         {12003010, 30}, {12003010, 35}, {12003010, 40}, {12003010, 45}, {12003010, 50},
         {12003010, 55}, {12003010, 60}, {12003010, 65}, {12003010, 70}, {12003010, 75},
         {12003010, 80}, {12003010, 85}, {12003010, 90}, {12003010, 95}, {12003010, 100}}};
};

inline constexpr LoginTypeIds g_LoginType{};
inline constexpr ResCfgIds g_resCfgId{};
inline constexpr CfgTypeIds g_cfgType{};
inline constexpr TaskTypeIds g_TaskType{};
inline constexpr TaskStatisticsTypeIds g_TaskStatisticsType{};
inline constexpr OtherDBMsgIds otherDBMsgID{};
inline constexpr OtherStrDBMsgIds otherStrDBMsgID{};
inline constexpr IntegerKeyIds tbIntegerKEy{};
inline constexpr AdsRewardIds g_tbAdsReward{};
inline constexpr RoleBaseIds tbRoleBaseID{};
inline constexpr CountKeyIds TBCountKEY{};
inline constexpr ErrorKinds g_errorKind{};
inline constexpr ErrorNumbers g_errorNumber{};
inline constexpr MsgStringStatuses g_msgStringStatus{};
inline constexpr GameConsts tbGameConst{};
inline constexpr HeroAttIds G_heroAttMsg{};

// Percentage part of attribute n is kept under this offset + n.
inline constexpr int64_t kAttPercentOffset = 10000;
// Keys of a hero's attribute sums that a server answer or a lotus slot may feed: the flat
// sum of attribute n up to 100 under n (key 0 takes a slot that names no attribute) and its
// percentage sum under 10000 + n.
inline constexpr int64_t kMaxHeroAttId = 100;
inline constexpr bool g_isHeroAttKey(int64_t id) {
    return (id >= 0 && id <= kMaxHeroAttId) ||
           (id >= kAttPercentOffset && id <= kAttPercentOffset + kMaxHeroAttId);
}

// Conversion factors of the hero attribute pipeline, the same for every hero and shared
// with the server, which computes the same final attributes for its battles.
struct HeroAttFactors {
    // Step 14: the all-stats percentage of main stat i goes to this key + i, the main
    // stat's own percentage part.
    int64_t allAttPercentBaseKey = kAttPercentOffset;
    // Step 15: precision per role level.
    double levelPrecision = 1.0;
    // Step 16: attack from the sum of the three main stats of an all-stat hero.
    double allStatAttack = 0.4;
    // Step 16, tower buff 3: main-stat increase, the three increases of an all-stat hero,
    // and the attack multiplier.
    double towerMainStat = 0.1;
    double towerStrength = 0.1;
    double towerAgility = 0.1;
    double towerWisdom = 0.1;
    double towerAttack = 1.1;
    // Step 16: base of the attack multiplier that talent 21 raises.
    double attackBase = 1.0;
    // Step 17: health per strength; base of the armour multiplier (talent 5).
    double strengthHealth = 5.0;
    double strengthArmourBase = 1.0;
    // Step 18: armour base (talent 5), speed per agility, speed base (talent 22).
    double agilityArmourBase = 1.0;
    double agilitySpeed = 0.1;
    double speedBase = 1.0;
    // Step 19: armour base (talent 5), skill-chance base (talent 23).
    double wisdomArmourBase = 1.0;
    double skillChanceBase = 0.05;
};
inline constexpr HeroAttFactors g_heroAttFactor{};

// Free sweeps per day.
inline constexpr int64_t saodangFreeNum = 3;
// Highest strengthening level of a piece of equipment.
inline constexpr int64_t g_MAXEquQH = 12;
// First drop id and first hero id (kept for the data tools; the client reads neither).
inline constexpr int64_t g_startDropID = 20000000;
inline constexpr int64_t g_firstHeroID = 90000002;

// The kind (a g_cfgType value) of a configuration id; nothing for an id of no known kind.
std::optional<int64_t> g_getTypeByCfgID(double cfgId);

// The id under a key of one of the id tables above, by the table's global name
// ("otherDBMsgID", "g_TaskStatisticsType", ...); nothing for an unknown table or key.
// Used for keys built at run time ("zskGetTime" + index, "adsMax" + index).
std::optional<int64_t> g_defineId(std::string_view tableName, std::string_view key);

// The key/id pairs of one id table in their written order (empty for an unknown table).
const std::vector<std::pair<std::string_view, int64_t>>& g_defineTable(std::string_view tableName);

// Every shared table as one Value: table name -> {key = id, ...}; tbGameConst carries its lists
// too, and saodangFreeNum its number. For the development server and the data tools.
Value g_defineTablesValue();
