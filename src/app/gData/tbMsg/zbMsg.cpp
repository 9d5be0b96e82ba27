// The equipment store and its sort orders.
#include "app/gData/tbMsg/zbMsg.h"

#include <algorithm>

#include "app/control/getNameConTrol.h"
#include "app/control/heroRuleLinks.h"
#include "app/control/zbContorl.h"
#include "app/gData/tbMsg/bagMsg.h"

std::unique_ptr<zbMsg> g_zbMsg;

namespace {
// The larger number comes first; 0 means a tie, which leaves the decision to the next key.
int higherFirst(double a, double b) { return a > b ? -1 : (a < b ? 1 : 0); }
int field(const Value& a, const Value& b, const char* name) {
    return higherFirst(num(a.get(name)), num(b.get(name)));
}
}  // namespace

Value zbMsg::getEuqTbMsg(const Value& id, const Value& playerId) const {
    // A player id takes precedence, so the own table is not consulted even when an instance id is
    // given too.
    if (!playerId.isNil()) return linkOtherPlayerEqu(playerId, id);
    if (id.isNil()) return table_;
    return table_.get(id);
}

void zbMsg::setEuqTbMsg(const Value& record) {
    if (!record.isTable()) return;
    const Value id = record.get("id");
    if (!id.isNil()) table_.set(id, record);
}

void zbMsg::setEuqTbMsgByID(const Value& id, const Value& record) {
    // Writing nil under the id is what removes the item.
    if (!id.isNil()) table_.set(id, record.isTable() ? record : Value());
}

void zbMsg::setEuqTbMsgAll(const Value& map) {
    if (!map.isTable()) return;
    table_ = map;
    // The table is already replaced at this point; without a bag store only the bag list goes
    // unfilled.
    if (!g_bagMsg) return;
    // A missing inRole reads as 0, so such an item counts as not worn and goes to the bag.
    for (const auto& [id, rec] : map.tbl()->entries())
        if (num(rec.get("inRole")) <= 0) g_bagMsg->setBagEuqTbMsg(id);
}

int zbMsg::sortEuqMsgNew(const Value& a, const Value& b) { return field(a, b, "isNew"); }
int zbMsg::sortEuqMsgYanse(const Value& a, const Value& b) { return field(a, b, "yanse"); }
int zbMsg::sortEuqMsgLev(const Value& a, const Value& b) { return field(a, b, "zbLev"); }
int zbMsg::sortEuqMsgPinjie(const Value& a, const Value& b) { return field(a, b, "pinjie"); }
int zbMsg::sortEuqMsgkong(const Value& a, const Value& b) {
    // This key is computed from the record by mathZbKongNums, not read from a field.
    return higherFirst(static_cast<double>(zbContorl::mathZbKongNums(a)),
                       static_cast<double>(zbContorl::mathZbKongNums(b)));
}

int zbMsg::sortEuqMsgBuwei(int64_t slotA, int64_t slotB, int64_t wanted) {
    // Two items that both match the wanted slot, or both miss it, tie, so later keys order them
    // within their group.
    const bool a = slotA == wanted, b = slotB == wanted;
    return a == b ? 0 : (a ? -1 : 1);
}

int zbMsg::sortEuqMsgBuwei2(int64_t slotA, int64_t slotB) {
    return slotA < slotB ? -1 : (slotA > slotB ? 1 : 0);
}

// Collects the sort keys of every id, sorts those items with one comparison and writes the ids
// back over the input. The list keeps its length and its ids; only their order changes.
std::vector<int64_t>& zbMsg::sortBy(std::vector<int64_t>& ids, std::optional<int64_t> slot,
                                    int order) const {
    // Each record's keys are read once; the comparisons then touch only numbers.
    struct Item {
        int64_t id, slot;
        double isNew, yanse, lev, pinjie, kong, cfgId;
    };
    std::vector<Item> items;
    items.reserve(ids.size());
    for (int64_t id : ids) {
        Value rec = table_.get(id);
        // An id without a record stays in the list with an empty record, so its numeric fields
        // compare as 0.
        if (!rec.isTable()) rec = Value::table();
        const double cfgId = num(rec.get("cfgID"));
        // The slot comes from the configuration row of the item, not from its own record.
        const Value row = g_getNameConTrol ? g_getNameConTrol->getAllMsgEqu(cfgId) : Value();
        items.push_back({id, row.get("buwei").asInt(), num(rec.get("isNew")), num(rec.get("yanse")),
                         num(rec.get("zbLev")), num(rec.get("pinjie")),
                         static_cast<double>(zbContorl::mathZbKongNums(rec)), cfgId});
    }
    // The wanted slot and then isNew are decided ahead of the keys of every order, including the
    // configuration id of order 4. Only when all of these tie does the instance id decide.
    auto decide = [&](const Item& a, const Item& b) {
        if (slot)
            if (int c = sortEuqMsgBuwei(a.slot, b.slot, *slot)) return c;
        if (int c = higherFirst(a.isNew, b.isNew)) return c;
        // Returns at the first pair that differs, so a later key matters only on a tie: in order
        // 1, yanse 4 against 4 and level 10 against 20 puts the second item first.
        auto chain = [&](std::initializer_list<std::pair<double, double>> keys) {
            for (const auto& [x, y] : keys)
                if (int c = higherFirst(x, y)) return c;
            return 0;
        };
        int c = 0;
        switch (order) {
            case 1:
                c = chain({{a.yanse, b.yanse}, {a.lev, b.lev}, {a.pinjie, b.pinjie}, {a.kong, b.kong}});
                break;
            case 2:
                c = chain({{a.lev, b.lev}, {a.yanse, b.yanse}, {a.pinjie, b.pinjie}, {a.kong, b.kong}});
                break;
            default:
                // Order 4 puts the higher configuration id first before anything else.
                if (order == 4 && a.cfgId != b.cfgId) return higherFirst(a.cfgId, b.cfgId);
                c = sortEuqMsgBuwei2(a.slot, b.slot);
                if (!c)
                    c = chain({{a.lev, b.lev}, {a.yanse, b.yanse}, {a.pinjie, b.pinjie}, {a.kong, b.kong}});
        }
        if (c) return c;
        // The higher instance id goes first, so items equal in all other keys do not depend on
        // their input order.
        return higherFirst(static_cast<double>(a.id), static_cast<double>(b.id));
    };
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return decide(a, b) < 0; });
    for (size_t i = 0; i < items.size(); ++i) ids[i] = items[i].id;
    return ids;
}

// Ranks by yanse first, then level, pinjie and the mathZbKongNums count.
std::vector<int64_t>& zbMsg::sortEuqMsg1(std::vector<int64_t>& ids,
                                         std::optional<int64_t> slot) const {
    return sortBy(ids, slot, 1);
}
// Swaps the first two keys of order 1, so level outranks yanse.
std::vector<int64_t>& zbMsg::sortEuqMsg2(std::vector<int64_t>& ids,
                                         std::optional<int64_t> slot) const {
    return sortBy(ids, slot, 2);
}
// Groups the items by ascending slot, then ranks each group as order 2 does.
std::vector<int64_t>& zbMsg::sortEuqMsg3(std::vector<int64_t>& ids,
                                         std::optional<int64_t> slot) const {
    return sortBy(ids, slot, 3);
}
// Puts higher configuration ids first; items sharing one fall through to the keys of order 3.
std::vector<int64_t>& zbMsg::sortEuqMsg4(std::vector<int64_t>& ids,
                                         std::optional<int64_t> slot) const {
    return sortBy(ids, slot, 4);
}
