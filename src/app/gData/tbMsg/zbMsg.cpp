// The equipment store and its sort orders.
#include "app/gData/tbMsg/zbMsg.h"

#include <algorithm>

#include "app/control/getNameConTrol.h"
#include "app/control/heroRuleLinks.h"
#include "app/control/zbContorl.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "platform/module/Module.h"

std::unique_ptr<zbMsg> g_zbMsg;

namespace {
int higherFirst(double a, double b) { return a > b ? -1 : (a < b ? 1 : 0); }
int field(const Value& a, const Value& b, const char* name) {
    return higherFirst(num(a.get(name)), num(b.get(name)));
}
}  // namespace

Value zbMsg::getEuqTbMsg(const Value& id, const Value& playerId) const {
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
    if (!id.isNil()) table_.set(id, record.isTable() ? record : Value());
}

void zbMsg::setEuqTbMsgAll(const Value& map) {
    if (!map.isTable()) return;
    table_ = map;
    if (!g_bagMsg) return;
    for (const auto& [id, rec] : map.tbl()->entries())
        if (num(rec.get("inRole")) <= 0) g_bagMsg->setBagEuqTbMsg(id);
}

int zbMsg::sortEuqMsgNew(const Value& a, const Value& b) { return field(a, b, "isNew"); }
int zbMsg::sortEuqMsgYanse(const Value& a, const Value& b) { return field(a, b, "yanse"); }
int zbMsg::sortEuqMsgLev(const Value& a, const Value& b) { return field(a, b, "zbLev"); }
int zbMsg::sortEuqMsgPinjie(const Value& a, const Value& b) { return field(a, b, "pinjie"); }
int zbMsg::sortEuqMsgkong(const Value& a, const Value& b) {
    return higherFirst(static_cast<double>(zbContorl::mathZbKongNums(a)),
                       static_cast<double>(zbContorl::mathZbKongNums(b)));
}

int zbMsg::sortEuqMsgBuwei(int64_t slotA, int64_t slotB, int64_t wanted) {
    const bool a = slotA == wanted, b = slotB == wanted;
    return a == b ? 0 : (a ? -1 : 1);
}

int zbMsg::sortEuqMsgBuwei2(int64_t slotA, int64_t slotB) {
    return slotA < slotB ? -1 : (slotA > slotB ? 1 : 0);
}

std::vector<int64_t>& zbMsg::sortBy(std::vector<int64_t>& ids, std::optional<int64_t> slot,
                                    int order) const {
    struct Item {
        int64_t id;
        Value rec;
        int64_t slot;
    };
    std::vector<Item> items;
    items.reserve(ids.size());
    for (int64_t id : ids) {
        Value rec = table_.get(id);
        if (!rec.isTable()) rec = Value::table();
        const Value row =
            g_getNameConTrol ? g_getNameConTrol->getAllMsgEqu(num(rec.get("cfgID"))) : Value();
        items.push_back({id, rec, row.get("buwei").asInt()});
    }
    using Step = int (*)(const Value&, const Value&);
    auto decide = [&](const Item& a, const Item& b) {
        if (slot) {
            if (int c = sortEuqMsgBuwei(a.slot, b.slot, *slot)) return c;
        }
        if (int c = sortEuqMsgNew(a.rec, b.rec)) return c;
        auto run = [&](std::initializer_list<Step> steps, bool slotStep) {
            if (slotStep)
                if (int c = sortEuqMsgBuwei2(a.slot, b.slot)) return c;
            for (Step s : steps)
                if (int c = s(a.rec, b.rec)) return c;
            return 0;
        };
        int c = 0;
        switch (order) {
            case 1:
                c = run({sortEuqMsgYanse, sortEuqMsgLev, sortEuqMsgPinjie, sortEuqMsgkong}, false);
                break;
            case 2:
                c = run({sortEuqMsgLev, sortEuqMsgYanse, sortEuqMsgPinjie, sortEuqMsgkong}, false);
                break;
            case 3:
                c = run({sortEuqMsgLev, sortEuqMsgYanse, sortEuqMsgPinjie, sortEuqMsgkong}, true);
                break;
            default: {
                const double ca = num(a.rec.get("cfgID")), cb = num(b.rec.get("cfgID"));
                if (ca != cb) return higherFirst(ca, cb);
                c = run({sortEuqMsgLev, sortEuqMsgYanse, sortEuqMsgPinjie, sortEuqMsgkong}, true);
            }
        }
        if (c) return c;
        return higherFirst(static_cast<double>(a.id), static_cast<double>(b.id));
    };
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return decide(a, b) < 0; });
    for (size_t i = 0; i < items.size(); ++i) ids[i] = items[i].id;
    return ids;
}

std::vector<int64_t>& zbMsg::sortEuqMsg1(std::vector<int64_t>& ids,
                                         std::optional<int64_t> slot) const {
    return sortBy(ids, slot, 1);
}
std::vector<int64_t>& zbMsg::sortEuqMsg2(std::vector<int64_t>& ids,
                                         std::optional<int64_t> slot) const {
    return sortBy(ids, slot, 2);
}
std::vector<int64_t>& zbMsg::sortEuqMsg3(std::vector<int64_t>& ids,
                                         std::optional<int64_t> slot) const {
    return sortBy(ids, slot, 3);
}
std::vector<int64_t>& zbMsg::sortEuqMsg4(std::vector<int64_t>& ids,
                                         std::optional<int64_t> slot) const {
    return sortBy(ids, slot, 4);
}

PF_REGISTER_MODULE("app.gData.tbMsg.zbMsg", [] { g_zbMsg = std::make_unique<zbMsg>(); });
