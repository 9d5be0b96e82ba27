/*
 * Keeps the idle battle's unit records and derives from them what the fight asks for: final
 * attributes, buff values, target orderings and kill rates. A record is built by initPetMsg or
 * initEnemyMsg, completed by the caller, then stored with setBatInfo. The map owns the records and
 * a pointer table mirrors it for small ids, so both must change together. Version counters tell
 * holders of derived lists when to rebuild them.
 */
#include "app/control/batGJ/batTbMsgGJ.h"

#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/control/bat/batTbMsg.h"
#include "app/gData/tbMsg/fubenFZMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "platform/engine/Random.h"

std::unique_ptr<batTbMsgGJ> g_batTbMsgGJ;

int64_t batGJLevel() { return g_fubenFZMsg ? g_fubenFZMsg->getfubenFzTbMsgLev() : 1; }

gjRole* batTbMsgGJ::findBatInfo(int id) {
    auto it = roles_.find(id);
    return it == roles_.end() ? nullptr : &it->second;
}

// Both counters move even when nothing gets stored, which costs at most a needless rebuild.
// Changing a record in place through getBatInfo moves neither.
gjRole* batTbMsgGJ::setBatInfo(const gjRole& record, bool init) {
    ++version_;
    ++living_;
    auto it = roles_.find(record.id);
    if (it == roles_.end()) {
        if (!init) return nullptr;
        it = roles_.emplace(record.id, record).first;
        // Map nodes keep their address while other records come and go, so this pointer holds
        // until the record is erased. A negative id turns into a huge unsigned value and stays out
        // of the table.
        if (static_cast<unsigned>(record.id) < kDirect) direct_[static_cast<size_t>(record.id)] = &it->second;
    } else if (&it->second != &record) {
        it->second = record;
    }
    return &it->second;
}

// Pointers from getBatInfo to an erased record dangle afterwards, and the table entry must be
// cleared for the same reason. The threat tally and kill counts of the id stay.
void batTbMsgGJ::delBatInfo(int id, bool all) {
    ++version_;
    ++living_;
    if (all) {
        roles_.clear();
        std::fill(direct_.begin(), direct_.end(), nullptr);
    } else {
        roles_.erase(id);
        if (static_cast<unsigned>(id) < kDirect) direct_[static_cast<size_t>(id)] = nullptr;
    }
}

void batTbMsgGJ::cleanEnemyMsg() {
    ++version_;
    ++living_;
    // Both ranges cover 101 to 120 inclusive: upper_bound(120) stops at the first id past 120, and
    // 121 is the exclusive end in the table.
    roles_.erase(roles_.lower_bound(101), roles_.upper_bound(120));
    std::fill(direct_.begin() + 101, direct_.begin() + 121, nullptr);
}

// Looks through the table first, then through map records from id 512 up. A fresh initEnemyMsg
// record has number 0 and does not count as standing until the caller sets its stack size.
bool batTbMsgGJ::enemyStanding() const {
    const auto standing = [](const gjRole* r) { return r && !r->dead() && r->number > 0; };
    for (unsigned id = batGJ::kFirstEnemy; id < kDirect; ++id)
        if (standing(direct_[id])) return true;
    for (auto it = roles_.lower_bound(static_cast<int>(kDirect)); it != roles_.end(); ++it)
        if (standing(&it->second)) return true;
    return false;
}

// The caller still has to give the record its id and current health. Aura values are added flat to
// the attributes before the speed is turned into an interval, so an aura on speed would shorten
// it.
gjRole batTbMsgGJ::initPetMsg(int64_t petId, int64_t level) const {
    gjRole r;
    for (int n = 1; n <= batAtt::kCount; ++n) {
        const double v = g_petMsg ? g_petMsg->getPetAtt(Value(petId), n).value_or(0) : 0;
        r.att[static_cast<size_t>(n)] = v + getTbGuanghuanMSg(n).value_or(0);
    }
    r.trunCout = 0;
    r.status = ROLESTATUSS::living;
    r.isPet = 1;
    r.attackNum = 1;
    r.count = 0;
    r.speedCount = mathSpeed(r.att[batAtt::speed], level);
    const Value rec = g_petMsg ? g_petMsg->getPetTbMsg(Value(petId)) : Value();
    r.setCfgID(static_cast<int64_t>(rec.get("cfgID").asNumber(0)));
    return r;
}

