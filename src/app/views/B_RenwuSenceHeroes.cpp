// The expedition screen's heroes: the two dispatch slots, the hero list with its picks and
// the stamina actions.
#include "app/common/cfgMsg.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/tanxianMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/B_RenwuSence.h"
#include "app/views/activityParts.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using activity::com;
using activity::setBar;
using activity::setPage;
using activity::setText;

// The goods id under which giveBean counts the beans held in the bag.
constexpr int64_t kBean = 12000215;
// This hero skips the not-obtained branch of drawHeroRow, so its row is drawn as owned even with
// no record or a negative status.
constexpr int64_t kStartHero = 90000001;
// The least stamina with which a hero can be picked: 24 is refused, 25 passes. The refusal tip
// spells out 25 in its text, so the two must change together.
constexpr double kMinStamina = 25;
// The hero status that puts a row's c4 on page 1.
constexpr int kAway = 10;


}  // namespace

// Decides which hero slot 1 or 2 shows and records it in heroTlBtn_, which stays empty when none
// is shown. A pick from g_tanxianMsg comes first, then the hero stored in the notice's txHero;
// reload mode skips both unless the notice's status is 1. With needNums 1 and no hero, slot 1 goes
// to page 2 of c1 and slot 2 to page 0.
void B_RenwuSence::setHeroTlBtn(int slot, bool reload) {
    const std::string n = std::to_string(slot);
    auto box = childCom("heroItem" + n);
    if (!box) return;
    const std::string s = slot == 1 ? "c4" : "c5";
    if (auto tap = box->getChild("heroItem")) tap->setClick(whileAlive([this](const WidgetPtr&) { showHeroList(); }));
    // Cleared before any return, so heroTlBtn() can't report a hero from the previous drawing.
    heroTlBtn_[slot - 1].reset();
    const Value notice = g_tanxianMsg ? g_tanxianMsg->getTanxianInfo(Value(curShowIndex_)) : Value();
    const int64_t needs = notice.get("needNums").asInt(0);
    auto show = [&](int64_t hero) {
        setBar(child("tlBar" + n), heroStamina(hero), 100);
        setPage(box, "c1", 1);
        if (g_gNodeConTrol) g_gNodeConTrol->setHeroHeadItem(com(box->getChild("heroItem")), hero);
        page(s, 1);
        heroTlBtn_[slot - 1] = hero;
    };
    // Leftover picks are passed over here, so a notice that isn't running opens with empty slots.
    if (reload && notice.get("status").asInt(0) != 1) {
        page(s, 0);
        setPage(box, "c1", slot <= needs ? 2 : 0);
        return;
    }
    // The pick is looked up before the slot number is compared with needNums, so a picked hero
    // shows even in a slot the notice doesn't need.
    const Value picked = g_tanxianMsg ? g_tanxianMsg->getTbSelectHeroMsgByIndex(slot) : Value();
    if (!picked.isNil()) {
        show(picked.asInt());
        return;
    }
    page(s, 0);
    if (slot > needs) {
        setPage(box, "c1", 0);
        return;
    }
    // The empty look is set first; show() then replaces it if the notice holds a hero for this
    // slot. txHero is indexed by the slot number itself, from 1.
    setPage(box, "c1", 2);
    const Value sent = notice.get("txHero").get(slot);
    if (!sent.isNil()) show(sent.asInt());
}

// Checks the bag and then the hero's stamina locally, so no request goes out without a bean or for
// a hero already at 100. Slot 0 means the call came from a list row and sends no callback.
void B_RenwuSence::giveBean(int64_t heroId, int slot) {
    const Value beans = g_bagMsg ? g_bagMsg->getGoodsTbMsg(Value(kBean)) : Value();
    if (beans.asNumber(0) <= 0) {
        uiTip("仙豆不足");
        return;
    }
    if (heroStamina(heroId) >= 100) {
        uiTip("英雄满体力");
        return;
    }
    ResponseTagFunc cb;
    // From a slot the answer redraws that slot; a row is redrawn by the answer itself.
    if (slot > 0)
        cb = whileAlive([this, slot](const std::vector<Value>&) {
            if (held()) setHeroTlBtn(slot, false);
        });
    if (g_svSendMsgControl) g_svSendMsgControl->request_tanxianMsg(Value(6), Value(heroId), {}, cb);
}

void B_RenwuSence::restoreAll() {
    // The cost is captured by value, so the amount named in the question is the amount checked on
    // confirmation. The callback captures nothing of the screen.
    const double cost = static_cast<double>(tbGameConst.reloadTxHeroTLZs);
    uiAskDialog("是否花费" + Value(cost).toString() + "元宝恢复全部英雄体力", [cost] {
        if (g_baseConTrol && g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(cost)) &&
            g_svSendMsgControl)
            g_svSendMsgControl->request_tanxianMsg(Value(5));
    });
}

