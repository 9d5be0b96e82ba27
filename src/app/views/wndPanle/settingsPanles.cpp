/*
 * Fills three side panels from account data each time they open, and wires the switches of the
 * settings panel. The bond and statistics panels only copy values into named child texts. The
 * settings panel mixes three kinds of state: music goes through g_gameMusic, two switches live in
 * the local settings store, and the salvage switches mirror integer lists that are changed by a
 * request to the server. Click handlers hold the view weakly and look it up again when they run.
 * The panels make themselves known by name during static initialisation.
 */
#include "app/views/wndPanle/settingsPanles.h"

#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/gameMusic.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc_android.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/countMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/gData/tbMsg/viplevMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "app/views/wndPanle/panleCommon.h"
#include "config/Config.h"
#include "platform/audio/Audio.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"

using namespace shopView;

// ---------------------------------------------------------------------------------------
// Bonds

void ComponentQB::openWnd(const std::vector<Value>& args) {
    // Without an argument or without the pet store the record is an empty Value, and the lookups
    // below run on that instead of stopping.
    const Value pet = g_petMsg && !args.empty() ? g_petMsg->getPetTbMsg(args[0]) : Value();
    cfgID = num(pet.get("cfgID"));
    const Value row = getCfgMsg("pet_D", Value(cfgID));
    // The same numbered names serve the config row and the view, so bond 2 goes from field qbName2
    // to child qbName2.
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        setText(rootLayout, "qbName" + n, str(row.get("qbName" + n)));
        setText(rootLayout, "qbDec" + n, str(row.get("qbDec" + n)));
    }
}

void ComponentQB::closeWnd() { wndPanle::setHostPage(*this, "c2", 0); }

// ---------------------------------------------------------------------------------------
// Play statistics

void ComponentRoleInfo::openWnd(const std::vector<Value>&) {
    const auto& g = g_GameDataMgr;
    // A login count that is not above 0 is shown as day 1; a larger one is cut to a whole number,
    // so 3 reads 3 days.
    const double login = other(otherDBMsgID.loginDate);
    // The counter comes back as text, and "0" stands in while no count store exists.
    auto count = [](int64_t id) { return g_countMsg ? g_countMsg->getTbCount(id) : std::string("0"); };
    const struct {
        const char* child;
        std::string text;
    } lines[] = {
        {"textName", "名字：" + str(g.nickname)},
        {"textID", "游戏ID：" + str(g.userid)},
        {"textCreateTime", "创建时间：" + g_getTimeDate(g.create_time.toNumber().value_or(0))},
        {"textLogin", "登录游戏：" + std::to_string(login > 0 ? static_cast<int64_t>(login) : 1) + "天"},
        {"textGametime", "游戏时间：" + getStrTimeByS(other(otherDBMsgID.onlineTime))},
        {"textSkillEnemy", "击杀数量：" + count(TBCountKEY.killNum)},
        {"textPet", "抓到宠物：" + count(TBCountKEY.petNum)},
        {"textEqu", "拾到装备：" + count(TBCountKEY.euqNum)},
        {"textCoin", "累计金币：" + count(TBCountKEY.CoinNum)},
        {"textCwDS", "宠物打书：" + count(TBCountKEY.CwDS)},
        {"textcwTl", "宠物提炼：" + count(TBCountKEY.cwTl)},
        {"textads", "播放广告：" + count(TBCountKEY.ads)},
    };
    // The child names are the link to the view, so renaming a text there needs the same change in
    // the table above.
    for (const auto& l : lines) setText(rootLayout, l.child, l.text);
}

// ---------------------------------------------------------------------------------------
// Settings

int64_t ComponentSet::dropCoin() { return pf::settings().getInt("dropCoin", 0); }
// bindToggle announces page 0 as on, so the default 1 means battle talk stays off until the player
// switches it.
int64_t ComponentSet::batTalk() { return pf::settings().getInt("batTalk", 1); }

// The list is fetched anew on each call, so callers see the account's current state; a missing
// store or a list that is not a table gives 0.
int64_t ComponentSet::listEntry(int64_t listKey, int64_t i) {
    const Value list = g_baseMsg ? g_baseMsg->getTbInteger(Value(listKey)) : Value();
    return list.isTable() ? num(list.get(i)) : 0;
}

