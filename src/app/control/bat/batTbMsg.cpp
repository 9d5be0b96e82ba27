#include "app/control/bat/batTbMsg.h"

#include <algorithm>
#include <cmath>

#include "app/common/cclog.h"
#include "app/common/svNumber.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/bat/batMath.h"
#include "app/control/bat/batRoleSkillContorl.h"
#include "app/control/bat/batWndContorl.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "public/define/define.h"

std::unique_ptr<batTbMsg> g_batTbMsg;

Value batRunHeroEntry(int64_t heroId) {
    if (!g_fubenMsg) return Value();
    static const Value kHeroes("tbBatHeroInfo");
    const Value heroes = g_fubenMsg->getfubenTbMsg().get(kHeroes);
    return heroes.isTable() ? heroes.get(Value(heroId)) : Value();
}

std::array<int64_t, 4> batLineup() {
    std::array<int64_t, 4> out{0, 0, -1, -1};
    const Value list = g_baseMsg ? g_baseMsg->getTbInteger(Value(tbIntegerKEy.tbBatHero)) : Value();
    if (!list.isTable()) return out;
    for (int s = 1; s <= 3; ++s) out[static_cast<size_t>(s)] = list.get(Value(s)).asInt(0);
    return out;
}

void batTbMsg::reindex() {
    ++version_;
    batSpeedChanged();
    for (int id : byIdSet_) byId_[static_cast<size_t>(id)] = nullptr;
    byIdSet_.clear();
    order_.clear();
    bool ascending = true;
    for (auto& [id, r] : roles_) {
        if (!order_.empty() && order_.back()->id >= r.id) ascending = false;
        order_.push_back(&r);
        if (static_cast<unsigned>(id) < kById) {
            byId_[static_cast<size_t>(id)] = &r;
            byIdSet_.push_back(id);
        }
    }
    // The slices by id class; with records whose ids do not follow their keys' order,
    // both slices are the whole list.
    below10_ = order_.size();
    above100_ = 0;
    exactSides_ = ascending;
    if (ascending) {
        below10_ = static_cast<size_t>(
            std::partition_point(order_.begin(), order_.end(), [](const batRoleInfo* r) { return r->id < 10; }) -
            order_.begin());
        above100_ = static_cast<size_t>(
            std::partition_point(order_.begin(), order_.end(), [](const batRoleInfo* r) { return r->id <= 100; }) -
            order_.begin());
    }
}

batRoleInfo* batTbMsg::findBatInfo(int id) {
    auto it = roles_.find(id);
    return it == roles_.end() ? nullptr : &it->second;
}

void batTbMsg::cleanBatInfo() {
    while (!roles_.empty()) spareRoles_.push_back(roles_.extract(roles_.begin()));
    reindex();
}

batRoleInfo& batTbMsg::setBatInfo(const batRoleInfo& record) {
    const int id = record.id;
    auto it = roles_.find(id);
    if (it != roles_.end()) {
        if (&it->second != &record) it->second = record;
        ++version_;
        batSpeedChanged();
        return it->second;
    }
    if (spareRoles_.empty()) {
        it = roles_.try_emplace(id, record).first;
    } else {
        // A kept node, the one this id held last if it is there: the copy reuses the
        // capacity of its buff lists, which that id's last fight gave them.
        size_t pick = spareRoles_.size() - 1;
        for (size_t i = 0; i < spareRoles_.size(); ++i)
            if (spareRoles_[i].key() == id) {
                pick = i;
                break;
            }
        if (pick != spareRoles_.size() - 1) std::swap(spareRoles_[pick], spareRoles_.back());
        RoleMap::node_type node = std::move(spareRoles_.back());
        spareRoles_.pop_back();
        node.key() = id;
        node.mapped() = record;
        it = roles_.insert(std::move(node)).position;
    }
    reindex();
    return it->second;
}

// ---- tallies ----

std::map<int, double>& batTbMsg::tally(int id) { return tallies_[id]; }

double& batTbMsg::makeCell(int t, int id) {
    const int slot = fastSlot(id);
    double** fast = t >= 1 && t <= 3 && slot >= 0 ? &fastCells_[static_cast<size_t>(t)][static_cast<size_t>(slot)]
                                                  : nullptr;
    if (fast && *fast) return **fast;
    auto& m = tally(t);
    auto it = m.find(id);
    double* c = nullptr;
    if (it != m.end()) {
        c = &it->second;
    } else if (spareCells_.empty()) {
        c = &m.emplace(id, 0.0).first->second;
    } else {
        auto node = std::move(spareCells_.back());
        spareCells_.pop_back();
        node.key() = id;
        node.mapped() = 0;
        c = &m.insert(std::move(node)).position->second;
    }
    if (fast) *fast = c;
    return *c;
}