// Works as a toggle: a visible list is hidden and nothing else happens. The panel is built on the
// first call and kept in heroList_, so later calls just refresh its rows and replay the opening
// transition.
void B_RenwuSence::showHeroList() {
    if (heroList_ && heroList_->visible()) {
        heroList_->setVisible(false);
        return;
    }
    auto list = heroList_ ? heroList_->getChildAs<pf::ui::List>("heroList") : nullptr;
    if (!heroList_) {
        auto made = pf::ui::UIRoot::createObject("b_renwuSence", "heroListPanle");
        heroList_ = com(made);
        if (!heroList_) return;
        heroList_->setName("heroListPanle");
        // Below the board, over the detail panel.
        heroList_->setPosition(0, 340);
        rootLayout->addChild(heroList_);
        // Both buttons close the list, but closeBtnD also redraws the two dispatch slots so that
        // they take up the picks.
        g_SetBtnOne(heroList_, "closeBtn", Value(7), bound([this] { hideHeroList(false); }));
        g_SetBtnOne(heroList_, "closeBtnD", Value(7), bound([this] { hideHeroList(true); }));
        list = heroList_->getChildAs<pf::ui::List>("heroList");
        if (list) {
            list->setVirtual();
            list->setItemRenderer(whileAlive([this](int i, const WidgetPtr& row) {
                if (i >= 0 && static_cast<size_t>(i) < heroMsgList_.size())
                    drawHeroRow(com(row), heroMsgList_[i]);
            }));
            list->setNumItems(static_cast<int>(heroMsgList_.size()));
        }
    } else if (list) {
        // drawHeroRow reads the notice shown, the picks and the stamina, all of which may have
        // changed since the list was last open.
        list->refreshVirtualList();
    }
    page("c3", 1);
    heroList_->setVisible(true);
    if (auto t = heroList_->getTransition("t0")) t->play();
}

// The panel disappears when transition t1 ends, or at once if there is no such transition; c3 goes
// back to 0 without waiting. The slots are redrawn in that same final step.
void B_RenwuSence::hideHeroList(bool redrawSlots) {
    if (!heroList_) return;
    // The pending callback holds the panel weakly, so a running transition doesn't keep it alive.
    std::weak_ptr<pf::ui::Component> weak = heroList_;
    auto done = whileAlive([this, weak, redrawSlots] {
        if (auto p = weak.lock()) p->setVisible(false);
        if (redrawSlots) {
            setHeroTlBtn(1, false);
            setHeroTlBtn(2, false);
        }
    });
    if (auto t = heroList_->getTransition("t1"))
        t->play(done);
    else
        done();
    page("c3", 0);
}

// Finds the row by the hero id drawHeroRow stored as its data. The list is virtual, so a hero
// scrolled out of view may have no row; it gets current values when its row is next rendered.
void B_RenwuSence::setListItemOne(int64_t heroId) {
    auto list = heroList_ ? heroList_->getChildAs<pf::ui::List>("heroList") : nullptr;
    if (!list) return;
    for (int i = 0; i < list->numChildren(); ++i) {
        auto row = com(list->getChildAt(i));
        if (row && row->data().asInt(0) == heroId) drawHeroRow(row, heroId);
    }
}

