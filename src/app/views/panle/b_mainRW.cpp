/*
 * Shows the main quest as a card, with its story told first where needed. b_mainRW::openWnd checks
 * its conditions and then either shows the card at once with a given status or opens b_story,
 * whose closing runs the callback that shows the card. The card and the story both read the
 * current quest from g_mainRWMsg; the id passed to openWnd serves for the checks alone.
 */
#include "app/views/panle/b_mainRW.h"

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/gAction.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/gData/tbMsg/legacyStores.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendLegacy.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/panle/popupParts.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

std::unique_ptr<b_mainRW> g_b_mainRW;
std::unique_ptr<b_story> g_b_story;

namespace {

using namespace shopView;
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;

constexpr double kCardX = 37, kCardY = 174;
constexpr int64_t kArtifactIdLimit = 100000;
// These values travel as the button's data and become the first argument of request_mainRW.
enum Request { kAccept = 2, kClaim = 10 };

std::optional<int64_t> currentQuest() { return g_mainRWMsg ? g_mainRWMsg->getMainRWMsgCfgID() : std::nullopt; }
// Without a quest store this reads 0, the same as a quest waiting to be accepted, so callers also
// check the quest id.
int64_t currentStatus() { return g_mainRWMsg ? g_mainRWMsg->getMainRWMsgStatus() : 0; }
Value questRow(int64_t id) { return getCfgMsg("mainRenwu_D", Value(id)); }

}  // namespace

void b_mainRW::openWnd(std::optional<int64_t> questId, std::optional<int64_t> excludedId,
                       std::optional<int64_t> requiredStatus, std::optional<int64_t> status) {
    // Without an id the card opens for a quest still to be accepted; any other status ends the
    // call.
    if (!questId) {
        if (currentStatus() != 0) return;
        questId = currentQuest();
    }
    if (!questId || *questId <= 0 || !questRow(*questId).isTable()) return;
    if (excludedId && *questId == *excludedId) return;
    if (requiredStatus && currentStatus() != *requiredStatus) return;
    // A given status skips the story and overrides the stored one on the card.
    if (status) {
        show(status);
        return;
    }
    if (!g_b_story) return;
    // The story is shown first; the card follows from its callback, when the player closes it.
    g_b_story->openWnd(*questId, [] {
        if (g_b_mainRW) g_b_mainRW->show(std::nullopt);
    });
}

void b_mainRW::show(std::optional<int64_t> status) {
    // closeWnd just hides the card, so the old one is removed here before a new one is built.
    popup::remove(panel_);
    panel_ = popup::makeFrom("a_mainSence", "ComponentZXPanle", kCardX, kCardY, G_tishiLocalZOrder + 15);
    if (!panel_) return;
    g_SetBtnOne(panel_, "colseBtn", Value(1), [](const WidgetPtr&, const Value&) {
        if (g_b_mainRW) g_b_mainRW->closeWnd();
    });
    setWnd(nullptr, status);
    if (auto t = panel_->getTransition("t0")) t->play();
}

