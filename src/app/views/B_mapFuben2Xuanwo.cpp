/*
 * Draws the event choice of the run's current group and passes the player's pick to the server.
 * The port handlers registered at the bottom share one state object: initXuanwoAll places the
 * entry item on the field and draws, while reloadXuanwoAll draws again and closes the overlay. Run
 * data is read afresh from g_fubenMsg on each draw, and drawing binds the clicks that lead to
 * showDetail, open and the request. showMovieClip takes a separate path that plays a clip and then
 * shows B_mijing.
 */
#include "app/views/B_mapFuben2Xuanwo.h"

#include <memory>
#include <string>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/B_mapFuben2.h"
#include "app/views/fubenViewUtil.h"
#include "platform/ui/UI.h"

namespace {

using namespace fubenView;
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;

constexpr int kPositions = 5;
constexpr double kClipScale = 4;

Value run() { return g_fubenMsg ? g_fubenMsg->getfubenTbMsg() : Value::table(); }

// Yields nil unless the run has a path table with a table under this id, so callers can test
// isTable() for a missing run, path or event alike.
Value eventOf(int64_t id) {
    const Value path = run().get(Value("path"));
    const Value e = path.isTable() ? path.get(Value(id)) : Value();
    return e.isTable() ? e : Value();
}
Value rowOf(const Value& event) {
    // The sign of cfgID is dropped before the lookup, so an event with cfgID -7 reads row 7, just
    // as one with 7 does.
    return getCfgMsg(Value("mapShiJian_D"), Value(std::llabs(num(event.get(Value("cfgID"))))));
}
Value titleOf(int64_t id) {
    return getCfgMsg(Value("mapShiJian_D"), Value(g_fubenMsg ? g_fubenMsg->getfubenTbDec(id) : 0));
}
void text(const WidgetPtr& parent, const std::string& name, const std::string& t) {
    if (auto w = sub(parent, name)) w->setText(t);
}

// The port handlers hold one instance through a shared_ptr, which keeps it alive. It refers to the
// screen without owning it, and selected remembers the marked item so that select can unmark it.
struct Xuanwo {
    B_mapFuben2& screen;
    WidgetPtr selected;

    explicit Xuanwo(B_mapFuben2& s) : screen(s) {}

    WidgetPtr panel() const { return screen.child("xuanwoPanle"); }
    WidgetPtr item(int position) const { return sub(sub(panel(), "shijianItems"), "item" + std::to_string(position)); }
    // Groups count from 1 while openXuanwo counts from 0. With openXuanwo at 2 the group is 3, and
    // draw then looks at ids 31 to 35.
    int64_t group() const { return num(run().get(Value("openXuanwo"))) + 1; }

    void place() {
        auto field = screen.fieldPage();
        // The entry item is created once and kept on the screen, so later calls skip the creation
        // and its click listener and only move, show and retitle it.
        if (!screen.xuanwoItem) {
            screen.xuanwoItem = pf::ui::UIRoot::createObject("b_batSence", "ComponentCxLukou");
            if (!screen.xuanwoItem || !field) return;
            screen.xuanwoItem->setName("xuanwo");
            field->addChild(screen.xuanwoItem);
            screen.xuanwoItem->addClickListener(screen.whileAlive([this](const WidgetPtr&) { screen.page("c5", 2); }));
        }
        if (const auto spot = screen.takeSpawnSpot()) screen.xuanwoItem->setPosition(spot->first, spot->second);
        screen.xuanwoItem->setVisible(true);
        text(screen.xuanwoItem, "title", "");
    }

    void select(const WidgetPtr& w) {
        // The previous mark is cleared before the new one is set, so choosing the same item twice
        // still leaves it marked.
        if (selected) setPage(selected, "c1", 0);
        selected = w;
        setPage(w, "c1", 1);
    }