double batTbMsg::getFbBatMsg(int t, int id) { return cell(t, id); }
const std::map<int, double>& batTbMsg::getFbBatMsg(int t) { return tally(t); }
void batTbMsg::cleanFbBatMsg() {
    for (uint64_t& s : threatSerial_) ++s;
    // The kept threat orders hold the cells' addresses: dropped with them.
    for (ThreatOrder& k : threatOrder_) k.stamp = ThreatOrder::kNone;
    // Every tally reads empty again; its entries' nodes wait for the next fight.
    for (auto& [t, m] : tallies_)
        while (!m.empty()) spareCells_.push_back(m.extract(m.begin()));
    for (auto& cells : fastCells_) cells.fill(nullptr);
}

double batTbMsg::mathFbBatMsgAll(int t, std::optional<double> minimum) {
    double sum = 0;
    for (const auto& [id, v] : tally(t)) sum += v;
    return minimum ? std::max(sum, *minimum) : sum;
}

// ---- final attributes ----

std::optional<double> batTbMsg::getPlayerAttFinally(int id, int n, bool noStatusBuf) const {
    if (!getBatInfo(id)) return std::nullopt;
    return fin(id, n, noStatusBuf);
}


namespace {

// The rule of finalAtt, inline where a kept value is computed (one frame for the keeping,
// the drive's serial and the running round read once).
[[gnu::always_inline]] inline double finalAttRule(const batRoleInfo& rec, int n, bool noStatusBuf,
                                                  bool statusBufsLive, bool key28) {
    const batRoleInfo* r = &rec;
    const double base = r->getAtt(n);
    const double pct = (n >= 1 && n <= batAtt::kCount) ? r->getAtt(batAtt::kPctBase + n) : 0;
    double v = pct == 0 ? batFloor(base) : batFloor(base * (100 + pct) / 100);
    const auto holds = [&](int buffId) {
        const batBufEntry* b = r->buf(buffId);
        return b && b->count != 0 && b->value > 0;
    };
    switch (n) {
        case batAtt::dps:
            if (holds(batBuf::attackUp)) v *= 1.3;
            break;
        case batAtt::huixin:
            if (holds(batBuf::critUp)) v *= 1.5;
            break;
        case batAtt::jingzhun:
            if (holds(batBuf::precisionUp)) v *= 1.5;
            break;
        case batAtt::duoshan: {
            // The three buffs in one walk, each read from its first entry (as buf() finds it).
            bool seenUp = false, seenStun = false, seenFreeze = false;
            bool up = false, zero = false;
            for (const auto& b : r->bufMsg) {
                const bool acts = b.count != 0 && b.value > 0;
                if (b.id == batBuf::dodgeUp && !seenUp) {
                    seenUp = true;
                    up = acts;
                } else if (b.id == batBuf::stun && !seenStun) {
                    seenStun = true;
                    zero = zero || acts;
                } else if (b.id == batBuf::freeze && !seenFreeze) {
                    seenFreeze = true;
                    zero = zero || acts;
                }
            }
            if (up) v *= 1.5;
            if (zero) v = 0;
            break;
        }
        default:
            break;
    }
    const bool sums = !noStatusBuf && statusBufsLive && !r->statusMsg.empty() && n >= 1 && n < 10000;
    const bool gains28 = key28 && (n == batAtt::reAttck || n == batAtt::CAttck);
    if (!sums && !gains28) return v;
    // One walk for the key-28 sum (counter and combo chance of a store that reads it) and the
    // sums getStatusBufByID gives (either instance answers alike from the records).
    double sum28 = 0, flat = 0, pct2 = 0;
    for (const auto& e : r->statusMsg) {
        if (e.count == 0) continue;
        if (e.key == batAtt::reAttck) sum28 += e.value;
        if (e.key == n) flat += e.value;
        else if (e.key == 10000 + n) pct2 += e.value;
    }
    if (gains28 && sum28 > 0) v += sum28;
    // Without attribute buffs the step below leaves v as it is.
    if (sums) v = (v + flat) * (1 + pct2 / 100);
    return v;
}


// The kept value of n (1..40) in this drive, computed and kept when its bit is unset.
[[gnu::always_inline]] inline double keepIn(const batRoleInfo& rec, int n, bool noStatusBuf, uint64_t drive) {
    batFinalCache& c = rec.finals;
    const bool running = batMath::runningRound().has_value();
    if (c.drive != drive || c.running != running) {
        c.drive = drive;
        c.running = running;
        c.valid = {0, 0};
    }
    const size_t k = noStatusBuf ? 1 : 0;
    const uint64_t bit = uint64_t{1} << n;
    if (c.valid[k] & bit) return c.v[k][static_cast<size_t>(n)];
    const double v = finalAttRule(rec, n, noStatusBuf, !noStatusBuf && !rec.statusMsg.empty() && running, false);
    c.v[k][static_cast<size_t>(n)] = v;
    c.valid[k] |= bit;
    return v;
}

}  // namespace

