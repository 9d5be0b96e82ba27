/*
 * Keeps the current dungeon run and answers questions about it: tower buffs, class changes, events
 * and task texts. The record's tables are shared with callers, so a change made through a returned
 * table shows in the run. Class changes are worked out from the line-up, the heroes' own classes
 * and two talents, then cached until cleanHeroMsg drops them; replacing the record does not. Event
 * texts are drawn at random but remembered in the settings under the run's stamp, so a run keeps
 * showing the same row. registerFubenStore exposes part of this through ports that have fallbacks
 * for an absent store.
 */
#include "app/gData/tbMsg/fubenMsg.h"

#include <set>
#include <string>
#include <vector>

#include "app/common/cfgMsg.h"
#include "app/common/svNumber.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svResponseFuben.h"
#include "platform/engine/Random.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"

std::unique_ptr<fubenMsg> g_fubenMsg;

namespace {

// A number of the run record (or a row) as an integer: `def` when it holds none or is out
// of range (ids, counts and codes all lie in an id's range).
int64_t num(const Value& v, int64_t def = 0, const char* field = "tbfubenInfo") {
    return svNumber(v, SvKind::Id, field, def).value_or(def);
}

// Settings keys built from a prefix and a server id: digits only after the prefix.
std::string key(const char* prefix, int64_t id) { return prefix + std::to_string(id); }

// The row ids of a "_"-joined list ("3_4_5").
std::vector<int64_t> splitIds(const Value& text) {
    std::vector<int64_t> out;
    // A list of one id may arrive as a plain number, so it is turned into text first. Any other
    // kind of value gives an empty list.
    const std::string s = text.isString() ? text.asString() : text.isNumber() ? text.toString() : "";
    size_t from = 0;
    while (from <= s.size()) {
        // The last piece has no "_" after it; the minimum turns "not found" into the end of the
        // text, and the loop ends on the next step. Empty pieces are skipped, so "3__5" gives 3
        // and 5.
        const size_t to = std::min(s.find('_', from), s.size());
        if (to > from)
            if (const auto n = textToNumber(s.substr(from, to - from)))
                if (const auto id = svId(*n, "id list")) out.push_back(*id);
        from = to + 1;
    }
    return out;
}

double talent(int64_t id) { return g_tianfuMsg ? g_tianfuMsg->getTianfuOpenValue(id).first : 0; }

// The three line-up slots: a hero id, 0 empty, -1 locked ({0, -1, -1} when absent).
std::array<int64_t, 3> lineup() {
    std::array<int64_t, 3> slots{0, -1, -1};
    const Value list = g_baseMsg ? g_baseMsg->getTbInteger(Value(tbIntegerKEy.tbBatHero)) : Value();
    if (list.isTable())
        for (int s = 1; s <= 3; ++s) slots[s - 1] = num(list.get(Value(s)), s == 1 ? 0 : -1, "tbBatHero");
    return slots;
}

}  // namespace

namespace {
void checkHeroEntries(const Value& heroes) {
    if (!heroes.isTable()) return;
    heroes.tbl()->forEach([](const Value&, const Value& entry) {
        if (!entry.isTable()) return;
        // The entry is changed in place, so the refused value disappears from the run record
        // itself and later readers need no check of their own.
        if (!svFinite(entry.get(Value("heroHp")), "heroHp", 0)) entry.set(Value("heroHp"), Value());
        if (!svNumber(entry.get(Value("status")), SvKind::Code, "status")) entry.set(Value("status"), Value());
    });
}
}  // namespace

void fubenMsg::setfubenTbMsg(const Value& record) {
    run_ = record.isTable() ? record : Value::table();
    checkHeroEntries(run_.get(Value("tbBatHeroInfo")));
}

// The class-change cache is left as it is, so after a change that affects it cleanHeroMsg or
// mathfubenTbMsgHeroZZ has to be called.
void fubenMsg::setfubenTbKey(const Value& k, const Value& value) {
    if (k.isNil()) return;
    run_.set(k, value);
    // This path replaces the hero table without going through setfubenTbMsg, so the entries are
    // checked here too.
    if (k == Value("tbBatHeroInfo")) checkHeroEntries(value);
}

