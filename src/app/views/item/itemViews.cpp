/*
 * Runs the hero-shard, defeat, victory and boss-reward windows. Each fills its layout from
 * configuration rows and from the source objects defined below, which are checked before use
 * because they may be null. The shard window shows one hero and reopens itself for the rest of its
 * queue when closed. The victory window draws the heroes first, requests the drops, and completes
 * itself in onMapInfo when the answer comes. The boss window sends its claim once, whether by
 * button, ad or closing.
 */
#include "app/views/item/itemViews.h"

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_gChinaStr.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/taskConTrol.h"
#include "app/control/uiLink.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendLegacy.h"
#include "app/views/shopViewParts.h"
#include "platform/engine/Director.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

std::unique_ptr<battleControlSource> g_battleControlFactory;
std::unique_ptr<heroGradeSource> g_heroGradeMsg;
std::unique_ptr<curMapSource> g_mapMsg;
std::unique_ptr<battleWinSource> g_battleWinMsg;
// Place of the latest victory screen; it keeps its value after that window closes.
int64_t g_WinmapCfgID = 0;

namespace {

using namespace shopView;
constexpr int64_t kFloorIds = 100000;
constexpr int64_t kFloorType4 = 4;
constexpr double kBarTween = 1.5;

std::shared_ptr<pf::ui::ProgressBar> bar(const std::shared_ptr<pf::ui::Component>& root) {
    return std::dynamic_pointer_cast<pf::ui::ProgressBar>(root ? root->getChild("heroSuiPian") : nullptr);
}

// The place's name: a floor with its floor number, a map with its difficulty; the arena.
std::string placeName(int64_t id) {
    // The id's range tells the kind of place: above 100000 a floor, below 0 the arena, otherwise a
    // map. So 100012 is looked up in fuben_D and 12 in map_D.
    if (id > kFloorIds) {
        const Value row = getCfgMsg("fuben_D", Value(id));
        return str(row.get("name")) + "【第" + std::to_string(num(row.get("ceng"))) + "层】";
    }
    if (id < 0) return "竞技场";
    const Value row = getCfgMsg("map_D", Value(id));
    return str(row.get("name")) + "【" + G_tb_fubenType.get(num(row.get("value2"))).value_or("") + "】";
}

// A floor's stamina cost: its power, or the battle control's for a floor of type 4.
int64_t floorCost(int64_t id) {
    const Value row = getCfgMsg("fuben_D", Value(id));
    // Without the battle control, a type 4 floor falls back to its power too.
    const double cost = num(row.get("type")) == kFloorType4 && g_battleControlFactory
                            ? g_battleControlFactory->getFBEquTl(id)
                            : row.get("power").asNumber(0);
    return static_cast<int64_t>(cost);
}

void replay() {
    // Type and id tag come from the battle control itself, so this repeats the battle it currently
    // holds.
    if (g_battleControlFactory)
        g_battleControlFactory->startBattleContorl(g_battleControlFactory->batType(), g_battleControlFactory->batIDTag());
}

}  // namespace

// ---- hero shards ----

void Item_HeroSuoPian::initWnd() { page("c1", 1); }

// Shows only the first {hero, amount} pair of the list; the others wait in queue_ until closeWnd.
// With an empty list it returns before drawing.
void Item_HeroSuoPian::openWnd(const std::vector<Value>& args) {
    queue_.clear();
    const Value list = args.empty() ? Value() : args[0];
    // Value lists count from 1. A pair without an amount counts as 1.
    for (int64_t i = 1; list.isTable() && i <= list.len(); ++i) {
        const Value e = list.get(Value(i));
        queue_.emplace_back(num(e.get(Value(1))), e.get(Value(2)).isNil() ? 1 : num(e.get(Value(2))));
    }
    if (queue_.empty() || !g_heroGradeMsg) return;
    hero_ = queue_.front().first;
    // The hero's own UI package, from which its clip is made.
    const std::string pack = str(getCfgMsg("role_D", Value(hero_)).get("packag"));
    if (!pack.empty()) {
        auto& reg = pf::ui::PackageRegistry::instance();
        // Must be registered before placeClip asks for the clip; the check avoids adding the same
        // package twice.
        if (!reg.hasPackage("hero/" + pack)) reg.addPackage("hero/" + pack);
    }
    const auto g = g_heroGradeMsg->mathHeroYanSe(hero_);
    auto b = bar(rootLayout);
    if (b) {
        // At the top grade the bar is simply full, 100 of 100, and the shard counts are not used.
        b->setMax(g.grade >= kTopGrade ? 100 : static_cast<double>(g.needed));
        b->setValue(g.grade >= kTopGrade ? 100 : static_cast<double>(g.held));
    }
    setIcon(1, g.grade);
    placeClip();
    setText(rootLayout, "nameText", str(getCfgMsg("role_D", Value(hero_)).get("name")));
    // The top grade ends here, with neither the bar's movement nor a transition.
    if (g.grade >= kTopGrade) {
        setText(rootLayout, "heroSuiPianText", "英雄已升至最高");
        return;
    }
    // held is the count before this shard. With 9 held and 10 needed, the shard completes the
    // grade, so the second set of values shows grade + 1 and t0 plays; with 5 held only the bar
    // moves.
    if (g.held + 1 == g.needed) {
        setIcon(2, g.grade + 1);
        page("c1", 0);
        if (auto t = rootLayout->getTransition("t0")) t->play(whileAlive([] { uiTip("英雄颜色提升"); }));
    }
    if (b) b->tweenValue(static_cast<double>(g.held + 1), kBarTween);
    if (auto t = rootLayout->getTransition("t1")) t->play();
}