double batTbMsg::finalAttSlow(const batRoleInfo& r, int n, bool noStatusBuf) {
    const uint64_t drive = batDriveSerial();
    if (!drive || n < 1 || n > batAtt::kCount) return computeFinalAtt(r, n, noStatusBuf);
    return keepIn(r, n, noStatusBuf, drive);
}

double batTbMsg::keepFinalAtt(const batRoleInfo& rec, int n, bool noStatusBuf) {
    return keepIn(rec, n, noStatusBuf, batDriveSerial());
}

double batTbMsg::computeFinalAtt(const batRoleInfo& rec, int n, bool noStatusBuf) {
    return finalAtt(rec, n, noStatusBuf, !noStatusBuf && !rec.statusMsg.empty() && batMath::runningRound());
}

double batTbMsg::finalAtt(const batRoleInfo& rec, int n, bool noStatusBuf, bool statusBufsLive, bool key28) {
    return finalAttRule(rec, n, noStatusBuf, statusBufsLive, key28);
}

double batTbMsg::mathHuiXinHurtMapScale(std::optional<double> raw) const {
    double m = g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.maxMap)).toNumber().value_or(1) : 1;
    // A stored 0 (or less) would make the factor 0 and divide by it.
    if (m <= 0) m = 1;
    const double factor = std::ceil(m * 10 / 25) / 10;
    return std::floor(raw.value_or(150) / factor);
}

// ---- builders ----

batRoleInfo batTbMsg::initHeroMsg(int64_t heroId) const {
    batRoleInfo r;
    auto& values = batHeroPets();
    bool has24 = false, has25 = false;
    for (int n = 1; n <= batAtt::kCount; ++n) {
        const auto v = values.getAttValue(heroId, n);
        if (n == batAtt::CouhenRaionA) has24 = v.has_value();
        if (n == batAtt::baseCouhen) has25 = v.has_value();
        r.att[static_cast<size_t>(n)] = v.value_or(0) + getTbGuanghuanMSg(n).value_or(0);
    }
    if (!has24) r.att[batAtt::CouhenRaionA] = 1;
    if (!has25) r.att[batAtt::baseCouhen] = 0;
    const Value entry = batRunHeroEntry(heroId);
    static const Value kHeroHp("heroHp");
    // A health that is not finite is refused, as a carried attribute is: full health.
    const auto hp = svFinite(entry.get(kHeroHp), "heroHp", std::nullopt);
    r.curHp = hp ? *hp : r.att[batAtt::hp];
    if (r.curHp <= 0) r.status = ROLESTATUSS::death;
    return r;
}

batRoleInfo batTbMsg::initPetMsg(int64_t petId, const batRoleInfo* existing) const {
    batRoleInfo r = existing ? *existing : batRoleInfo{};
    auto& values = batHeroPets();
    for (int n = 1; n <= batAtt::kCount; ++n)
        r.att[static_cast<size_t>(n)] =
            values.getPetAtt(petId, n).value_or(0) + getTbGuanghuanMSg(n).value_or(0);
    r.trunCout = 0;
    r.status = ROLESTATUSS::living;
    r.isPet = 1;
    r.attackNum = 1;
    r.statusMsg.clear();
    r.bufMsg.clear();
    // A new pet record: its skills are read again.
    r.rows = batUnitCache{};
    r.finals = batFinalCache{};
    r.touch();
    return r;
}