int64_t fubenMsg::getfubenTbMsgClNum(int64_t index) const {
    const Value cl = run_.get(Value("clNum"));
    return cl.isTable() ? num(cl.get(Value(index))) : 0;
}

int64_t fubenMsg::zzNeedNums(int64_t slot) const {
    if (isOpenXMTa(2, slot)) return 8;
    if (isOpenXMTa(9, slot)) return 6;
    return 7;
}

bool fubenMsg::isOpenXMTa(int64_t buffId, std::optional<int64_t> slot) const {
    const Value cur = run_.get(Value("curXmTa"));
    // The nil test is needed because num reads an absent value as 0, which would make buff 0 look
    // chosen.
    if (cur.isNil() || num(cur) != buffId) return false;
    return !slot || num(run_.get(Value("curXmTaIndex")), 0, "curXmTaIndex") == *slot;
}

namespace {
// The keys a line-up hero's entry of the run comes to carry: its class changes (set here)
// and the fight's report of its state (batTbMsg::sendBatMsg, at a run's first report).
// An entry made or kept here gets room for those it lacks, so the report writes them
// without growing the entry.
void roomForRunKeys(const Value& entry) {
    static const Value kKeys[] = {Value("zzID"), Value("zzID2"), Value("status"), Value("heroHp")};
    Table& t = *entry.tbl();
    size_t lacking = 0;
    for (const Value& k : kKeys) lacking += t.lookup(k) ? 0 : 1;
    if (lacking > 0) t.reserve(t.size() + lacking);  // nothing when the room is there
}
}  // namespace

// Grants class changes in line-up order, so an earlier slot has first claim on a class. Granted
// changes go both into the cache and into the hero's entry of the run, from where getHeroZhuanZhi
// reads them.
void fubenMsg::mathfubenTbMsgHeroZZ() {
    std::map<int64_t, std::array<int64_t, 2>> cache;
    std::set<int64_t> taken;
    bool secondHeld = false;
    const double repeat = talent(19), second = talent(26);
    for (const int64_t heroId : lineup()) {
        // Skips empty (0) and locked (-1) slots, so those get no entry in the run and none in the
        // cache.
        if (heroId <= 0) continue;
        Value heroes = run_.get(Value("tbBatHeroInfo"));
        if (!heroes.isTable()) {
            heroes = Value::table();
            run_.set(Value("tbBatHeroInfo"), heroes);
        }
        Value entry = heroes.get(Value(heroId));
        if (!entry.isTable()) {
            entry = Value::table();
            // The new entry is put into the run before it is filled; the table is shared, so the
            // writes below reach the record.
            heroes.set(Value(heroId), entry);
        }
        roomForRunKeys(entry);
        auto& active = cache[heroId];
        active = {0, 0};
        const Value own = g_heroMsg ? g_heroMsg->getheroInfoTbMsg(Value(heroId)).get(Value("zzID")) : Value();
        const int64_t c1 = own.isTable() ? num(own.get(Value(1))) : 0;
        const int64_t c2 = own.isTable() ? num(own.get(Value(2))) : 0;
        // A class already taken by an earlier hero needs talent 19 at 3 or more. If two heroes
        // both have class 5 and the talent is at 2, the first gets 5 and the second keeps 0.
        if (c1 > 0 && (!taken.count(c1) || repeat >= 3)) {
            taken.insert(c1);
            active[0] = c1;
            entry.set(Value("zzID"), Value(c1));
        }
        if (c2 > 0 && second >= 4 && !secondHeld) {
            // At most one hero can hold a second change, and the place is used up before the
            // duplicate test. With talent 26 at 4, the first hero with a second class takes it
            // even if that class is then refused as a duplicate, which needs talent 19 at 4 to
            // pass.
            secondHeld = true;
            if (!taken.count(c2) || repeat >= 4) {
                taken.insert(c2);
                active[1] = c2;
                entry.set(Value("zzID2"), Value(c2));
            }
        }
    }
    // The cache is filled locally and stored at the end, so heroZZ_ holds a value from here on
    // even when the line-up is empty.
    heroZZ_ = std::move(cache);
}

