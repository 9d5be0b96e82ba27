// Names and icon addresses of configuration ids, attribute texts, appraised names.
#include "HeroEnv.h"
#include "app/control/iconConTrol.h"

// The fixture adds nothing to HeroEnv, and no test on it calls loginSample, so the names, kinds
// and icons below must come out without the sample account being logged in.
class NameIconTest : public HeroEnv {};

TEST_F(NameIconTest, EveryKindNamesItsTable) {
    struct Case {
        double id;
        const char* name;
        Value quality;
        const char* display;
        int64_t kind;
        const char* icon;
    };
    // The display name is wrapped in 【】 for goods, materials, the three equipment kinds and runes,
    // while currency (11000002) and pet skills (87000002) show the plain name.
    const Case cases[] = {
        {11000002, "金币", 2, "金币", g_cfgType.res, "ui://y_goods/res_jinbi"},
        {12000027, "改名卡", 3, "【改名卡】", g_cfgType.goods, "ui://y_goods/goods_gaiming"},
        {22000001, "灵草", 2, "【灵草】", g_cfgType.cailiao, "ui://y_goods/cl_lingcao"},
        {61000001, "铁剑", 1, "【铁剑】", g_cfgType.equ, "ui://y_zhuangbei/equ_tiejian"},
        {62000001, "破军刀", 6, "【破军刀】", g_cfgType.equss, "ui://y_zhuangbei/equ_pojundao"},
        {63000101, "龙鳞剑", 7, "【龙鳞剑】", g_cfgType.equT, "ui://y_zhuangbei/equ_longlin1"},
        {81000003, "暴击符文", 2, "【暴击符文】", g_cfgType.mingwen, "ui://y_rune/rune_baoji"},
        {87000002, "守护", 2, "守护", g_cfgType.petSkill, "ui://z_petSkill/pskill_shouhu"},
    };
    for (const auto& c : cases) {
        const CfgItemInfo info = g_getNameConTrol->getAllMsg(c.id);
        EXPECT_EQ(info.name, c.name) << c.id;
        EXPECT_EQ(info.quality, c.quality) << c.id;
        EXPECT_EQ(info.displayName, c.display) << c.id;
        // The kind is wrapped in a Value because the field can also be nil, as the id 50000000
        // shows below.
        EXPECT_EQ(info.kind, Value(c.kind)) << c.id;
        EXPECT_EQ(info.icon, c.icon) << c.id;
        EXPECT_TRUE(info.row.isTable()) << c.id;
    }
    // Heroes, avatars, pets: only the kind; an id of no kind: nothing; a known kind whose row
    // is missing: only the kind.
    for (const auto& [id, kind] : std::vector<std::pair<double, Value>>{
             {90000001, g_cfgType.hero}, {1001, g_cfgType.touxiang}, {86000001, g_cfgType.pet},
             {50000000, Value()}, {12999999, g_cfgType.goods}}) {
        // The kind follows from the id alone: 12999999 still reports goods although it has no row
        // to supply a name or icon.
        const CfgItemInfo info = g_getNameConTrol->getAllMsg(id);
        EXPECT_EQ(info.kind, kind) << id;
        // The three conditions share one check, so a failure prints the id but not which of them
        // broke.
        EXPECT_TRUE(info.name.empty() && info.row.isNil() && info.icon.empty()) << id;
    }
    EXPECT_EQ(g_getNameConTrol->getAllMsgEqu(62000005).get("buwei"), Value(5));
    // This id has a goods row, as the table of cases shows, yet the equipment lookup must give nil
    // for it.
    EXPECT_TRUE(g_getNameConTrol->getAllMsgEqu(12000027).isNil());
    EXPECT_EQ(g_getNameConTrol->getGoodsName(12000030), Value("宠物精华"));
    // The shell's name hook and the tips' names come from here once it is loaded.
    EXPECT_EQ(shellHooks().getAllMsg(63000101).displayName, "【龙鳞剑】");
    EXPECT_EQ(uiItemNameQuality(11000001), (std::pair<std::string, int>{"钻石", 5}));
}

