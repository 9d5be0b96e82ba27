/*
 * Keeps the arena state written through the setters and hands it to the readers, the fight among
 * them. Other players' records, whichever setter they come in through, go on to g_rankMsg, and
 * mathShowPlayerID reads each opponent's camp back from there, so those records must be merged
 * before the places are worked out. Setting the log also rebuilds a sorted view and two point sums
 * beside the raw table. At registration the store is tied to its answer handler, and the fight
 * receives closures that look the store up at each call.
 */
#include "app/gData/tbMsg/jjcMsg.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/g_gChinaStr.h"
#include "app/common/svNumber.h"
#include "app/control/baseConTrol.h"
#include "app/control/batPk/batContorlPK.h"
#include "app/control/taskConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svResponseJjc.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

std::unique_ptr<jjcMsg> g_jjcMsg;

namespace {

// An id without a usable number becomes 0, which mathShowPlayerID puts neither in a camp nor among
// the spares.
int64_t idOf(const Value& v) { return svNumber(v, SvKind::Id, "arena id").value_or(0); }
double real(const Value& v) { return v.isNumber() ? v.asNumber(0) : v.toNumber().value_or(0); }

// The table's values in ascending key order of their sequence (lists from the server).
std::vector<Value> listOf(const Value& list) {
    std::vector<Value> out;
    if (!list.isTable()) return out;
    for (int64_t i = 1; i <= list.len(); ++i) out.push_back(list.get(Value(i)));
    return out;
}

}  // namespace

jjcMsg::jjcMsg() : world_(Value::table()), mine_(Value::table()), rank_(Value::table()) {}

void jjcMsg::setjjcMsg(const Value& record) {
    world_ = record.isTable() ? record : Value::table();
    // Here the user records also stay in world_ under their key, unlike in setjjcMsgOne.
    setUserMsg(world_.get("tbUserMsg"));
}

void jjcMsg::setjjcMsgOne(const Value& key, const Value& value) {
    if (key == Value("tbUserMsg")) {
        setUserMsg(value);
        return;
    }
    world_.set(key, value);
}

void jjcMsg::setMyjjcMsgOne(const Value& key, const Value& value) {
    if (key == Value("tbUserMsg")) setUserMsg(value);
    if (key == Value("oldBatInfo")) {
        // The log: sorted newest first, the new entries counted onto the badge and unmarked,
        // and the points won and lost summed.
        sorted_.clear();
        // Reset before the walk, so a new log replaces the view and the sums instead of adding to
        // them. A value that is no table leaves both empty.
        addJfOldBat = {0, 0};
        int64_t fresh = 0;
        if (value.isTable())
            value.tbl()->forEach([&](const Value&, const Value& e) {
                if (!e.isTable()) return;
                if (e.get("isNew").asInt(0) == 1) {
                    ++fresh;
                    // Cleared before the entry goes into the sorted view, so readers of the view
                    // find isNew at 0.
                    e.set("isNew", Value(0));
                }
                // Entries with 12, -5 and 8 give the sums 20 and -5; an entry of 0 counts for
                // neither.
                const double jl = real(e.get("myIsJL"));
                if (jl > 0) addJfOldBat.first += jl;
                if (jl < 0) addJfOldBat.second += jl;
                sorted_.push_back(e);
            });
        // Equal start times fall back to the larger id first, so the order does not depend on how
        // forEach walks the table. An entry without a usable time counts as 0 and sorts behind the
        // dated ones.
        std::stable_sort(sorted_.begin(), sorted_.end(), [](const Value& a, const Value& b) {
            const int64_t ta = svNumber(a.get("startTime"), SvKind::Time, "startTime").value_or(0);
            const int64_t tb = svNumber(b.get("startTime"), SvKind::Time, "startTime").value_or(0);
            if (ta != tb) return ta > tb;
            return idOf(a.get("id")) > idOf(b.get("id"));
        });
        // A log without new entries leaves the badge as it is.
        if (fresh > 0) ports::g_gNodeConTrol.showNewNumberNode("tipJJcBat", Value(fresh));
    }
    mine_.set(key, value);
}

void jjcMsg::setUserMsg(const Value& records) {
    // Without g_rankMsg the records are dropped, not kept for later.
    if (!records.isTable() || !g_rankMsg) return;
    records.tbl()->forEach([](const Value& key, const Value& r) {
        if (!r.isTable()) return;
        // The record takes its table key as id when it carries none, before it goes to the cache.
        if (r.get("id").isNil()) r.set("id", key);
        g_rankMsg->setTbUserMsg(r, true);
    });
}

Value jjcMsg::getUserMsg(const Value& userId) const {
    return g_rankMsg && !userId.isNil() ? g_rankMsg->getTbUserMsg(userId) : Value();
}

