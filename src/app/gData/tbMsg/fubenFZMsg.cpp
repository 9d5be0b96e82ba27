// The idle placement store.
#include "app/gData/tbMsg/fubenFZMsg.h"

#include <algorithm>
#include <cmath>

#include "app/common/g_global.h"
#include "app/common/svNumber.h"
#include "app/control/baseConTrol.h"
#include "app/control/batGJ/batTbMsgGJ.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/engine/Random.h"
#include "platform/module/Module.h"

std::unique_ptr<fubenFZMsg> g_fubenFZMsg;

int gjMapType(const Value& v) {
    // The comparison is made on the double before the cast, so 2.5 becomes 1 instead of being cut
    // down to 2. A non-number becomes 1 as well.
    if (!v.isNumber()) return 1;
    const double d = v.asNumber();
    return d == 1 || d == 2 || d == 3 ? static_cast<int>(d) : 1;
}

double gjMaxKills(int t) {
    if (t < 1 || t > 3) t = 1;
    // With the tables' values this gives 80, 360 and 1440 for difficulties 1, 2 and 3. It is never
    // 0, which mathDropNum relies on when it divides by it.
    return std::floor(GGjShowNums[static_cast<size_t>(t)] * 20 * 60 / GGjShowTime[static_cast<size_t>(t)]);
}

namespace {
// A level of the record: a whole number from 1 to the last level, else 1.
int64_t gjLevel(const Value& v, std::string_view field) {
    const auto n = svNumber(v, SvKind::Level, field, 1);
    // The upper bound is the last entry of GStartMaxLev, 2400, whatever the difficulty; a level is
    // not checked against the range of its own difficulty.
    return n && *n >= 1 && *n <= GStartMaxLev[3] ? *n : 1;
}
}  // namespace

void fubenFZMsg::setfubenFzTbMsg(const Value& record) {
    // Starts from a new table, so a field absent from the new record does not survive from the old
    // one, and a record that is no table leaves the store empty. The fields pass through
    // setfubenFzTbMsgOne so that the map type and both levels get the same checks as a single
    // update.
    rec_ = Value::table();
    if (!record.isTable()) return;
    record.tbl()->forEach([this](const Value& k, const Value& v) { setfubenFzTbMsgOne(k, v); });
}

void fubenFZMsg::setfubenFzTbMsgOne(const Value& field, const Value& value) {
    const std::string& name = field.asString();
    if (name == "mapType")
        rec_.set(field, Value(gjMapType(value)));
    else if (name == "mapLev" || name == "maxMapLev")
        rec_.set(field, Value(gjLevel(value, name)));
    else
        rec_.set(field, value);
}

Value fubenFZMsg::getfubenFzHero(std::optional<int> slot) const {
    const Value list = rec_.get("tbBatHeroID");
    if (!list.isTable()) return Value();
    return slot ? list.get(*slot) : list;
}

// The level is checked again on reading because the field may be absent, as in an empty record; it
// then reads as 1.
int64_t fubenFZMsg::getfubenFzTbMsgLev() const { return gjLevel(rec_.get("mapLev"), "mapLev"); }
int64_t fubenFZMsg::getMaxMapLev() const { return gjLevel(rec_.get("maxMapLev"), "maxMapLev"); }
int fubenFZMsg::getfubenFzMapType() const { return gjMapType(rec_.get("mapType")); }
void fubenFZMsg::setfubenFzMapType(int t) { rec_.set("mapType", Value(gjMapType(Value(t)))); }

std::optional<int> fubenFZMsg::mathHeroISBat(int64_t petId) const {
    const Value list = rec_.get("tbBatHeroID");
    if (!list.isTable()) return std::nullopt;
    for (int s = 1; s <= 10; ++s) {
        const Value v = list.get(s);
        // Ids are compared as doubles, since a slot holds a plain number. The first matching slot
        // wins.
        if (v.isNumber() && v.asNumber() == static_cast<double>(petId)) return s;
    }
    return std::nullopt;
}