Value fubenMsg::getfubenTbMsgHeroZZ(int64_t heroId) {
    if (!heroZZ_) mathfubenTbMsgHeroZZ();
    const auto it = heroZZ_->find(heroId);
    if (it == heroZZ_->end()) return Value();
    // A new table is built for each call, so changing it does not touch the cache. A change that
    // was not granted has no key, and a line-up hero with none gets an empty table instead of nil.
    Value out = Value::table();
    if (it->second[0] > 0) out.set(Value(1), Value(it->second[0]));
    if (it->second[1] > 0) out.set(Value(2), Value(it->second[1]));
    return out;
}

Value fubenMsg::getfubenTbMsgHero(const Value& heroId) const {
    const Value heroes = run_.get(Value("tbBatHeroInfo"));
    const Value entry = heroes.isTable() ? heroes.get(heroId) : Value();
    // The empty table is not put into the run, so anything written to it is lost; a real entry is
    // the live one.
    return entry.isTable() ? entry : Value::table();
}

std::pair<int64_t, int64_t> fubenMsg::getHeroZhuanZhi(int64_t heroId) const {
    std::pair<int64_t, int64_t> out{0, 0};
    const Value heroes = run_.get(Value("tbBatHeroInfo"));
    if (!heroes.isTable()) return out;
    bool found = false;
    heroes.tbl()->forEach([&](const Value&, const Value& e) {
        // Matches on the entry's `id` field, not on its key as getfubenTbMsgHero does. The default
        // of -1 keeps an entry without an id from matching hero 0, and the first match wins.
        if (found || !e.isTable() || num(e.get(Value("id")), -1, "id") != heroId) return;
        found = true;
        out = {num(e.get(Value("zzID")), 0, "zzID"), num(e.get(Value("zzID2")), 0, "zzID2")};
    });
    return out;
}

Value fubenMsg::getfubenTbMjItemInfo(std::optional<int64_t> index) const {
    const Value spots = run_.get(Value("mjItemInfo"));
    if (!spots.isTable()) return Value();
    return index ? spots.get(Value(*index)) : spots;
}

Value fubenMsg::getfubenTbPath() const {
    const Value path = run_.get(Value("path"));
    return path.isNil() ? Value(0) : path;
}

Value fubenMsg::getfubenRenwuInfo() const {
    const Value task = run_.get(Value("renwuInfo"));
    return task.isTable() ? task : Value::table();
}

// The task's nType decides how needID is read: x becomes a name from the matching table or stays
// the raw number, while y and z are passed through unless the kind is 9.
std::array<Value, 3> fubenMsg::getfubenRenwuInfoTbValueMsgStr() const {
    const Value task = getfubenRenwuInfo();
    const Value need = task.get(Value("needID"));
    auto needAt = [&need](int i) { return need.isTable() ? need.get(Value(i)) : Value(); };
    const int64_t kind = num(getCfgMsg(Value("fubenRw_D"), task.get(Value("decID"))).get(Value("nType")));
    const Value need1 = needAt(1);
    std::array<Value, 3> out{Value(), needAt(2), needAt(3)};
    switch (kind) {
        case 2: out[0] = getCfgMsg(Value("enemy_D"), need1).get(Value("name")); break;
        case 3: out[0] = getCfgMsg(Value("fubenRw_D"), need1).get(Value("goodsName")); break;
        // The role row is the need shifted by 90000000, so a need of 12 reads row 90000012.
        case 5: out[0] = getCfgMsg(Value("role_D"), Value(90000000 + num(need1))).get(Value("name")); break;
        case 6:
        case 8: out[0] = need1; break;
        case 9:
            out[0] = getCfgMsg(Value("fubenRw_D"), need1).get(Value("goodsName"));
            // Kind 9 names two things, so y is replaced by an enemy's name as well.
            out[1] = getCfgMsg(Value("enemy_D"), needAt(2)).get(Value("name"));
            break;
        default: break;
    }
    return out;
}