batRoleInfo batTbMsg::initEnemyMsg(int64_t mapId, int64_t enemyId, int64_t floor, int pos) const {
    const auto a = g_batMath ? g_batMath->mathEnemyAtt(mapId, enemyId, floor, pos)
                             : batMath::EnemyAtt{};
    batRoleInfo r;
    r.att[batAtt::dps] = a.v[2];
    r.att[batAtt::hujia] = a.v[3];
    r.att[batAtt::hp] = a.v[1];
    r.att[batAtt::duoshan] = a.v[6];
    r.att[batAtt::huixin] = a.v[5] - getTbGuanghuanMSg(-2702).value_or(0);
    r.att[batAtt::huixinHurt] = a.v[8];
    r.att[batAtt::jingzhun] = a.v[7];
    r.att[batAtt::zsHurt] = a.v[9];
    r.att[batAtt::speed] = a.v[4];
    r.att[batAtt::baseCouhen] = 0;
    r.att[batAtt::skillRation] = a.v[10];
    r.att[batAtt::CouhenRaionA] = a.has11 ? a.v[11] : 1;
    const batEnemyRow* row = g_batCfg ? g_batCfg->enemy(enemyId) : nullptr;
    r.att[batAtt::dikang] = static_cast<double>(floor) * 5 + (row ? row->kangxing : 0);
    if (r.att[batAtt::huixin] < 1) r.att[batAtt::huixin] = 1;
    r.curHp = r.att[batAtt::hp];
    return r;
}

// ---- buff queries ----

std::optional<std::pair<double, int>> batTbMsg::getInfoBuf(int id, int buffId) const {
    if (buffId > 10000 || buffId < 100) return getInfoStatusBuf(id, buffId);
    const batRoleInfo* r = getBatInfo(id);
    if (!r) return std::nullopt;
    const batBufEntry* b = r->buf(buffId);
    if (!b) return std::nullopt;
    if (b->count != 0) return std::make_pair(b->value, b->count);
    return std::make_pair(0.0, 0);
}

std::optional<std::pair<double, int>> batTbMsg::getInfoStatusBuf(int id, int key) const {
    const batRoleInfo* r = getBatInfo(id);
    if (!r) return std::nullopt;
    bool any = false;
    double sum = 0;
    int lastCount = 0;
    for (const auto& e : r->statusMsg) {
        if (e.key != key) continue;
        any = true;
        if (e.count == 0) continue;
        sum += e.value;
        lastCount = e.count;
    }
    if (!any) return std::nullopt;
    return std::make_pair(sum, lastCount);
}

// ---- sorts ----
// Each sort is stable over the given list, so equal units keep the order they came in,
// which depends only on the ids present (the lists are gathered in ascending id).

namespace {
// Sorts ids by their keys (less first), keeping the given order of equal keys. The lists
// hold a few units, so an insertion sort over prefetched keys does it without allocating.
template <class Key, class Less>
void sortByKey(std::vector<int>& ids, Key key, Less less) {
    using K = decltype(key(0));
    K keys[16];
    const size_t n = ids.size();
    if (n < 2) return;
    if (n > 16) {
        std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return less(key(a), key(b)); });
        return;
    }
    for (size_t i = 0; i < n; ++i) keys[i] = key(ids[i]);
    for (size_t i = 1; i < n; ++i) {
        const int id = ids[i];
        const K k = keys[i];
        size_t j = i;
        for (; j > 0 && less(k, keys[j - 1]); --j) {
            ids[j] = ids[j - 1];
            keys[j] = keys[j - 1];
        }
        ids[j] = id;
        keys[j] = k;
    }
}
}  // namespace

std::vector<int>& batTbMsg::sortPlayerDPS(std::vector<int>& ids) {
    sortByKey(ids, [&](int id) { return cell(fbBatMsgKey::dpsMath, id); }, [](double a, double b) { return a > b; });
    return ids;
}

std::vector<int>& batTbMsg::sortPlayerChouhen(std::vector<int>& ids) {
    sortByKey(ids, [&](int id) { return cell(fbBatMsgKey::chouhenMath, id); },
              [](double a, double b) { return a > b; });
    return ids;
}

std::vector<int>& batTbMsg::sortPlayerDHp(std::vector<int>& ids) {
    const auto key = [&](int id) {
        const batRoleInfo* r = getBatInfo(id);
        double max = fin(id, batAtt::hp);
        if (max == 0) max = 100;
        const double hp = r ? r->curHp : 0;
        return std::make_pair(hp / max, hp);
    };
    // Lower ratio first; equal ratios: lower health first.
    sortByKey(ids, key, [](const std::pair<double, double>& a, const std::pair<double, double>& b) {
        return a < b;
    });
    return ids;
}