int fubenFZMsg::isDelPet(int64_t petId) {
    Value list = rec_.get("tbBatHeroID");
    if (!list.isTable()) {
        list = Value::table();
        for (int s = 1; s <= 10; ++s) list.set(s, Value(0));
    }
    bool found = false;
    for (int s = 1; s <= 10 && !found; ++s) {
        const Value v = list.get(s);
        if (v.isNumber() && v.asNumber() == static_cast<double>(petId)) {
            // The list is the one inside the record, so the slot is emptied locally before the
            // server answers. The search stops at the first match, and the whole changed list then
            // goes out with the request. A pet that is not placed causes neither a request nor a
            // tip.
            list.set(s, Value(0));
            found = true;
        }
    }
    if (found) {
        if (g_svSendMsgControl) g_svSendMsgControl->request_fangzhiInfo(Value(2), Value(), Value(), list);
        uiTip("撤下宠物");
    }
    return 0;
}

double fubenFZMsg::getMAxOffTime() const {
    const double vip = g_baseConTrol ? g_baseConTrol->isOpenVipLev(8).first.asNumber(0) : 0;
    const double sect = ports::g_shimenMsg.getSmSkillValue(13).value_or(0);
    // Each unit of the two bonuses adds an hour to the base of eight: 2 from the VIP entry and 1
    // from the sect skill give 11 hours, 39600 s. A missing source adds 0.
    return 8 * 3600 + vip * 3600 + sect * 3600;
}

Value fubenFZMsg::getRewardTime() const {
    const Value t = rec_.get("getRewardTime");
    if (!t.isNumber()) return Value();
    const auto checked = svTime(t.asNumber(), "getRewardTime");
    return checked ? Value(*checked) : Value();
}

double fubenFZMsg::getOffTime() const {
    const double now = g_getCursvTime();
    const Value t = getRewardTime();
    // Without a usable collection time the span starts now, so the idle time is 0 instead of the
    // whole clock value.
    const double from = t.isNumber() ? t.asNumber() : now;
    return std::min(now - from, getMAxOffTime());
}

int64_t fubenFZMsg::mathGetNUm(double seconds, double ratePerMinute) const {
    const double x = seconds * ratePerMinute / 60;
    const double n = std::floor(x);
    // The first two decimals of x become a percentage for the draw. 75 s at 2 a minute is x = 2.5,
    // so n = 2 and d = 50: a draw of 1 to 49 gives 3, one of 50 to 100 gives 2. A whole x has d =
    // 0 and is never raised. Repeated calls with the same input can therefore differ by one.
    const double d = std::fmod(std::floor(100 * x), 100);
    const int64_t u = pf::random(1, 100, "mathGetNUm");
    return static_cast<int64_t>(n) + (static_cast<double>(u) < d ? 1 : 0);
}

int64_t fubenFZMsg::getMaxNumber(double seconds) const {
    const size_t t = static_cast<size_t>(getfubenFzMapType());
    // Same wave formula as gjMaxKills, but over any number of seconds and with no draw: difficulty
    // 2 over 600 s gives 3 * 600 * 20 / 10 = 3600.
    return static_cast<int64_t>(std::floor(GGjShowNums[t] * seconds * 20 / GGjShowTime[t]));
}

double fubenFZMsg::mathGuajiEuq(double seconds, double efficiency) const {
    // The count is drawn first and scaled afterwards: 600 s gives 3, and at efficiency 1 the
    // result is floor(4.5) = 4.
    return std::floor(1.5 * efficiency * static_cast<double>(mathGetNUm(seconds, 0.3)));
}