gjRole batTbMsgGJ::initEnemyMsg(int id, bool isBoss) {
    // A boss is the enemy of the level after the one being fought now.
    const int64_t own = batGJLevel();
    const double L = static_cast<double>(isBoss ? own + 1 : own);
    const double B = isBoss ? 15 : 1;
    gjRole r;
    r.id = id;
    auto set = [&r](int n, double v) { r.att[static_cast<size_t>(n)] = v; };
    // Attack grows with the square of the level: level 10 gives floor(10 * 11 + 8) = 118. Armour
    // and zsHurt are taken as 15 percent of it, so changing this line moves all three.
    const double attack = std::floor(10 * (1 + 5 * L * L / 50) + 8) * B;
    set(batAtt::dps, attack);
    set(batAtt::hujia, attack * 0.15);
    double hp = std::floor(13 * (L - 1) + 13 * L) * B;
    // The gentler curve is chosen by the level being fought, not by the boss's own. At level 50 an
    // enemy has 152 health and the boss, built for level 51, has 155 * 15 = 2325; at level 51 an
    // enemy has 1313.
    if (own <= 50) hp = std::floor(2 + 3 * L) * B;
    set(batAtt::hp, hp);
    set(batAtt::duoshan, 2 * L);
    set(batAtt::huixin, std::max(1.0, 3 * L - getTbGuanghuanMSg(-2702).value_or(0)));
    set(batAtt::huixinHurt, 150);
    set(batAtt::jingzhun, 2 * L);
    set(batAtt::dikang, 50);
    set(batAtt::zsHurt, attack * 0.15);
    set(batAtt::skillRation, 0);
    set(batAtt::speed, std::max(5 - 0.05 * std::floor(L / 20), 2.0));
    const double base = static_cast<double>(pf::random(100, 200, "initEnemyMsgGJ"));
    set(batAtt::baseCouhen, base);
    set(batAtt::CouhenRaionA, static_cast<double>(pf::random(2, 10, "initEnemyMsgGJ")));
    // The starting threat goes into the tally at once, replacing any value the id had, even if the
    // record is never stored.
    threat_[id] = base;
    r.trunCout = 0;
    r.curHp = hp;
    r.status = ROLESTATUSS::living;
    r.attackNum = 1;
    r.speedCount = r.att[batAtt::speed];
    r.count = 0;
    return r;
}

// Several buffs under one key add up; an entry whose count has reached 0 stays in the list but
// adds nothing.
double batTbMsgGJ::statusSum(const batRoleInfo& r, int key) {
    double s = 0;
    for (const auto& e : r.statusMsg)
        if (e.key == key && e.count != 0) s += e.value;
    return s;
}

double batTbMsgGJ::finOf(const batRoleInfo& r, int n, bool noStatusBuf) {
    // The trial's rule with the attribute buffs always counted, without its counter and
    // combo step (key 28).
    return batTbMsg::finalAtt(r, n, noStatusBuf, /*statusBufsLive=*/true, /*key28=*/false);
}

std::optional<double> batTbMsgGJ::getPlayerAttFinally(int id, int n, bool noStatusBuf) const {
    const gjRole* r = getBatInfo(id);
    if (!r) return std::nullopt;
    return finOf(*r, n, noStatusBuf);
}

double batTbMsgGJ::fin(int id, int n, bool noStatusBuf) const {
    return getPlayerAttFinally(id, n, noStatusBuf).value_or(0);
}