// Reads hero_, so openWnd sets that first. Index 1 shows the present grade, index 2 the one just
// reached.
void Item_HeroSuoPian::setIcon(int index, int64_t grade) {
    const std::string n = std::to_string(index);
    setText(rootLayout, "roleIcon" + n, str(getCfgMsg("role_D", Value(hero_)).get("name")) + " " + std::to_string(grade));
    const Value att = g_heroGradeMsg ? g_heroGradeMsg->mathAtt(hero_, grade) : Value();
    setText(rootLayout, "attDps" + n, str(att.get("dps")));
    setText(rootLayout, "attDef" + n, str(att.get("def")));
    setText(rootLayout, "attHp" + n, str(att.get("hp")));
}

// The hero's clip replaces the previous one inside "heroTest": scale 1.1 at (pos2X,
// pos2Y - 20) of its row, playing forever the frames "start_end" of the row's frameZL.
void Item_HeroSuoPian::placeClip() {
    auto holder = rootLayout ? std::dynamic_pointer_cast<pf::ui::Component>(rootLayout->getChild("heroTest")) : nullptr;
    if (!holder) return;
    // The old clip goes before the new one is looked up, so a hero without a clip leaves the
    // holder empty instead of showing the previous hero.
    if (clip_) clip_->removeFromParent();
    clip_.reset();
    if (!g_heroGradeMsg) return;
    auto [clip, row] = g_heroGradeMsg->getShowPlayerMovieClip(hero_);
    if (!clip) return;
    clip_ = clip;
    holder->addChild(clip);
    clip->setScale(1.1);
    clip->setPosition(row.get("pos2X").asNumber(0), row.get("pos2Y").asNumber(0) - 20);
    if (auto movie = std::dynamic_pointer_cast<pf::ui::MovieClip>(clip)) {
        const std::string range = str(row.get("frameZL"));
        const auto cut = range.find('_');
        // "3_12" gives start 3 and end 12. Without the underscore, or with a part that is no
        // number, the clip keeps its own play settings.
        if (cut != std::string::npos) {
            const auto start = textToNumber(range.substr(0, cut)), end = textToNumber(range.substr(cut + 1));
            if (start && end) movie->setPlaySettings(static_cast<int>(*start), static_cast<int>(*end), 0);
        }
    }
}

void Item_HeroSuoPian::closeWnd() {
    // With one entry or none the chain ends. With three, the second and third are passed on, and
    // the next window shows the second.
    if (queue_.size() <= 1) return;
    Value rest = Value::table();
    for (size_t i = 1; i < queue_.size(); ++i)
        rest.push(Value::array({Value(queue_[i].first), Value(queue_[i].second)}));
    // Emptied so that another closeWnd call would not post the same rest again.
    queue_.clear();
    // Shown once this close is over, over the window below.
    pf::director().post([rest] {
        // The callback holds its own copy of the list and nothing of this window, so it can run
        // after the window is gone.
        if (g_WndMgr) g_WndMgr->showWnd("HeroSuoPian", {rest});
    });
}

// ---- defeat ----

void battleDropFailItem::openWnd(const std::vector<Value>& args) {
    mapCfgID_ = args.empty() ? 0 : num(args[0]);
    const int64_t id = mapCfgID_;
    setText(rootLayout, "text_name", placeName(id));
    if (id > kFloorIds) setText(rootLayout, "Label", std::to_string(floorCost(id)));
    else if (id < 0) setText(rootLayout, "Label", "0");
    else setText(rootLayout, "Label", std::to_string(num(getCfgMsg("map_D", Value(id)).get("value17"))));
    g_SetBtnOne(rootLayout, "Button_next", Value(id), bound([](const Value& tag) {
        const int64_t place = num(tag);
        // The arena, with its negative id, has no place to go on to, so the button does nothing
        // there.
        if (!g_battleControlFactory || place < 0) return;
        if (place > kFloorIds) g_battleControlFactory->batBtnContorl_fuben(place);
        else g_battleControlFactory->batBtnContorl(place);
    }));
    g_SetBtnOne(rootLayout, "Button_reBat", Value(1), bound([] { replay(); }));
    if (auto t = rootLayout->getTransition("show")) t->play();
}