std::map<int, double> fubenFZMsg::mathDropNum() const {
    std::map<int, double> out;
    const Value t0 = getRewardTime();
    // A collection time of 0 is treated like an absent one; otherwise the span would run from the
    // start of the clock and be paid up to the cap.
    if (!t0.isNumber() || t0.asNumber() == 0) return out;
    double s = g_getCursvTime() - t0.asNumber();
    if (s <= 300) return out;
    s = std::min(s, getMAxOffTime());
    const double L = static_cast<double>(getfubenFzTbMsgLev());
    const double M = gjMaxKills(getfubenFzMapType());
    // Efficiency is the pets' total rate over the most possible, from 0 to 1. It uses what mathDPS
    // last stored, so mathDPS has to run first: after cleanTbDPS alone it is 0 and the entries all
    // come out as 0.
    const double e = dpsCount_ > 0 ? std::min(allDPS_, M) / M : 0;
    // The sect skill value is a percentage, so 20 gives a factor of 1.2. It is applied to entries
    // 0 and 1 and not to the others.
    const double bonus = 1 + ports::g_shimenMsg.getSmSkillValue(5).value_or(0) / 100;
    auto R = [&](double r) { return static_cast<double>(mathGetNUm(s, r)); };
    auto share = [e](double b) { return std::floor(1.5 * e * b); };
    // At level 10, 600 s and efficiency 1, R(10) is 100, share(40) is 60 and the entry is 4 * 10 *
    // 60 = 2400 before the bonus. The floor is taken inside share, so the bonus can leave a
    // fraction.
    out[0] = 4 * L * share(R(10) * 0.4) * bonus;
    out[1] = 2 * L * share(R(5) * 0.4) * bonus;
    out[2] = share(R(0.3) * 0.1 * L);
    out[3] = share(R(0.1) * 0.1 * L);
    // One draw feeds both entries 4 and 5, which split it 95 to 5. Each part is rounded down on
    // its own: 40 gives 38 and 2, while 10 gives 9 and 0.
    const double life = share(R(0.3));
    out[4] = std::floor(0.95 * life);
    out[5] = std::floor(0.05 * life);
    out[6] = share(R(2));
    out[7] = share(R(0.1) * 0.01 * L);
    out[8] = mathGuajiEuq(s, e);
    return out;
}

void fubenFZMsg::cleanTbDPS() {
    dps_.clear();
    allDPS_ = 0;
    dpsCount_ = 0;
}

// Estimates one pet's kills a minute from its attack, critical and hit values against the enemy's
// health and dodge. Worked example: A = 100, H = 1000, D = 150 and c = 0.5 give A2 = 125 and 8
// hits; with T = 2, r is 60 / 16 * 10 = 37.5, and q = 0.25 makes it 28.125, so the result is 2.9.
double fubenFZMsg::mathKill(const gjRole& p, const gjRole& e, double maximum) const {
    auto at = [](const gjRole& r, int n) { return batTbMsgGJ::finOf(r, n); };
    const double A = std::floor(at(p, batAtt::dps) * (1 + at(p, batAtt::chuantou) / 100));
    const double T = p.speedCount;
    const double C = std::floor(at(p, batAtt::huixin));
    const double D = std::max(150.0, std::floor(at(p, batAtt::huixinHurt)));
    const double P = std::floor(at(p, batAtt::jingzhun));
    const double H = at(e, batAtt::hp);
    const double Ed = std::floor(at(e, batAtt::duoshan));
    const double Ec = std::floor(at(e, batAtt::huixin));
    // The zero tests here and below avoid 0 / 0: with neither hit nor dodge nothing is missed, and
    // with no critical value on either side c is 1.
    const double q = P + Ed == 0 ? 0 : Ed / (P + Ed);
    const double c = C + Ec == 0 ? 1 : C / (C + Ec);
    double r;
    // When a plain blow already kills, critical damage cannot shorten the fight, so it is left
    // out.
    if (A >= H) {
        r = 60 / T * 10;
    } else {
        const double A2 = A * (1 + (D - 100) * c / 100);
        const double hits = std::ceil(H / A2);
        r = 60 / (T * hits) * 10;
    }
    // r carries a factor of ten, so rounding up and then dividing by 10 keeps one decimal.
    return std::min(std::ceil(r * (1 - q)) / 10, maximum);
}

