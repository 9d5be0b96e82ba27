/*
 * Keeps the state of the pet hang-up window and derives battle values from it. The floor is the
 * central input: mathSpeed turns it into speed bounds through petBaseSpeed, and mathEnemyIcon
 * turns it into an enemy id. initPetAtt reads a pet's attributes from g_petMsg and stores them
 * with speed already converted to an interval, so it has to run again after the floor or the pet
 * changes. mathEnemyIcon must run before getEnemyIcon, which draws from the list it leaves behind.
 */
#include "app/gData/tbMsg/petBatMsg.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/init/Feature.h"
#include "platform/engine/Random.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

std::unique_ptr<petBatMsg> g_petBatMsg;

namespace {
constexpr double kMaxLevel = 240;
constexpr double kSlowest = 5, kFastest = 0.7;
constexpr int64_t kEnemyKinds = 38;
}  // namespace

Value petBatMsg::getpetBatTbMsg(const Value& slotId) const {
    if (slotId.isNil()) return slots_;
    const Value r = slots_.get(slotId);
    return r.isTable() ? r : Value::table();
}

void petBatMsg::setAllpetBatTbMsg(const Value& table) {
    if (table.isTable()) slots_ = table;
}

void petBatMsg::setpetBatTbMsgOne(const Value& record) {
    if (record.isTable() && !record.get("id").isNil()) slots_.set(record.get("id"), record);
}

void petBatMsg::setEnemyHp(double lower, double upper, double killCap) {
    enemyHp1_ = lower;
    enemyHp2_ = upper;
    maxEnemy_ = killCap;
}

std::pair<double, double> petBatMsg::petBaseSpeed(double level) {
    // Level 1 gives 15.75 and 63; level 240 and anything above it give 195 and 780.
    const double l = std::min(level, kMaxLevel);
    return {0.05 * 15 * l + 15, 0.05 * 60 * l + 60};
}

double petBatMsg::mathSpeed(double speed) const {
    // The floor is divided as a double, so the level can be a fraction: floor 25 counts as level
    // 2.5.
    const auto [lower, upper] = petBaseSpeed(ceng_ / 10);
    if (speed <= lower) return kSlowest;
    if (speed >= upper) return kFastest;
    // Linear between the two limits, 4.3 being 5 minus 0.7. On floor 10 the bounds are 15.75 and
    // 63, so a speed of 39.375 lies halfway and gives 2.85 seconds.
    return 5 - 4.3 * (speed - lower) / (upper - lower);
}

void petBatMsg::initPetAtt(int64_t petId) {
    std::map<int64_t, double> values;
    for (int64_t att : {G_heroAttMsg.dps, G_heroAttMsg.huixin, G_heroAttMsg.jingzhun, G_heroAttMsg.speed}) {
        const double v = g_petMsg ? g_petMsg->getPetAtt(Value(petId), att).value_or(0) : 0;
        values[att] = att == G_heroAttMsg.speed ? mathSpeed(v) : v;
    }
    enemyAtt_[petId] = std::move(values);
}

const std::vector<int64_t>& petBatMsg::mathEnemyIcon() {
    // The ids repeat after 38 floors: floor 1 gives 2, and floor 40 gives 41 % 38 = 3.
    const int64_t id = (static_cast<int64_t>(ceng_) + 1) % kEnemyKinds;
    enemyIcon_ = {id, id, id};
    return enemyIcon_;
}

std::shared_ptr<pf::ui::Component> petBatMsg::getEnemyIcon(const Value& number) const {
    if (enemyIcon_.empty()) return nullptr;
    // The draw runs from 1 to the list size, hence the minus 1 when indexing.
    const int64_t pick = pf::random(1, static_cast<int64_t>(enemyIcon_.size()), "getEnemyIcon");
    const Value row = getCfgMsg("enemy_D", Value(enemyIcon_[static_cast<size_t>(pick - 1)]));
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage("z_EnemyAnima")) reg.addPackage("z_EnemyAnima");
    auto made = pf::ui::UIRoot::createObject("z_EnemyAnima", row.get("anima1").asString());
    auto c = made ? made->asCom() : nullptr;
    if (!c) return nullptr;
    c->setData(number);
    const double scale = row.get("scale").asNumber(1);
    c->setScale(scale, scale);
    c->setPosition(row.get("posX").asNumber(0), row.get("posy").asNumber(0));
    return c;
}

namespace {
void registerPetBatStore() { registerFeature("petBatMsg").store(g_petBatMsg); }
}  // namespace

PF_REGISTER_MODULE("app.gData.tbMsg.petBatMsg", [] { registerPetBatStore(); });