// ---- victory ----

void battleDropWinItem::openWnd(const std::vector<Value>& args) {
    mapCfgID_ = args.empty() ? 0 : num(args[0]);
    isSaoDang_ = args.size() > 1 && args[1].truthy();
    // Cleared on each open; while it is set, onMapInfo ignores the answer.
    closed_ = false;
    const int64_t id = mapCfgID_;
    setText(rootLayout, "text_name", placeName(id));
    if (id > kFloorIds) {
        const int64_t energy = g_battleWinMsg ? g_battleWinMsg->energy() : 0;
        setText(rootLayout, "Label", std::to_string(num(getCfgMsg("fuben_D", Value(id)).get("power"))) + "/" +
                                         std::to_string(energy));
    } else {
        setText(rootLayout, "Label", std::to_string(num(getCfgMsg("map_D", Value(id)).get("value10"))));
    }
    g_WinmapCfgID = id;
    // Hidden until onMapInfo has the drops, so no earlier content shows while waiting.
    if (auto items = list(rootLayout, "listView_item")) items->setVisible(false);
    heroes_.clear();
    // Empty line-up slots are left out here, so the rows drawn and the ids sent to the server
    // agree.
    for (int64_t h : g_battleWinMsg ? g_battleWinMsg->getbatHeroMsg() : std::vector<int64_t>{})
        if (h > 0) heroes_.push_back(h);
    // First drawing, without gains; onMapInfo draws the rows again with them.
    redrawHeroes(Value());
    if (id > kFloorIds) setText(rootLayout, "Label", std::to_string(floorCost(id)));
    Value ids = Value::table();
    for (int64_t h : heroes_) ids.push(Value(h));
    // Kind 11 reports a sweep and 1 a fought battle. The answer's first value is the drops and its
    // second the gain; whichever is missing arrives as nil.
    svSendLegacy::request_mapInfo(Value(isSaoDang_ ? 11 : 1), Value(id), ids,
                                  whileAlive([this](const std::vector<Value>& v) {
                                      onMapInfo(v.empty() ? Value() : v[0], v.size() > 1 ? v[1] : Value());
                                  }));
    setText(rootLayout, "text_time", "用时：" + getStrTimeByS3(g_battleWinMsg ? g_battleWinMsg->getBatTime() : 0));
    g_SetBtnOne(rootLayout, "Button_next", Value(1), bound([this] { next(); }));
    g_SetBtnOne(rootLayout, "Button_reBat", Value(1), bound([] {
        // The replay is open only with the card that isYueKaOpen15 reports; otherwise the press
        // gives a tip.
        if (g_battleWinMsg && g_battleWinMsg->isYueKaOpen15()) replay();
        else uiTip("还未开启半月卡");
    }));
}

// One row per line-up hero; with a gain its "text_add" shows it and its "show" plays.
void battleDropWinItem::redrawHeroes(const Value& gain) {
    auto heroes = list(rootLayout, "listView_hero");
    if (!heroes) return;
    heroes->removeChildrenToPool();
    for (size_t i = 0; i < heroes_.size(); ++i) {
        auto item = std::dynamic_pointer_cast<pf::ui::Component>(heroes->addItemFromPool());
        if (!item) continue;
        setText(item, "heroItem", str(getCfgMsg("role_D", Value(heroes_[i])).get("name")));
        auto add = item->getChild("text_add");
        // Set both ways, because a row from the pool may still show the gain of its last use.
        if (add) add->setVisible(!gain.isNil());
        if (gain.isNil()) continue;
        setText(item, "text_add", "+" + std::to_string(num(gain)));
        if (auto t = item->getTransition("show")) t->play();
    }
}