void fubenFZMsg::mathDPS() {
    // Clearing comes before the early return, so without a battle store no rates from an earlier
    // line-up remain.
    cleanTbDPS();
    if (!g_batTbMsgGJ) return;
    const gjRole enemy = g_batTbMsgGJ->initEnemyMsg(101, false);
    const double M = gjMaxKills(getfubenFzMapType());
    for (int id = 10; id <= 20; ++id) {
        const gjRole* p = g_batTbMsgGJ->getBatInfo(id);
        if (!p) continue;
        const double k = mathKill(*p, enemy, M);
        // The total is capped at M, while dps_ keeps each pet's own rate: two pets at 50 with M =
        // 80 store 50 and 50 but total 80.
        allDPS_ = std::min(allDPS_ + k, M);
        ++dpsCount_;
        dps_[id] = k;
    }
}

std::optional<double> fubenFZMsg::getTbDPS(int id) const {
    auto it = dps_.find(id);
    if (it == dps_.end()) return std::nullopt;
    return it->second;
}

namespace {
Value dropsValue(const std::map<int, double>& m) {
    Value out = Value::table();
    for (const auto& [k, v] : m) out.set(k, Value(v));
    return out;
}
}  // namespace

void registerIdleStore() {
    registerFeature("fubenFZMsg")
        .store(g_fubenFZMsg)
        .answer("response_fangzhiInfo", response_fangzhiInfo)
        .offer(ports::g_fubenFZMsg.getOffTime, [] { return g_fubenFZMsg ? g_fubenFZMsg->getOffTime() : 0.0; })
        .offer(ports::g_fubenFZMsg.getMAxOffTime,
               [] { return g_fubenFZMsg ? g_fubenFZMsg->getMAxOffTime() : 0.0; })
        .offer(ports::g_fubenFZMsg.getfubenFzTbMsg,
               [] { return g_fubenFZMsg ? g_fubenFZMsg->getfubenFzTbMsg() : Value(); })
        .offer(ports::g_fubenFZMsg.getMaxNumber,
               [](double s) { return g_fubenFZMsg ? Value(g_fubenFZMsg->getMaxNumber(s)) : Value(); })
        .offer(ports::g_fubenFZMsg.getTbDPS,
               [] {
                   // With a store the port answers a list of three: the rates by id, their capped
                   // total and the number of pets counted. Without one it answers nil.
                   if (!g_fubenFZMsg) return Value();
                   return Value::array({dropsValue(g_fubenFZMsg->getTbDPSMap()),
                                        Value(g_fubenFZMsg->getTbDPSTotal()),
                                        Value(g_fubenFZMsg->getTbDPSCount())});
               })
        .offer(ports::g_fubenFZMsg.mathDropNum,
               [] { return g_fubenFZMsg ? dropsValue(g_fubenFZMsg->mathDropNum()) : Value(); })
        .offer(ports::g_fubenFZMsg.mathDPS,
               [] {
                   if (g_fubenFZMsg) g_fubenFZMsg->mathDPS();
               })
        .offer(ports::g_fubenFZMsg.mathHeroISBat,
               [](int64_t petId) {
                   if (!g_fubenFZMsg) return Value();
                   const auto s = g_fubenFZMsg->mathHeroISBat(petId);
                   return s ? Value(*s) : Value();
               })
        .offer(ports::g_fubenFZMsg.isDelPet, [](int64_t petId) {
            if (g_fubenFZMsg) g_fubenFZMsg->isDelPet(petId);
        });
}

PF_REGISTER_MODULE("app.gData.tbMsg.fubenFZMsg", [] { registerIdleStore(); });
