/*
 * Fills a pooled list with one entry per hero and a detail panel for the selected hero. Opening
 * builds the list and then goes through the same selection method as a click on an entry, so both
 * paths end in the same drawing. The last two digits of a hero id are the artifact id, which keys
 * the config row and the player's record alike. The selected hero is held in heroID, and the
 * entries carry their hero id as data so that the highlight can be moved without a rebuild.
 */
#include "app/views/b_shenqi.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeParts.h"
#include "app/gData/tbMsg/shenqiMsg.h"
#include "app/init/Feature.h"
#include "app/views/B_playerSence.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

using namespace gnode;

namespace {
constexpr const char* kOpenColour = "#006600";

Value artifactRow(int64_t artifactId) { return getCfgMsg(Value("shenqi_D"), Value(artifactId)); }
// Falls back to an empty table, so callers can read fields without a check: with no store or no
// record, level and fragments both read as 0.
Value artifactRec(int64_t artifactId) {
    const Value r = g_shenqiMsg ? g_shenqiMsg->getshenqi(Value(artifactId)) : Value();
    return r.isTable() ? r : Value::table();
}
}  // namespace

namespace shenqiScreen {

// The result is settled before the tile is looked at, so a null tile turns the call into a plain
// query whether the hero has an artifact to show.
bool setSqItem(const ComponentPtr& tile, int64_t heroId, bool withName) {
    const int64_t id = heroId % 100;
    const Value row = artifactRow(id);
    if (!row.isTable() || (withName && txt(row.get("dname")).empty())) return false;
    if (!tile) return true;
    const Value rec = artifactRec(id);
    const double lev = rec.get("SqLev").asNumber(0);
    if (withName) setText(tile, "title", txt(row.get("dname")));
    if (auto icon = kid(tile, "icon")) icon->setIcon("ui://z_shenqi/" + txt(row.get("icon")));
    setText(tile, "textLev", Value(lev).toString());
    if (auto w = kid(tile, "spBar"))
        if (auto bar = w->asProgress()) {
            // At the top level there is no next row: the bar shows full.
            const Value need = getCfgMsg(Value("shenqilev_D"), Value(lev + 1)).get("getAllExp");
            const double spNums = rec.get("spNums").asNumber(0);
            // Without a next row the maximum is the fragment count, but at least 1. With 0
            // fragments the bar gets maximum 1 and value 1, which still draws full.
            bar->setMax(need.isNumber() ? need.asNumber() : std::max(spNums, 1.0));
            bar->setValue(need.isNumber() ? spNums : bar->max());
        }
    return true;
}

// With 2 per level and level 3 the x in the skill text becomes 6 and the note says 2%. At level 0
// the value is 0 and no colour is passed.
std::string awakeningText(int64_t artifactId, int awakening, int64_t level) {
    const Value row = artifactRow(artifactId);
    const std::string n = std::to_string(awakening);
    const double per = row.get("value" + n).asNumber(0);
    const Value value(per * static_cast<double>(level));
    const auto colour = level > 0 ? std::optional<std::string>(kOpenColour) : std::nullopt;
    return g_inalienContentByTbNumber(txt(row.get("skillDec" + n)), {"x"}, {value}, colour) + "(" +
           "每点提高:" + Value(per).toString() + "%" + ")";
}

}  // namespace shenqiScreen

void b_shenqi::openWnd(const std::vector<Value>& args) {
    // The hero order is fetched while the list is empty and then kept for later openings.
    if (heroList.empty()) heroList = heroScreen::orderedHeroes();
    heroID = !args.empty() && args[0].isNumber() ? args[0].asInt() : kStartHero;
    auto w = child("sqList");
    if (auto list = w ? w->asList() : nullptr) {
        list->removeChildrenToPool();
        for (int64_t id : heroList) {
            auto entry = list->addItemFromPool();
            auto c = entry ? entry->asCom() : nullptr;
            if (!c) continue;
            // touchHero compares this id to find the entry to highlight.
            c->setData(Value(id));
            drawEntry(c, id);
            // A pooled entry can still hold the click handler of an earlier use, so it is dropped
            // before the new one is set.
            c->clearClick();
            c->setClick(whileAlive([this, id](const WidgetPtr&) { touchHero(id); }));
        }
    }
    // Runs after the list is filled, because the highlight is set on the entries that exist by
    // then.
    touchHero(heroID);
}

void b_shenqi::drawEntry(const ComponentPtr& entry, int64_t id) {
    const bool has = artifactRow(id % 100).isTable();
    setPage(entry, "c2", has ? 1 : 0);
    if (!has) return;
    shenqiScreen::setSqItem(kidCom(entry, "sqItem"), id, false);
    setText(entry, "title", txt(artifactRow(id % 100).get("dname")));
    setText(entry, "titleRole", txt(artifactRow(id % 100).get("heroname")));
    setPage(entry, "c1", id == heroID ? 1 : 0);
}

void b_shenqi::touchHero(int64_t id) {
    heroID = id;
    if (auto w = child("sqList"))
        if (auto list = w->asList())
            for (const auto& c : list->children())
                if (auto e = c->asCom()) setPage(e, "c1", e->data().asInt(0) == id ? 1 : 0);
    auto dec = childCom("spDecPanle");
    if (!dec) return;
    const int64_t artifact = id % 100;
    const Value row = artifactRow(artifact);
    shenqiScreen::setSqItem(kidCom(dec, "sqItem"), id, false);
    setText(dec, "textName", txt(row.get("dname")));
    setText(dec, "textSqDec", txt(row.get("dnameDec")));
    setText(dec, "textRole", txt(row.get("heroname")));
    auto tfList = kidCom(dec, "tfList");
    for (int i = 1; i <= 2; ++i) {
        auto item = kidCom(tfList, "item" + std::to_string(i));
        if (!item) continue;
        // Without a store the level is 0, which gives "0/5" and the closed page.
        const int64_t lev = g_shenqiMsg ? g_shenqiMsg->mathTbTfLev(artifact, i) : 0;
        setText(item, "textLev", std::to_string(lev) + "/5");
        setText(item, "textDec", shenqiScreen::awakeningText(artifact, i, lev));
        setPage(item, "c1", lev > 0 ? 1 : 0);
    }
}

void registerShenqiScreen() { registerFeature("shenqiScreen").screen<b_shenqi>("app.views.b_shenqi"); }

PF_REGISTER_MODULE("app.views.b_shenqi", [] { registerShenqiScreen(); });