namespace {

// A two-page switch stored under a settings key: the next page is stored and told.
void bindToggle(const std::shared_ptr<pf::ui::Component>& root, const std::string& button,
                const std::string& controller, const std::string& key) {
    // The handler sits on a button inside root, so a strong reference here would let the view keep
    // itself alive.
    std::weak_ptr<pf::ui::Component> weak = root;
    g_SetBtnOne(root, button, Value(), [weak, controller, key](const auto&, const Value&) {
        auto root = weak.lock();
        if (!root) return;
        auto c = root->getController(controller);
        // The next page is reckoned from the controller, not from the store: 0 gives 1 and 1 gives
        // 0. A missing controller counts as page 0.
        const int next = ((c ? c->selectedIndex() : 0) + 1) % 2;
        if (c) c->setSelectedIndex(next);
        pf::settings().setInt(key, next);
        uiTip(next == 0 ? "开启" : "关闭");
    });
}

// Salvage switches: the buttons prefix + 1..count show the list's entries; a click sends
// the entry's next state to the server, which owns the list.
void bindSalvage(const std::shared_ptr<pf::ui::Component>& root, const std::string& prefix, int64_t count,
                 int64_t listKey, int64_t code) {
    // Buttons and list entries both count from 1: "checkBtn" with i = 3 gives checkBtn3 and entry
    // 3.
    for (int64_t i = 1; i <= count; ++i) {
        const std::string name = prefix + std::to_string(i);
        setText(root, name, std::to_string(ComponentSet::listEntry(listKey, i)));
        std::weak_ptr<pf::ui::Component> weak = root;
        g_SetBtnOne(root, name, Value(i), [weak, name, listKey, code](const auto&, const Value& tag) {
            auto root = weak.lock();
            if (!root) return;
            const int64_t n = num(tag);
            // The state is read from the account's list at the click, not from the button's text.
            // Entry 1 sends 0 and entry 0 sends 1; the list itself is not written here, the text
            // merely runs ahead of it.
            const int64_t next = (ComponentSet::listEntry(listKey, n) + 1) % 2;
            setText(root, name, std::to_string(next));
            if (g_svSendMsgControl) g_svSendMsgControl->request_msgString(Value(code), Value(), Value(n), Value(next));
        });
    }
}

}  // namespace

void ComponentSet::openWnd(const std::vector<Value>&) {
    auto root = rootLayout;
    if (!root) return;
    auto bar = std::dynamic_pointer_cast<pf::ui::Slider>(root->getChild("musicbar1"));
    // Opening again over the same view finds the same slider and skips the binding; a rebuilt view
    // has a new slider, which needs its own listener.
    if (bar && volumeBar_.lock() != bar) {
        volumeBar_ = bar;
        bar->onChanged([](pf::ui::Slider& s) {
            // The Java call takes the whole slider figure while the audio class takes a fraction:
            // 37.8 becomes 37 on Android and 0.37 elsewhere.
            const double volume = std::floor(s.value());
            if (g_Cfg.isAndroid())
                callJavaMusicVolume(volume);
            else
                pf::Audio::instance().setMusicVolume(volume / 100);
        });
    }
    // Without a music object the switch shows on. Page 1 of c1 is on and page 0 is off, the
    // reverse of the two stored switches below.
    const bool music = g_gameMusic ? g_gameMusic->getBCanPlayMusic() : true;
    setPage(root, "c1", music ? 1 : 0);
    std::weak_ptr<pf::ui::Component> weak = root;
    g_SetBtnOne(root, "checkBtnMusicClose", Value(), [weak](const auto&, const Value&) {
        if (g_gameMusic) g_gameMusic->setBCanPlayMusic(false);
        setPage(weak.lock(), "c1", 0);
    });
    g_SetBtnOne(root, "checkBtnMusicOpen", Value(), [weak](const auto&, const Value&) {
        if (g_gameMusic) g_gameMusic->setBCanPlayMusic(true);
        setPage(weak.lock(), "c1", 1);
    });
    // The stored value is itself the page index. It has to be on the controller before a click,
    // because the toggle counts on from the shown page; with 1 stored but page 0 shown, the first
    // click would store 1 again.
    setPage(root, "c3", static_cast<int>(dropCoin()));
    bindToggle(root, "checkBtnClose1", "c3", "dropCoin");
    setPage(root, "c4", static_cast<int>(batTalk()));
    bindToggle(root, "checkBtnClose2", "c4", "batTalk");
    // c5 is only moved to page 1 here; when the VIP value is 0 the page stays as the view has it.
    if (g_viplevMsg && g_viplevMsg->getVipValue(14) > 0) setPage(root, "c5", 1);
    // Equipment has six switches sent under request code 206, pets have seven under 207; the
    // counts must match the numbered buttons in the view.
    bindSalvage(root, "checkBtn", 6, tbIntegerKEy.equFj, 206);
    bindSalvage(root, "checkPetBtn", 7, tbIntegerKEy.cwFj, 207);
}

namespace {
// The constants exist for the call that initialises them, and the string is the name the panel is
// registered under.
const bool kQB = wndPanle::registerPanle<ComponentQB>("ComponentQB");
const bool kRoleInfo = wndPanle::registerPanle<ComponentRoleInfo>("ComponentRoleInfo");
const bool kSet = wndPanle::registerPanle<ComponentSet>("ComponentSet");
}  // namespace