void battleDropWinItem::onMapInfo(const Value& drops, const Value& gain) {
    if (closed_) return;
    auto items = list(rootLayout, "listView_item");
    if (items) {
        items->setVisible(true);
        items->setVirtual();
        // Captures the drops by value, since the list can call the renderer long after onMapInfo
        // has returned.
        items->setItemRenderer([drops](int index, const pf::ui::WidgetPtr& item) {
            // The list counts from 0 and the drops from 1, so row 0 reads entry 1.
            const Value e = drops.get(Value(index + 1));
            setText(item, "title", std::to_string(num(e.get("id"))) + " x" + std::to_string(num(e.get("addNumber"))));
        });
        items->setNumItems(drops.isTable() ? static_cast<int>(drops.len()) : 0);
    }
    const std::string play = mapCfgID_ < kFloorIds ? "show" : "t1";
    // The map windows it would renew ("mapWnd", "mapDetWnd") are not windows of this game.
    if (mapCfgID_ >= kFloorIds) setText(rootLayout, "Button_next", isSaoDang_ ? "继续扫荡" : "继续战斗");
    // The gains appear once the window's transition has ended, or at once when the layout has
    // none. whileAlive covers a window that goes away in between.
    auto done = whileAlive([this, gain] { redrawHeroes(gain); });
    if (auto t = rootLayout->getTransition(play)) t->play(done);
    else done();
}

void battleDropWinItem::next() {
    if (!g_battleControlFactory) return;
    const int64_t id = mapCfgID_;
    // For a map the button leads to the next one; for a floor it repeats the same floor, provided
    // the stamina check passes.
    if (id <= kFloorIds) {
        g_battleControlFactory->batBtnContorl(g_battleControlFactory->getNextFubenID(id));
        return;
    }
    if (!g_battleControlFactory->getFubenNeedTiLi(id)) return;
    if (!isSaoDang_) {
        g_battleControlFactory->batBtnContorl_fuben(id);
        return;
    }
    const int64_t used = g_taskConTrol ? num(g_taskConTrol->getTaskFinishNum(Value(g_TaskStatisticsType.Daily_saodangFreeNum))) : 0;
    // Once used reaches saodangFreeNum the difference is 0, and only the card behind isYueKaOpen30
    // lets the sweep go on.
    if (saodangFreeNum - used <= 0 && !(g_battleWinMsg && g_battleWinMsg->isYueKaOpen30())) {
        uiTip("每天只有3次免费扫荡 ");
        return;
    }
    g_battleControlFactory->test_BatContorl(1, id, 1);
    // Counted only after the checks have passed and the sweep was started, and for card holders
    // too.
    if (g_taskConTrol) g_taskConTrol->addTaskFinishNum(Value(g_TaskStatisticsType.Daily_saodangFreeNum), 1);
}

// ---- boss reward ----

void z_omponent2::initWnd() {
    g_SetBtnOne(rootLayout, "btnGet", Value(1), bound([this] { getReward(false); }));
    g_SetBtnOne(rootLayout, "btnAds", Value(1), bound([this] {
        // The reward callback is set before the ad is started, so it is in place when the ad
        // reports back.
        setADSFunc(Value(g_tbAdsReward.ysAdsBoss), whileAlive([this] { getReward(true); }));
        g_API_playAds(Value(g_tbAdsReward.ysAdsBoss));
    }));
}

void z_omponent2::getReward(bool isAds) {
    // One claim per window: a second press, or an ad that ends after a plain claim, does nothing.
    if (reward_) return;
    // Set before the requests and close(), because closeWnd claims the plain reward whenever it
    // finds this unset.
    reward_ = true;
    // The last argument tells the claims apart: 2 after an ad, nil otherwise.
    svSendLegacy::request_mapMsg(Value(4), Value(), Value(), Value(), isAds ? Value(2) : Value());
    // Asks for the key after the current one: 4 sends 5, and without g_mapMsg it sends 1.
    svSendLegacy::request_mapMsg(Value(1), Value((g_mapMsg ? g_mapMsg->getCurMapKey() : 0) + 1));
    if (close) close();
}

void z_omponent2::closeWnd() {
    // Closing the window without pressing either button still claims the plain reward.
    if (!reward_) getReward(false);
}

namespace {
// Each of the five module names below runs this same function, so whichever is loaded registers
// all five screens.
void registerItemViews() {
    registerFeature("itemViews")
        .screen<ComFrame>("app.views.item.ComFrame")
        .screen<Item_HeroSuoPian>("app.views.item.Item_HeroSuoPian")
        .screen<battleDropFailItem>("app.views.item.battleDropFailItem")
        .screen<battleDropWinItem>("app.views.item.battleDropWinItem")
        .screen<z_omponent2>("app.views.item.z_omponent2");
}
}  // namespace

PF_REGISTER_MODULE("app.views.item.ComFrame", [] { registerItemViews(); });
PF_REGISTER_MODULE("app.views.item.Item_HeroSuoPian", [] { registerItemViews(); });
PF_REGISTER_MODULE("app.views.item.battleDropFailItem", [] { registerItemViews(); });
PF_REGISTER_MODULE("app.views.item.battleDropWinItem", [] { registerItemViews(); });
PF_REGISTER_MODULE("app.views.item.z_omponent2", [] { registerItemViews(); });
