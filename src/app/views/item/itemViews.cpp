#include "app/views/item/itemViews.h"

#include "app/common/cfgMsg.h"
#include "app/common/g_gChinaStr.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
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

namespace {

using namespace shopView;
constexpr int64_t kFloorIds = 100000;
constexpr int64_t kFloorType4 = 4;
constexpr double kBarTween = 1.5;

std::shared_ptr<pf::ui::ProgressBar> bar(const std::shared_ptr<pf::ui::Component>& root) {
    return std::dynamic_pointer_cast<pf::ui::ProgressBar>(root ? root->getChild("heroSuiPian") : nullptr);
}

}  // namespace

// ---- hero shards ----

void Item_HeroSuoPian::initWnd() { page("c1", 1); }

void Item_HeroSuoPian::openWnd(const std::vector<Value>& args) {
    queue_.clear();
    const Value list = args.empty() ? Value() : args[0];
    for (int64_t i = 1; list.isTable() && i <= list.len(); ++i) {
        const Value e = list.get(Value(i));
        queue_.emplace_back(num(e.get(Value(1))), e.get(Value(2)).isNil() ? 1 : num(e.get(Value(2))));
    }
    if (queue_.empty() || !g_heroGradeMsg) return;
    hero_ = queue_.front().first;
    const auto g = g_heroGradeMsg->mathHeroYanSe(hero_);
    auto b = bar(rootLayout);
    if (b) {
        b->setMax(g.grade >= kTopGrade ? 100 : static_cast<double>(g.needed));
        b->setValue(g.grade >= kTopGrade ? 100 : static_cast<double>(g.held));
    }
    setIcon(1, g.grade);
    setText(rootLayout, "nameText", str(getCfgMsg("role_D", Value(hero_)).get("name")));
    if (g.grade >= kTopGrade) {
        setText(rootLayout, "heroSuiPianText", "英雄已升至最高");
        return;
    }
    if (g.held + 1 == g.needed) {
        setIcon(2, g.grade + 1);
        page("c1", 0);
        if (auto t = rootLayout->getTransition("t0")) t->play(whileAlive([] { uiTip("英雄颜色提升"); }));
    }
    if (b) b->tweenValue(static_cast<double>(g.held + 1), kBarTween);
    if (auto t = rootLayout->getTransition("t1")) t->play();
}

void Item_HeroSuoPian::setIcon(int index, int64_t grade) {
    const std::string n = std::to_string(index);
    setText(rootLayout, "roleIcon" + n, str(getCfgMsg("role_D", Value(hero_)).get("name")) + " " + std::to_string(grade));
    const Value att = g_heroGradeMsg ? g_heroGradeMsg->mathAtt(hero_, grade) : Value();
    setText(rootLayout, "attDps" + n, str(att.get("dps")));
    setText(rootLayout, "attDef" + n, str(att.get("def")));
    setText(rootLayout, "attHp" + n, str(att.get("hp")));
}

void Item_HeroSuoPian::closeWnd() {
    if (queue_.size() <= 1) return;
    Value rest = Value::table();
    for (size_t i = 1; i < queue_.size(); ++i)
        rest.push(Value::array({Value(queue_[i].first), Value(queue_[i].second)}));
    queue_.clear();
    // Shown once this close is over, over the window below.
    pf::director().post([rest] {
        if (g_WndMgr) g_WndMgr->showWnd("HeroSuoPian", {rest});
    });
}

// ---- defeat ----

void battleDropFailItem::openWnd(const std::vector<Value>& args) {
    mapCfgID_ = args.empty() ? 0 : num(args[0]);
    const int64_t id = mapCfgID_;
    if (id > kFloorIds) {
        const Value row = getCfgMsg("fuben_D", Value(id));
        setText(rootLayout, "text_name", str(row.get("name")) + "【第" + std::to_string(num(row.get("ceng"))) + "层】");
        const double cost = num(row.get("type")) == kFloorType4 && g_battleControlFactory
                                ? g_battleControlFactory->getFBEquTl(id)
                                : row.get("power").asNumber(0);
        setText(rootLayout, "Label", std::to_string(static_cast<int64_t>(cost)));
    } else if (id < 0) {
        setText(rootLayout, "text_name", "竞技场");
        setText(rootLayout, "Label", "0");
    } else {
        const Value row = getCfgMsg("map_D", Value(id));
        setText(rootLayout, "text_name", str(row.get("name")) + "【" +
                                             G_tb_fubenType.get(num(row.get("value2"))).value_or("") + "】");
        setText(rootLayout, "Label", std::to_string(num(row.get("value17"))));
    }
    g_SetBtnOne(rootLayout, "Button_next", Value(id), bound([](const Value& tag) {
        const int64_t place = num(tag);
        if (!g_battleControlFactory || place < 0) return;
        if (place > kFloorIds) g_battleControlFactory->batBtnContorl_fuben(place);
        else g_battleControlFactory->batBtnContorl(place);
    }));
    g_SetBtnOne(rootLayout, "Button_reBat", Value(1), bound([] {
        if (g_battleControlFactory)
            g_battleControlFactory->startBattleContorl(g_battleControlFactory->batType(), g_battleControlFactory->batIDTag());
    }));
    if (auto t = rootLayout->getTransition("show")) t->play();
}

// ---- boss reward ----

void z_omponent2::initWnd() {
    g_SetBtnOne(rootLayout, "btnGet", Value(1), bound([this] { getReward(false); }));
    g_SetBtnOne(rootLayout, "btnAds", Value(1), bound([this] {
        setADSFunc(Value(g_tbAdsReward.ysAdsBoss), whileAlive([this] { getReward(true); }));
        g_API_playAds(Value(g_tbAdsReward.ysAdsBoss));
    }));
}

void z_omponent2::getReward(bool isAds) {
    if (reward_) return;
    reward_ = true;
    svSendLegacy::request_mapMsg(Value(4), Value(), Value(), Value(), isAds ? Value(2) : Value());
    svSendLegacy::request_mapMsg(Value(1), Value((g_mapMsg ? g_mapMsg->getCurMapKey() : 0) + 1));
    if (close) close();
}

void z_omponent2::closeWnd() {
    if (!reward_) getReward(false);
}

namespace {
void registerItemViews() {
    registerFeature("itemViews")
        .screen<ComFrame>("app.views.item.ComFrame")
        .screen<Item_HeroSuoPian>("app.views.item.Item_HeroSuoPian")
        .screen<battleDropFailItem>("app.views.item.battleDropFailItem")
        .screen<z_omponent2>("app.views.item.z_omponent2");
}
}  // namespace

PF_REGISTER_MODULE("app.views.item.ComFrame", [] { registerItemViews(); });
PF_REGISTER_MODULE("app.views.item.Item_HeroSuoPian", [] { registerItemViews(); });
PF_REGISTER_MODULE("app.views.item.battleDropFailItem", [] { registerItemViews(); });
PF_REGISTER_MODULE("app.views.item.z_omponent2", [] { registerItemViews(); });