std::vector<int>& batTbMsg::sortPlayerMinHp(std::vector<int>& ids) {
    const auto key = [&](int id) {
        const batRoleInfo* r = getBatInfo(id);
        return r ? r->curHp : 0;
    };
    sortByKey(ids, key, [](double a, double b) { return a < b; });
    return ids;
}

// ---- aura, log ----

void batTbMsg::setTbGuanghuanMSg(int key, double value) {
    auto it = aura_.find(key);
    if (it != aura_.end()) {
        it->second = value;
        return;
    }
    if (spareCells_.empty()) {
        aura_.emplace(key, value);
        return;
    }
    auto node = std::move(spareCells_.back());
    spareCells_.pop_back();
    node.key() = key;
    node.mapped() = value;
    aura_.insert(std::move(node));
}

std::optional<double> batTbMsg::getTbGuanghuanMSg(int key) const {
    auto it = aura_.find(key);
    if (it == aura_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> batTbMsg::getTbTextMSg(size_t pos) const {
    if (pos < 1 || pos > text_.size()) return std::nullopt;
    return text_[pos - 1];
}

void batTbMsg::setTbTextMSg(size_t pos, const std::string& line) {
    if (pos >= 1 && pos <= text_.size()) text_.set(pos - 1, line);
}

void batLogLines::push(const std::string& line, size_t max) {
    if (max == 0) return;
    if (n_ >= max) {
        // The oldest goes to the end, where the new line takes its storage.
        std::rotate(lines_.begin(), lines_.begin() + 1, lines_.begin() + static_cast<std::ptrdiff_t>(n_));
        n_ = max - 1;
    }
    if (n_ < lines_.size())
        lines_[n_] = line;
    else
        lines_.push_back(line);
    ++n_;
}

void batTbMsg::addTbTextMSg(const std::string& line) {
    // Quick settlement never empties the log: the oldest lines make room.
    text_.push(line, kMaxBatTextLines);
}

// ---- line-up and the server's answers ----

std::optional<int> batTbMsg::getbatIndex(int64_t heroId) const {
    const auto lineup = batLineup();
    for (int s = 1; s <= 3; ++s)
        if (lineup[static_cast<size_t>(s)] == heroId) return s;
    return std::nullopt;
}

bool batApplyServerAtt(batRoleInfo& r, int64_t heroId, const Value& att) {
    const auto raw = att.get(Value("id")).toNumber();
    const auto value = att.get(Value("attValue")).toNumber();
    // The id is the server's to choose: any number reaches here, so it is checked as a code
    // before it becomes an int.
    const auto id = raw ? svCode(*raw, "attInfo.id") : std::nullopt;
    if (!id || *raw != std::floor(*raw) || !value || !std::isfinite(*value) ||
        !batRoleInfo::validAtt(static_cast<int>(*id))) {
        cclog("mathRoleAttInfo: attribute refused", heroId, att);
        return false;
    }
    r.setAtt(static_cast<int>(*id), *value / 100);
    return true;
}

namespace {
void applyAtt(batRoleInfo& r, int64_t heroId, const Value& att) { batApplyServerAtt(r, heroId, att); }

// The entries of a collection (a list or a map keyed by id), in key order.
std::vector<Value> entriesOf(const Value& v) {
    std::vector<Value> out;
    if (!v.isTable()) return out;
    std::vector<std::pair<double, Value>> keyed;
    v.tbl()->forEach([&](const Value& k, const Value& e) {
        keyed.emplace_back(k.toNumber().value_or(0), e);
    });
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [k, e] : keyed) out.push_back(e);
    return out;
}
}  // namespace

void batTbMsg::mathRoleAttInfo(const Value& roleAttInfo) {
    if (!roleAttInfo.isTable()) return;
    roleAttInfo.tbl()->forEach([&](const Value& key, const Value& heroInfo) {
        const int64_t heroId = heroInfo.get(Value("id")).isNil()
                                   ? key.asInt(0)
                                   : heroInfo.get(Value("id")).asInt(0);
        const auto slot = getbatIndex(heroId);
        if (!slot) return;
        batRoleInfo* r = getBatInfo(*slot);
        if (!r) return;
        // The answer carries one record per hero ({attInfo, petInfo}) or a list of them.
        std::vector<Value> records;
        if (heroInfo.get(Value("attInfo")).isTable() || heroInfo.get(Value("petInfo")).isTable())
            records.push_back(heroInfo);
        else
            records = entriesOf(heroInfo);
        for (const Value& rec : records) {
            const Value att = rec.get(Value("attInfo"));
            if (att.get(Value("attValue")).isNil()) {
                for (const Value& a : entriesOf(att)) applyAtt(*r, heroId, a);
            } else {
                applyAtt(*r, heroId, att);
            }
            const Value pet = rec.get(Value("petInfo"));
            if (!pet.isTable()) continue;
            auto& values = batHeroPets();
            values.setPetTbMsg(pet);
            values.mathPetAtt(pet.get(Value("id")).asInt(0));
            if (batRoleInfo* p = getBatInfo(10 + *slot)) {
                batRoleInfo rebuilt = initPetMsg(p->petID, p);
                rebuilt.status = r->status;
                *p = rebuilt;
            }
        }
        const Value entry = g_fubenMsg ? g_fubenMsg->getfubenTbMsgHero(Value(heroId)) : Value();
        if (auto st = svNumber(entry.get(Value("status")), SvKind::Code, "status", r->status))
            r->status = static_cast<int>(*st);
        const auto hp = svFinite(entry.get(Value("heroHp")), "heroHp", std::nullopt);
        r->curHp = hp ? *hp : r->att[batAtt::hp];
    });
}

void batTbMsg::setHeroHpMsg(int64_t heroId, double hp, std::optional<double> ratio) {
    if (!g_fubenMsg) return;
    Value run = g_fubenMsg->getfubenTbMsg();
    const Value heroes = run.get(Value("tbBatHeroInfo"));
    const Value entry = heroes.isTable() ? heroes.get(Value(heroId)) : Value();
    if (!entry.isTable()) return;
    double cur = hp;
    if (ratio) {
        // The cut starts from the carried health; none carried is full health: the entry's
        // maximum, else the hero's final health.
        double from = 0;
        if (auto carried = entry.get(Value("heroHp")).toNumber())
            from = *carried;
        else if (auto max = entry.get(Value("heroMaxHp")).toNumber())
            from = *max;
        else
            from = batHeroPets().getAttValue(heroId, batAtt::hp).value_or(0);
        cur = std::ceil(from * *ratio);
    }
    entry.set(Value("heroHp"), Value(cur));
    g_fubenMsg->setfubenTbMsg(run);
    ports::B_mapFuben.reloadBatHeroPanle();
}

namespace {
// A report table kept for the next report: emptied and filled again when nobody else holds
// it since the last one was sent, else a new one.
Value& reportTable(Value& kept) {
    if (kept.isTable() && kept.tablePtr().use_count() == 2)
        kept.tbl()->clear();
    else
        kept = Value::table();
    return kept;
}
}  // namespace

void batTbMsg::sendBatMsg(int outcome) {
    static const Value kHeroes("tbBatHeroInfo"), kStatus("status"), kHeroHp("heroHp");
    const Value& hps = reportTable(reportHps_);
    const Value& states = reportTable(reportStates_);
    const Value run = g_fubenMsg ? g_fubenMsg->getfubenTbMsg() : Value();
    const Value heroes = run.get(kHeroes);
    for (int id = 1; id <= 3; ++id) {
        const batRoleInfo* r = getBatInfo(id);
        // The message carries whole numbers: a living hero's fraction of health rounds up,
        // a fallen one reports 0.
        hps.push(Value(r ? svId(std::max(0.0, std::ceil(r->curHp)), "heroHp").value_or(0) : 0));
        states.push(Value(r ? int{r->status} : 0));
        if (!r || !heroes.isTable()) continue;
        const Value entry = heroes.get(Value(r->cfgID()));
        if (!entry.isTable()) continue;
        entry.set(kStatus, Value(r->status));
        entry.set(kHeroHp, Value(r->curHp));
    }
    batSendFubenMsg(Value(8), Value(outcome), Value(), {}, hps, states);
    if (g_fubenMsg) g_fubenMsg->setfubenTbMsg(run);
}

Value batTbMsg::getPetInfoByRoleID(int id) const {
    const batRoleInfo* r = getBatInfo(id);
    if (!r || r->petID == 0) return Value();
    return batHeroPets().getPetTbMsg(r->petID);
}