int batTbMsgGJ::getHeroSKillLev(int id, int slot) const {
    if (id < 10) {
        const gjRole* r = getBatInfo(id);
        return r && g_heroMsg ? static_cast<int>(g_heroMsg->getHeroSkilllev(r->cfgID(), slot).first) : 1;
    }
    const double v = fin(id, 201 + slot);
    return v > 0 ? static_cast<int>(v) : 1;
}

std::optional<std::pair<double, int>> batTbMsgGJ::getInfoBuf(int id, int buffId) const {
    const gjRole* r = getBatInfo(id);
    if (!r) return std::nullopt;
    const batBufEntry* b = r->buf(buffId);
    if (!b) return std::nullopt;
    if (b->count == 0) return std::make_pair(0.0, 0);
    return std::make_pair(b->value, b->count);
}

// An absent unit, an absent buff and a buff with count 0 all read as 0, so a test for > 0 is
// enough to see whether a buff with a positive value is active.
double batTbMsgGJ::bufValue(int id, int buffId) const {
    const auto b = getInfoBuf(id, buffId);
    return b ? b->first : 0;
}

double batTbMsgGJ::getFbBatMsg(int id) const {
    auto it = threat_.find(id);
    return it == threat_.end() ? 0 : it->second;
}

std::optional<double> batTbMsgGJ::getTbGuanghuanMSg(int key) const {
    auto it = aura_.find(key);
    if (it == aura_.end()) return std::nullopt;
    return it->second;
}

// Draws one id evenly into the first place and leaves the other places as they are. An empty list
// uses no random number.
std::vector<int>& batTbMsgGJ::sortPlayerRandom(std::vector<int>& ids) const {
    if (ids.empty()) return ids;
    const int64_t n = pf::random(1, static_cast<int64_t>(ids.size()), "sortPlayerRandom");
    ids[0] = ids[static_cast<size_t>(n - 1)];
    return ids;
}

// Highest threat first; equal tallies keep their incoming order, and an id without a tally counts
// as 0.
std::vector<int>& batTbMsgGJ::sortPlayerChouhen(std::vector<int>& ids) const {
    std::stable_sort(ids.begin(), ids.end(), [this](int a, int b) { return getFbBatMsg(a) > getFbBatMsg(b); });
    return ids;
}

namespace {
double hpShare(const batTbMsgGJ& s, int id) {
    const gjRole* r = s.getBatInfo(id);
    if (!r) return 0;
    double full = batTbMsgGJ::finOf(*r, batAtt::hp);
    // A zero maximum would make the share infinite or not a number, and the latter would break the
    // ordering the sort relies on.
    if (full == 0) full = 100;
    return r->curHp / full;
}
double curHp(const batTbMsgGJ& s, int id) {
    const gjRole* r = s.getBatInfo(id);
    return r ? r->curHp : 0;
}
}  // namespace

// Lowest share of health first, then lowest health: 30 of 100 and 60 of 200 are both 0.3, so the
// unit with 30 leads. An id without a record has share 0 and sorts to the front.
std::vector<int>& batTbMsgGJ::sortPlayerDHp(std::vector<int>& ids) const {
    std::stable_sort(ids.begin(), ids.end(), [this](int a, int b) {
        const double ra = hpShare(*this, a), rb = hpShare(*this, b);
        if (ra != rb) return ra < rb;
        return curHp(*this, a) < curHp(*this, b);
    });
    return ids;
}

std::vector<int>& batTbMsgGJ::sortPlayerMinHp(std::vector<int>& ids) const {
    return sortPlayerDHp(ids);
}

void batTbMsgGJ::addFbBatDPSMsg(int id, int kills) {
    if (id == 0) return;
    kills_[id] += kills;
    const double s = g_getCursvTime();
    // Rates are derived on the first kill after a reset and then only when a kill arrives more
    // than 20 after the last time stored here, so they can lag behind the kill counts.
    if (!derived_ || s - mathDPSTime_ > 20) {
        mathDPSTime_ = s;
        getFbBatDPSMsgAll();
    }
}