// `path` may be absent or not a table; the empty table returned then lets callers read fields
// without a test.
Value fubenMsg::event(int64_t eventId) const {
    const Value path = run_.get(Value("path"));
    const Value e = path.isTable() ? path.get(Value(eventId)) : Value();
    return e.isTable() ? e : Value::table();
}

// Returns the stored row while the stamp kept beside it equals the run's timeData. A new run has
// another stamp, so its first call draws again and overwrites the pair. Event 12 with the title
// keys uses "ShiJian12" and "shijianTime12".
int64_t fubenMsg::drawKept(int64_t eventId, const char* column, const char* rowKey, const char* stampKey) const {
    auto& st = pf::settings();
    const Value stamp = run_.get(Value("timeData"));
    // Without a stamp every call draws anew and nothing is kept.
    if (!stamp.isNil() && st.getInt(key(stampKey, eventId), 0) == num(stamp)) return st.getInt(key(rowKey, eventId), 0);
    // The sign of cfgID is dropped, so -7 and 7 read the same event row.
    const int64_t row = std::llabs(num(event(eventId).get(Value("cfgID")), 0, "cfgID"));
    const auto rows = splitIds(getCfgMsg(Value("mapShiJian_D"), Value(row)).get(Value(column)));
    // With no ids to draw from, nothing is stored and the next call looks again.
    if (rows.empty()) return 0;
    // The draw runs from 1 to the number of rows, both included, hence the - 1 for the index.
    const int64_t pick = rows[static_cast<size_t>(pf::random(1, static_cast<int64_t>(rows.size()), column) - 1)];
    if (!stamp.isNil()) {
        st.setInt(key(rowKey, eventId), pick);
        st.setInt(key(stampKey, eventId), num(stamp));
    }
    return pick;
}

int64_t fubenMsg::getfubenTbDec(int64_t eventId) const { return drawKept(eventId, "titlID", "ShiJian", "shijianTime"); }

int64_t fubenMsg::getfubenTbSelctDec(int64_t eventId) const { return num(event(eventId).get(Value("result")), 0, "result"); }

int64_t fubenMsg::getfubenTbSelctDecText(int64_t eventId) const {
    // The key names differ from those of getfubenTbDec, so the two draws for one event do not
    // overwrite each other.
    return drawKept(eventId, "titleselDecID", "SjSelct", "SjSelctTime");
}

void registerFubenStore() {
    registerFeature("fubenMsg")
        .store(g_fubenMsg)
        .answer("response_geFubenMsg", response_geFubenMsg)
        .offer(ports::g_fubenMsg.getfubenTbMsg, [] { return g_fubenMsg ? g_fubenMsg->getfubenTbMsg() : Value::table(); })
        .offer(ports::g_fubenMsg.isOpenXMTa,
               [](int64_t buffId, const Value& slot) {
                   if (!g_fubenMsg) return false;
                   // A nil slot asks about the buff alone; passing it through num would turn it
                   // into slot 0 and compare that with curXmTaIndex.
                   return slot.isNil() ? g_fubenMsg->isOpenXMTa(buffId)
                                       : g_fubenMsg->isOpenXMTa(buffId, num(slot));
               })
        .offer(ports::g_fubenMsg.cleanHeroMsg, [] {
            if (g_fubenMsg) g_fubenMsg->cleanHeroMsg();
        })
        .offer(ports::g_fubenMsg.getfubenTbMsgHero,
               [](int64_t heroId) { return g_fubenMsg ? g_fubenMsg->getfubenTbMsgHero(Value(heroId)) : Value::table(); })
        .offer(ports::g_fubenMsg.getfubenTbMsgHeroZZ,
               [](int64_t heroId) { return g_fubenMsg ? g_fubenMsg->getfubenTbMsgHeroZZ(heroId) : Value(); });
}

PF_REGISTER_MODULE("app.gData.tbMsg.fubenMsg", [] { registerFubenStore(); });