// Each drawing binds the row's taps afresh, so only the latest drawing's actions run.
void B_RenwuSence::drawHeroRow(const ComponentPtr& row, int64_t heroId) {
    // A row ends in one of three forms: locked by map progress, not obtained, or owned. The first
    // two return early, so whatever they share must be set above them.
    if (!row) return;
    row->setData(Value(heroId));
    const Value cfg = getCfgMsg("role_D", Value(heroId));
    const Value hero = g_heroMsg ? g_heroMsg->getheroInfoTbMsg(Value(heroId)) : Value();
    auto icons = com(row->getChild("iconPanle"));
    setPage(row, "c3", static_cast<int>(cfg.get("mainAtt").asInt(1) - 1));
    if (auto zz = row->getChild("textZZ"))
        zz->setText(getCfgMsg("roleType_D", cfg.get("zuanzhi1")).get("name2").asString() + "|" +
                    getCfgMsg("roleType_D", cfg.get("zuanzhi2")).get("name2").asString());
    if (auto icon = icons ? icons->getChild("icon") : nullptr) {
        icon->setIcon(iconConTrol::getRoleIcon(cfg.get("icon").asString()));
        const double scale = cfg.get("nScale").asNumber(1);
        icon->setScale(scale);
        // A missing offset leaves the icon at its present coordinate.
        icon->setPosition(cfg.get("offx").asNumber(icon->x()), cfg.get("offy").asNumber(icon->y()));
    }
    setPage(row, "c4", 0);
    auto state = row->getChild("textState");
    // Rows are reused for different heroes, so the old handlers are replaced before the early
    // returns; otherwise a locked row could run the previous hero's actions.
    row->setClick([] {});
    for (const char* b : {"btn", "btnXd2", "selectBtn"})
        if (auto w = row->getChild(b)) w->setClick([] {});
    const double maxMap =
        g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.maxMap)).asNumber(1) : 1;
    const Value openLev = cfg.get("openLev");
    // With openLev 30 a hero is locked at maxMap 29 and open at 30. A missing openLev counts as 0.
    if (maxMap < openLev.asNumber(0)) {
        setPage(row, "c1", 2);
        setPage(icons, "c1", 2);
        const std::string tip = "需要进度达到第" + openLev.toString() + "个副本";
        row->setClick([tip] { uiTip(tip); });
        return;
    }
    const Value status = hero.get("status");
    if ((status.isNil() || status.asNumber() < 0) && heroId != kStartHero) {
        if (auto res = row->getChild("resItem")) res->setText(cfg.get("costYB").toString());
        setPage(row, "c1", 1);
        setPage(icons, "c1", 1);
        setPage(row, "c2", 2);
        if (state) state->setText("未获得");
        g_SetBtnOne(row, "btn", Value(1), [](const WidgetPtr&, const Value&) { uiTip("英雄未获得"); });
        return;
    }
    setPage(row, "c1", 0);
    setPage(icons, "c1", 0);
    g_SetBtnOne(row, "btnXd2", Value(1), bound([this, heroId] { giveBean(heroId, 0); }));
    const Value worn = hero.get("tbEquInfo");
    for (int64_t i = 1; i <= 6; ++i) {
        const Value id = worn.get(i);
        const Value rec = g_zbMsg && id.asNumber(0) > 0 ? g_zbMsg->getEuqTbMsg(id) : Value();
        // Shows the yanse value of the piece worn in each place, or 0 when the id isn't positive
        // or has no record.
        if (auto t = row->getChild("textEqu" + std::to_string(i)))
            t->setText(rec.isTable() ? rec.get("yanse").toString() : "0");
    }
    if (auto star = row->getChild("iconStar")) {
        const double lev = g_heroMsg ? g_heroMsg->getAttValue(heroId, G_heroAttMsg.starLev) : 0;
        star->setIcon(iconConTrol::getRoleStarIcon(svLevel(lev, "starLev").value_or(0)));
    }
    setBar(row->getChild("tlBar1"), heroStamina(heroId), 100);
    setPage(row, "c2", 0);
    if (status.asInt(0) == kAway) setPage(row, "c4", 1);
    if (state) state->setText("");
    // Being pickable is decided last, so page 2 of c4 replaces the page 1 just set for status 10.
    // Heroes the notice doesn't accept keep an empty click on selectBtn.
    if (!g_tanxianMsg || !g_tanxianMsg->isRightHero(Value(curShowIndex_), heroId)) return;
    if (state) state->setText("选择");
    setPage(row, "c4", 2);
    auto select = row->getChild("selectBtn");
    if (!select) return;
    select->setText(g_tanxianMsg->getTbSelectHeroMsg(heroId).isNil() ? "0" : "1");
    // The check box takes the pick, so the row's own buttons never pick by the way.
    pf::ui::WidgetRef weakSelect = select;
    // The pick is read again at each tap, so the box follows the shared state and not the state at
    // drawing time. Stamina is tested just when adding, which lets a tired hero be unpicked. The
    // weak reference avoids a cycle, since the button owns this handler.
    select->setClick(whileAlive([heroId, weakSelect](const WidgetPtr&) {
        auto sel = weakSelect.lock();
        if (!g_tanxianMsg) return;
        if (!g_tanxianMsg->getTbSelectHeroMsg(heroId).isNil()) {
            g_tanxianMsg->setTbSelectHeroMsg(heroId, false);
            if (sel) sel->setText("0");
            return;
        }
        if (heroStamina(heroId) < kMinStamina) {
            uiTip("英雄体力不足，需要25点体力");
            return;
        }
        g_tanxianMsg->setTbSelectHeroMsg(heroId, true);
        if (sel) sel->setText("1");
    }));
}
