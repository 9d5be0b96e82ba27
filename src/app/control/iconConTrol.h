// The icon address builders g_iconConTrol: "ui://" + package + "/" + item name. They only
// form the text; the screen that shows the picture loads the package.
#pragma once

#include <memory>
#include <string>

// The builders are static and keep no state, so they work without an instance. kindTable stores
// several of them as plain function pointers, so those must keep taking one const std::string& and
// returning std::string.
class iconConTrol {
  public:
    // Gives the same address as the two builders below it; the item name passed in decides which
    // picture is meant.
    static std::string getRoleHead(const std::string& n) { return "ui://y_role/" + n; }
    static std::string getRoleHeady(const std::string& n) { return "ui://y_role/" + n; }
    static std::string getRoleIcon(const std::string& n) { return "ui://y_role/" + n; }
    static std::string getRoleStarIcon(int64_t starLev) {
        return "ui://p_plist/Icon_StarLevel" + std::to_string(starLev);
    }
    static std::string getRoleSkillIcon(const std::string& n) { return "ui://y_skill/" + n; }
    // Used by kindTable for the three equipment kinds, which therefore share one package.
    static std::string getEuqIcon(const std::string& n) { return "ui://y_zhuangbei/" + n; }
    static std::string getGoodsIcon(const std::string& n) { return "ui://y_goods/" + n; }
    static std::string getRuneIcon(const std::string& n) { return "ui://y_rune/" + n; }
    static std::string getPetIcon(const std::string& n) { return "ui://z_pet/" + n; }
    static std::string getPetSkillIcon(const std::string& n) { return "ui://z_petSkill/" + n; }
    static std::string getBgIcon(int64_t quality) {
        return "ui://p_plist/Dkuang" + std::to_string(quality);
    }
    // Reached by the window shell through a hook set in installHeroRuleLinks, as is
    // getMainBtnIcon.
    static std::string getHeadIcon(const std::string& n) { return "ui://y_headKuang/" + n; }
    // Whatever is passed, the question-mark picture.
    static std::string getWenHaoIcon(const std::string& = {}) {
        return "ui://w_res/ui_newpet_sign";
    }
    // Equals getGoodsIcon("libao"), so the picture has to stay in the goods package.
    static std::string geLibaoIcon() { return "ui://y_goods/libao"; }
    static std::string getEnemyIcon(const std::string& n) { return "ui://z_EnemyAnima/" + n; }
    static std::string getBossIcon(const std::string& n) { return "ui://z_BossAnima/" + n; }
    static std::string getBossTextIcon(const std::string& n) {
        return "ui://p_plist/FrameEctypeBossChar" + n;
    }
    // Shares the b_batSence package with getBgMapIcon and getMinjingIcon, so item names must be
    // distinct across the three uses.
    static std::string getFubenShijianIcon(const std::string& n) {
        return "ui://b_batSence/" + n;
    }
    static std::string getBgMapIcon(const std::string& n) { return "ui://b_batSence/" + n; }
    static std::string getMinjingIcon(const std::string& n) { return "ui://b_batSence/" + n; }
    // Reads b_batSenceOld, a different package from the b_batSence of the builders above.
    static std::string getBufIcon(const std::string& n) { return "ui://b_batSenceOld/" + n; }
    static std::string getMainBtnIcon(const std::string& n) { return "ui://a_mainSence/" + n; }
    static std::string getTianfuIcon(const std::string& n) {
        return "ui://b_qinglianScene/" + n;
    }
    static std::string getFudiIcon(const std::string& n) { return "ui://b_fudiSence/" + n; }
    static std::string getFarmIcon(const std::string& n) { return "ui://b_farmSence/" + n; }
    static std::string getShenqiIcon(const std::string& n) { return "ui://z_shenqi/" + n; }
    static std::string getIconPng3(const std::string& n) { return "ui://y_newPng3/" + n; }
    // The item picker's marks: a main attribute's grade, a socket by its inscription's
    // quality (0 empty), a pet's icon and background by its quality.
    static std::string getABCDIcon(int64_t grade) { return "ui://p_plist/ABCD" + std::to_string(grade); }
    static std::string getFWYanseIcon(int64_t quality) {
        return "ui://p_plist/FWYanse" + std::to_string(quality);
    }
    static std::string getPetYanseIcon(int64_t quality) { return "ui://z_pet/yanse" + std::to_string(quality); }
    static std::string getPetYanseBgIcon(int64_t quality) { return "ui://z_pet/bg" + std::to_string(quality); }
};

extern std::unique_ptr<iconConTrol> g_iconConTrol;