TEST_F(NameIconTest, AttributeTextsAndAppraisedNames) {
    using P = std::pair<std::string, std::string>;
    // Zero and positive amounts get a plus sign, while a negative one brings its own minus, so -3
    // must not read "+-3".
    EXPECT_EQ(g_getNameConTrol->getAttName(4, 12), (P{"攻击", "攻击+12"}));
    EXPECT_EQ(g_getNameConTrol->getAttName(4, -3), (P{"攻击", "攻击-3"}));
    EXPECT_EQ(g_getNameConTrol->getAttName(4, 0), (P{"攻击", "攻击+0"}));
    EXPECT_EQ(g_getNameConTrol->getAttName(8, 5), (P{"暴击", "暴击+5%"}));
    // Key 10004 is the percentage twin of attribute 4 (10000 + 4): it shares the name but its text
    // ends in a percent sign. Attribute 8 is shown in percent under its plain key.
    EXPECT_EQ(g_getNameConTrol->getAttName(10004, 2.5), (P{"攻击", "攻击+2.5%"}));
    // Without an amount the second text is a longer label, not the name with a number.
    EXPECT_EQ(g_getNameConTrol->getAttName(6), (P{"生命", "生命上限"}));

    using N = std::pair<std::string, int>;
    const Value plain = Value::object({{"cfgID", 63000101}, {"yanse", 7}});
    EXPECT_EQ(g_getNameConTrol->getZBName(plain), (N{"龙鳞剑", 24}));
    // A passed name replaces only the text; the number still comes from the record.
    EXPECT_EQ(g_getNameConTrol->getZBName(plain, std::string("别名")), (N{"别名", 24}));
    const Value appraised = Value::object({{"cfgID", 63000101}, {"yanse", 3}, {"jdValue", 14}});
    // The number is not the raw yanse: 3 gives 6 here and 7 gives 24 above.
    EXPECT_EQ(g_getNameConTrol->getZBName(appraised), (N{"共鸣·龙鳞剑", 6}));
}

TEST_F(NameIconTest, IconAddresses) {
    using I = iconConTrol;
    EXPECT_EQ(I::getRoleStarIcon(5), "ui://p_plist/Icon_StarLevel5");
    EXPECT_EQ(I::getRoleStarIcon(0), "ui://p_plist/Icon_StarLevel0");
    EXPECT_EQ(I::getBgIcon(3), "ui://p_plist/Dkuang3");
    // The argument has no effect on the address.
    EXPECT_EQ(I::getWenHaoIcon("anything"), I::getWenHaoIcon());
    EXPECT_EQ(I::getWenHaoIcon(), "ui://w_res/ui_newpet_sign");
    EXPECT_EQ(I::getBossIcon("b1"), "ui://z_BossAnima/b1");
    EXPECT_EQ(I::geLibaoIcon(), "ui://y_goods/libao");
    EXPECT_EQ(I::getRoleHead("h"), "ui://y_role/h");
    EXPECT_EQ(I::getPetIcon("p"), "ui://z_pet/p");
    EXPECT_EQ(I::getShenqiIcon("s"), "ui://z_shenqi/s");
    EXPECT_EQ(I::getTianfuIcon("t"), "ui://b_qinglianScene/t");
    EXPECT_EQ(I::getBossTextIcon("3"), "ui://p_plist/FrameEctypeBossChar3");
    // These two go through shellHooks rather than the class, so they also need the hooks to be
    // installed.
    EXPECT_EQ(shellHooks().getHeadIcon("kuang_2001"), "ui://y_headKuang/kuang_2001");
    EXPECT_EQ(shellHooks().getMainBtnIcon("btn"), "ui://a_mainSence/btn");
}