    void draw() {
        const int64_t g = group();
        int shown = 0;
        for (int p = 1; p <= kPositions; ++p) {
            auto w = item(p);
            if (!w) continue;
            // The id joins group and position: group 3, position 2 gives 32. A position without an
            // event is hidden and not counted in shown.
            const int64_t id = 10 * g + p;
            const Value e = eventOf(id);
            w->setVisible(e.isTable());
            if (!e.isTable()) continue;
            ++shown;
            const Value row = rowOf(e);
            text(w, "fubenName", str(titleOf(id).get(Value("name2"))));
            text(w, "luIcon1", str(row.get(Value("icon2"))));
            if (auto icon = sub(w, "lukouIcon")) icon->setIcon(iconConTrol::getFubenShijianIcon(str(row.get(Value("icon")))));
            text(w, "TextlukouNamt", str(row.get(Value("name"))));
            // draw runs again on each reload with the same widgets, so the old listener, bound to
            // an earlier id, has to go before the new one is added.
            w->clearClick();
            // The item's own listener holds it weakly: a strong hold would keep it alive.
            std::weak_ptr<pf::ui::Widget> weak = w;
            w->addClickListener(screen.whileAlive([this, id, weak](const WidgetPtr&) {
                showDetail(id);
                if (auto self = weak.lock()) select(self);
            }));
        }
        // The first position decides whether the group counts as present. If it has an event, its
        // details are filled in without opening the overlay; otherwise the field item is hidden
        // and the overlay closed.
        if (eventOf(10 * g + 1).isTable()) {
            showDetail(10 * g + 1, false);
            select(item(1));
        } else {
            if (screen.xuanwoItem) screen.xuanwoItem->setVisible(false);
            screen.page("c5", 0);
        }
        screen.page("c11", shown > 3 ? 1 : 0);
    }

    void showDetail(int64_t id, bool openPage = true) {
        if (id <= 0) return;
        if (openPage) screen.page("c5", 2);
        const Value row = rowOf(eventOf(id));
        auto p = panel();
        if (auto icon = sub(p, "lukouIcon")) icon->setIcon(iconConTrol::getFubenShijianIcon(str(row.get(Value("icon")))));
        text(p, "TextlukouNamt", str(row.get(Value("name"))));
        text(p, "luIcon1", str(row.get(Value("icon2"))));
        const int64_t rowId = std::llabs(num(eventOf(id).get(Value("cfgID"))));
        // Only table rows 1 to 9 pass true here; the sign is dropped first, so cfgID -4 counts as
        // 4.
        screen.reloadBatHeroPanle(rowId >= 1 && rowId <= 9);
        screen.page("c1", 0);
        text(p, "btnLuk1", "我们走这边看看");
        const Value title = titleOf(id);
        text(p, "TextlukouDec", str(title.get(Value("dec"))));
        text(p, "TextlukouName", str(title.get(Value("name2"))));
        if (auto c = p ? p->asCom() : nullptr; c && c->getChild("btnLuk1"))
            g_SetBtnOne(c, "btnLuk1", Value(1), [this, id](const WidgetPtr&, const Value&) { open(id); });
    }

    void open(int64_t id) {
        const Value kills = run().get(Value("killEnemy"));
        // Essence is the number of killEnemy entries less the groups already opened. Three kills
        // and two openings leave 1, which is enough; three and three leave 0, which shows page 1
        // of c8 and sends nothing. A missing kill table counts as 0.
        const int64_t essence = (kills.isTable() ? kills.len() : 0) - num(run().get(Value("openXuanwo")));
        if (essence <= 0) {
            screen.page("c8", 1);
            return;
        }
        if (g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(3002), Value(screen.mapCfgID), Value(id));
    }

    void collapse() {
        auto root = screen.rootLayout;
        auto clip = pf::ui::UIRoot::createObject("b_batSence", "MovieClip5");
        if (!root || !clip) {
            if (g_WndMgr) g_WndMgr->showWnd("B_mijing");
            return;
        }
        clip->setScale(kClipScale);
        clip->setPosition(47, 193);
        root->addChild(clip);
        auto mc = std::dynamic_pointer_cast<pf::ui::MovieClip>(sub(clip, "clip"));
        std::weak_ptr<pf::ui::Widget> weak = clip;
        // The callback holds the clip weakly, so it can't keep the clip alive, and B_mijing is
        // shown even if the clip has gone by then. Without an inner movie clip it runs at once, so
        // the hand-over doesn't depend on the animation.
        auto done = [weak] {
            if (auto c = weak.lock()) c->dispose();
            if (g_WndMgr) g_WndMgr->showWnd("B_mijing");
        };
        if (mc)
            mc->setPlaySettings(0, -1, 1, -1, done);
        else
            done();
    }
};

}  // namespace

void attachMapFuben2Xuanwo(B_mapFuben2& screen) {
    auto state = std::make_shared<Xuanwo>(screen);
    auto& port = ports::B_mapFuben2;
    screen.on(port.initXuanwoAll, [state] {
        state->place();
        state->draw();
    });
    screen.on(port.reloadXuanwoAll, [state, &screen] {
        state->draw();
        // Closing comes after draw, so the overlay ends up closed whichever branch draw took.
        screen.page("c5", 0);
    });
    screen.on(port.showMovieClip, [state] { state->collapse(); });
    if (auto p = screen.childCom("xuanwoPanle"))
        if (p->getChild("btnClose"))
            g_SetBtnOne(p, "btnClose", Value(1), [&screen](const WidgetPtr&, const Value&) { screen.page("c5", 0); });
}