// With 120 seconds measured and kills of 30 and 15, the rates are 15 and 7, the total 22 and the
// average 11. Each is rounded down by itself, so the single rates need not add up to the total.
// Attackers without kills are left out of the average.
void batTbMsgGJ::getFbBatDPSMsgAll() {
    derived_ = true;
    dpstbSmg_.clear();
    Alldps_ = 0;
    dpsPj_ = 0;
    double all = 0;
    int with = 0;
    for (const auto& [id, k] : kills_)
        if (k > 0) {
            all += k;
            ++with;
        }
    // Guards both divisions. The rates then stay at 0 with derived_ already set, so
    // getFbBatDPSMsgValue does not try again by itself.
    if (countTime_ <= 0 || with == 0) return;
    for (const auto& [id, k] : kills_)
        if (k > 0) dpstbSmg_[id] = std::floor(k / countTime_ * 60);
    Alldps_ = std::floor(all / countTime_ * 60);
    dpsPj_ = std::floor(all / with / countTime_ * 60);
}

std::pair<double, double> batTbMsgGJ::getFbBatDPSMsgValue() {
    if (!derived_) getFbBatDPSMsgAll();
    return {Alldps_, dpsPj_};
}

std::optional<double> batTbMsgGJ::getFbBatDPSMsgOne(int id) const {
    auto it = dpstbSmg_.find(id);
    if (it == dpstbSmg_.end()) return std::nullopt;
    return it->second;
}

std::optional<int> batTbMsgGJ::getFbBatDPSMsg(int id) const {
    auto it = kills_.find(id);
    if (it == kills_.end()) return std::nullopt;
    return it->second;
}

void batTbMsgGJ::cleanFbBatMsg() {
    kills_.clear();
    countTime_ = 0;
    mathDPSTime_ = 0;
    derived_ = false;
    dpstbSmg_.clear();
    Alldps_ = dpsPj_ = 0;
}

// The cap applies only when positive, then the value is cut to one decimal: ras1 2, ras2 0.5,
// level 10 and factor 1.25 give 8.75, stored as 8.7. Rows 18 and 20 change sign last, so cap and
// rounding work on the positive size.
double batTbMsgGJ::dropZhuangbei_CAttValue(double equLevel, int64_t attRow, int64_t quality) {
    const double q = getCfgMsg("zz_game_D", Value(1010 + quality)).get("value").asNumber(0);
    const Value r = getCfgMsg("additionalAttributeD", Value(attRow));
    double v = (r.get("ras1").asNumber(0) + equLevel * r.get("ras2").asNumber(0)) * q;
    const double cap = r.get("maxValue").asNumber(0);
    if (cap > 0) v = std::min(v, cap);
    v = std::floor(v * 10) / 10;
    if (attRow == 18 || attRow == 20) v = -v;
    return v;
}

double batTbMsgGJ::mathSpeed(double speed, int64_t level) {
    // Equipment levels go in steps of ten, rounded up: level 25 reads the band of 3.
    const double E = std::ceil(static_cast<double>(level) / 10);
    double lower = dropZhuangbei_CAttValue(E, 5, 2) * 10;
    double upper = dropZhuangbei_CAttValue(E, 5, 5) * 12;
    // Up to level 10 the band runs from 0 to the level itself: at level 10, speed 4 gives 3 - 2.5
    // * 0.4 = 2 seconds.
    if (level <= 10) {
        lower = 0;
        upper = static_cast<double>(level);
    }
    const double s = std::floor(speed);
    if (s <= lower) return 3;
    if (s >= upper) return 0.5;
    // Evenly from 3 s at the lower bound to 0.5 s at the upper.
    const double p = (s - lower) / (upper - lower);
    return 3 - 2.5 * p;
}