// Fills the given panel, or the card itself when none is given, so another component with the same
// child names can show the quest too.
void b_mainRW::setWnd(std::shared_ptr<pf::ui::Component> panel, std::optional<int64_t> status) {
    if (!panel) panel = panel_;
    if (!panel) return;
    const auto id = currentQuest();
    const Value row = id ? questRow(*id) : Value();
    // No quest, no row or an empty name all lead to page 3, and the other fields are left as they
    // were.
    if (!row.isTable() || str(row.get("name")).empty()) {
        setPage(panel, "c1", 3);
        return;
    }
    setText(panel, "title", str(row.get("name")));
    setText(panel, "dec", str(row.get("dec")));
    setText(panel, "dec1", str(row.get("needDec")));
    setText(panel, "dec2", str(row.get("needDec2")));
    if (auto icon = panel->getChild("icon")) icon->setIcon(iconConTrol::getRoleIcon(str(row.get("icon"))));
    const int64_t s = status.value_or(currentStatus());
    setPage(panel, "c1", static_cast<int>(s));
    const int64_t quest = *id;
    // Status 0 sends kAccept and status 2 sends kClaim, with the quest id taken at drawing time.
    // Any other status clears the click, so that a panel being refilled doesn't keep the request
    // of an earlier status.
    if (s == 0 || s == 2)
        g_SetBtnOne(panel, "btn", Value(s == 0 ? kAccept : kClaim), [quest](const WidgetPtr&, const Value& t) {
            svSendLegacy::request_mainRW(t, Value(quest));
        });
    else if (auto btn = panel->getChild("btn"))
        btn->clearClick();

    const int64_t hero = num(row.get("openType"));
    const int64_t reward = num(row.get("reward"));
    // A hero takes precedence: when openType and reward are both set, the reward isn't drawn.
    if (hero > 0) {
        setPage(panel, "c2", 2);
        if (auto head = panel->getChild("heroHead"))
            head->setIcon(iconConTrol::getRoleIcon(str(getCfgMsg("role_D", Value(hero)).get("heroHead"))));
    } else if (reward > 0) {
        setPage(panel, "c2", 1);
        auto tile = panel->getChild("goodsItem");
        if (!tile) return;
        // The size of the id picks the table: 205 is read from shenqi_D and always shown as "x1",
        // while 100001 is an ordinary item shown with rewardNum.
        if (reward <= kArtifactIdLimit) {
            const Value art = getCfgMsg("shenqi_D", Value(reward));
            tile->setIcon(iconConTrol::getShenqiIcon(str(art.get("icon"))));
            tile->setText(str(art.get("dname")) + "x1");
        } else {
            const CfgItemInfo info = g_getNameConTrol ? g_getNameConTrol->getAllMsg(static_cast<double>(reward)) : CfgItemInfo{};
            tile->setIcon(info.icon);
            tile->setText(info.name + "x" + std::to_string(num(row.get("rewardNum"))));
        }
    }
}

void b_mainRW::closeWnd() {
    if (!panel_) return;
    panel_->setVisible(false);
    g_erroStr.clear();
}

void b_story::openWnd(int64_t, std::function<void()> callback) {
    // Must come before the new callback is stored: close runs the callback of a story still open,
    // and would otherwise run the new one too early.
    close();
    callback_ = std::move(callback);
    panel_ = popup::makeFrom("a_mainSence", "b_story", 0, 0, G_tishiLocalZOrder + 4);
    if (!panel_) return;
    const auto id = currentQuest();
    const Value row = id ? questRow(*id) : Value();
    if (auto dec = panel_->getChild("dec")) showTextActionFGUI(dec, str(row.get("dec")), 0.05);
    if (auto bg = panel_->getChild("touchBg")) {
        bg->setIcon("ui://y_bigBg/" + str(row.get("iconBg")));
        bg->setClick([](const WidgetPtr&) {
            if (g_b_story) g_b_story->close();
        });
    }
}

void b_story::close() {
    // A second close ends here, so the callback runs once per story.
    if (!panel_) return;
    popup::remove(panel_);
    if (g_WndMgr) g_WndMgr->showMainBtn();
    g_erroStr.clear();
    // The callback is moved out and the member cleared before the call, so a callback that opens
    // another story can store its own without having it wiped afterwards.
    auto cb = std::move(callback_);
    callback_ = nullptr;
    if (cb) cb();
}

namespace {
void registerMainQuestCard() { registerFeature("b_mainRW").panel(g_b_mainRW); }
void registerStoryScreen() { registerFeature("b_story").panel(g_b_story); }
}  // namespace

PF_REGISTER_MODULE("app.views.panle.b_mainRW", [] { registerMainQuestCard(); });
PF_REGISTER_MODULE("app.views.panle.b_story", [] { registerStoryScreen(); });