// Fills six places per camp from the ids in showPlayerID. Negative ids and a camp's seventh and
// later players become spares, which then fill empty places in either camp. With eight players in
// camp 1, five in camp 2 and the id -1, camp 1 shows its first six and the last place of camp 2
// gets camp 1's eighth player.
void jjcMsg::mathShowPlayerID() {
    std::array<std::vector<int64_t>, 2> camps;
    std::vector<int64_t> spare;
    for (const Value& v : listOf(mine_.get("showPlayerID"))) {
        const int64_t id = idOf(v);
        if (id < 0) {
            spare.push_back(id);
            continue;
        }
        const Value user = getUserMsg(Value(id));
        // A positive id whose cached record names neither camp 1 nor camp 2 is left out
        // altogether; it does not become a spare.
        const int64_t camp = svNumber(user.get("zyIndex"), SvKind::Code, "zyIndex").value_or(0);
        if (id > 0 && (camp == 1 || camp == 2)) camps[static_cast<size_t>(camp - 1)].push_back(id);
    }
    for (int c = 0; c < 2; ++c) {
        shown_[c].fill(0);
        for (size_t i = 0; i < camps[c].size(); ++i) {
            if (i < 6)
                shown_[c][i] = camps[c][i];
            else
                spare.push_back(camps[c][i]);
        }
    }
    // Places form the outer loop, so the spares are dealt to both camps in turn rather than
    // filling camp 1 first. They are taken from the end of the list, so overflow players go before
    // the negative ids if these came in first.
    for (size_t slot = 0; slot < 6; ++slot)
        for (int c = 0; c < 2; ++c)
            if (shown_[c][slot] == 0 && !spare.empty()) {
                shown_[c][slot] = spare.back();
                spare.pop_back();
            }
}

// Any camp other than 2 reads the places of camp 1.
const std::array<int64_t, 6>& jjcMsg::getShowPlayerID(int camp) const { return shown_[camp == 2 ? 1 : 0]; }

int jjcMsg::tierOfLevel(double lev) { return lev <= 50 ? 1 : lev <= 85 ? 2 : 3; }

int jjcMsg::getMyJJCLev() const { return tierOfLevel(g_baseConTrol ? g_baseConTrol->getRoleLev().first : 1); }

std::optional<int64_t> jjcMsg::isStackPlayer(const Value& userId) const {
    const Value r = mine_.get({Value("dataBatInfo"), userId});
    // A record that lacks a result counts as no fight, so the caller can tell it from a lost one.
    if (!r.isTable() || r.get("result").isNil()) return std::nullopt;
    return svNumber(r.get("result"), SvKind::Code, "result", 0);
}

int64_t jjcMsg::attackNums(const Value& userId) const {
    return svNumber(mine_.get({Value("dataBatInfo"), userId, Value("attckNums")}), SvKind::Count, "attckNums").value_or(0);
}

void jjcMsg::noType(int64_t ban) {
    // A kind outside the range keeps the earlier ban and shows no tip.
    if (ban < 3 || ban > 9) return;
    ban_ = ban;
    // Ban 3 reads entry 1 of the names and ban 9 entry 7.
    uiTip("禁用" + g_tb_zhuanzhiType_cn.get(ban - 2).value_or(""));
}

int64_t jjcMsg::isHaveNums(int64_t key) const {
    const int64_t limit = svNumber(getCfgMsg(Value("jjcShop_D"), Value(key)).get("sellNum2"), SvKind::Count, "sellNum2").value_or(0);
    const Value stock = shop_.get(Value(key));
    const int64_t bought = stock.isTable() ? svNumber(stock.get("buyNums"), SvKind::Count, "buyNums").value_or(0) : 0;
    // A limit of 5 with 2 bought leaves 3, and with 7 bought it leaves 0 rather than -2. A row
    // without a stock record still has its full limit.
    return bought >= limit ? 0 : limit - bought;
}

Value jjcMsg::getSortDaoyuBatMsg(size_t position) const {
    return position >= 1 && position <= sorted_.size() ? sorted_[position - 1] : Value();
}

// The insert both tests and marks the id, so a second call with the same id returns false.
bool jjcMsg::askForLogEntry(int64_t entryId) { return asked_.insert(entryId).second; }

std::pair<int64_t, int64_t> jjcMsg::MathqiangduoNUm() const {
    const int64_t max = tbGameConst.fudiQDMax;
    const Value done = g_taskConTrol ? g_taskConTrol->getTaskFinishNum(Value(g_TaskStatisticsType.Daily_JJCNums)) : Value();
    return {max - svNumber(done, SvKind::Count, "Daily_JJCNums").value_or(0), max};
}

namespace {

void registerJjcStore() {
    registerFeature("jjcMsg").store(g_jjcMsg).answer("response_jjcInfo", response_jjcInfo);
    // What the fight reads of the arena: the ban, the sparring flag and the camp.
    if (g_batContorlPK) {
        // The links are set only if g_batContorlPK exists at registration. The closures test
        // g_jjcMsg on each call, so they also work while there is no store.
        g_batContorlPK->links.arenaBan = [] { return g_jjcMsg ? g_jjcMsg->getNoType() : std::nullopt; };
        g_batContorlPK->links.sparring = [] { return g_jjcMsg && g_jjcMsg->isQcuo; };
        g_batContorlPK->links.camp = [] {
            return g_jjcMsg && g_jjcMsg->jjcPlayerZyin ? Value(*g_jjcMsg->jjcPlayerZyin) : Value();
        };
    }
}

}  // namespace

PF_REGISTER_MODULE("app.gData.tbMsg.jjcMsg", [] { registerJjcStore(); });
