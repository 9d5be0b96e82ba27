/*
 * Keeps the field's player cards and raid log in memory and turns each server answer into a change
 * of that store, a redraw of the field window, or both. response_fubenPk reads the operation
 * number and picks the step; where an operation does both, the store is written first, so the
 * window reads the new state. Log entries go through one checking copy before they are kept.
 * Claims wait in a queue in sending order and are matched to answers by that order alone, so each
 * claim sent must be queued once.
 */
#include "app/gData/tbMsg/fubenMsgPK.h"

#include "app/common/svNumber.h"

#include <algorithm>

#include "app/control/uiPorts.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/module/Module.h"

std::unique_ptr<fubenMsgPK> g_fubenMsgPK;

namespace {
// A page value of the log: 0 or 1; anything else (absent included) reads 1.
int64_t page01(const Value& v) {
    if (!v.isNumber()) return 1;
    const double d = v.asNumber();
    return d == 0 ? 0 : 1;
}

Value checkedEntry(const Value& in) {
    // The copy keeps the two writes below out of the answer's own tables, which the stored
    // callback still receives after the store has been filled.
    const Value e = in.deepCopy();
    e.set("result", Value(page01(in.get("result"))));
    e.set("status", Value(page01(in.get("status"))));
    return e;
}
}  // namespace

Value fubenMsgPK::getfubenTbMsg(const Value& userId) const {
    if (userId.isNil()) return cards_;
    return cards_.get(userId);
}

void fubenMsgPK::setfubenTbMsg(const Value& cards) { cards_ = cards.isTable() ? cards : Value::table(); }

Value fubenMsgPK::getTbfubenBatMsg(std::optional<int64_t> pos) const {
    if (!pos) {
        Value all = Value::table();
        for (const auto& e : log_) all.push(e);
        return all;
    }
    // Position 0, a negative one or one past the end gives nil, so a caller can walk the log until
    // nothing comes back.
    if (*pos < 1 || *pos > static_cast<int64_t>(log_.size())) return {};
    return log_[static_cast<size_t>(*pos - 1)];
}

void fubenMsgPK::setTbfubenBatMsg(const Value& entries) {
    log_.clear();
    if (!entries.isTable()) return;
    for (const auto& [k, e] : entries.tbl()->entries())
        if (e.isTable()) log_.push_back(checkedEntry(e));
}

void fubenMsgPK::sortBatMSgList(const Value& entries) {
    setTbfubenBatMsg(entries);
    // Entries without batTime or id count as 0 and sink to the end. For example (batTime 50, id
    // 3), (50, 7), (60, 1) becomes (60, 1), (50, 7), (50, 3).
    std::stable_sort(log_.begin(), log_.end(), [](const Value& a, const Value& b) {
        const double ta = a.get("batTime").asNumber(0), tb = b.get("batTime").asNumber(0);
        if (ta != tb) return ta > tb;
        return a.get("id").asNumber(0) > b.get("id").asNumber(0);
    });
}

int64_t fubenMsgPK::unclaimedCount() const {
    return std::count_if(log_.begin(), log_.end(), [](const Value& e) {
        return e.get("result").asInt(1) == 0 && e.get("status").asInt(1) == 0;
    });
}

void fubenMsgPK::claimSent(int64_t entryId, std::function<void(int64_t)> claimed) {
    claims_.push_back({entryId, std::move(claimed)});
}

bool fubenMsgPK::settleClaim(const Value& answer) {
    if (claims_.empty()) return false;
    // The claim leaves the queue before the status is looked at, so a refusal uses it up too. If
    // it stayed, the next answer would settle the wrong entry. Being a local by then, it also
    // stays valid if its callback sends another claim.
    Claim c = std::move(claims_.front());
    claims_.pop_front();
    const Value status = answer.get("status");
    if (!status.isNumber() || status.asNumber() < 0) return false;
    // The log may have been replaced since the claim was sent, so the entry is searched by id, not
    // by a kept position. If it is gone, the claim ends without a mark and without its callback.
    for (auto& e : log_)
        if (e.get("id").isNumber() && e.get("id").asInt() == c.entryId) {
            e.set("status", Value(1));
            if (c.claimed) c.claimed(c.entryId);
            return true;
        }
    return false;
}

void response_fubenPk(const Value& r) {
    // The answer's kind, checked: a kind out of range is refused and the answer does nothing
    // but run the stored callback.
    const auto nType = svNumber(r.get("nType"), SvKind::Code, "fubenPk.nType", -1);
    if (g_fubenMsgPK && nType) {
        // The window steps are calls into the field window, none while it is closed.
        auto& wnd = ports::B_mapFubenPlayer;
        switch (*nType) {
            case 2:
                g_fubenMsgPK->settleClaim(r);
                break;
            case 1:
                g_fubenMsgPK->sortBatMSgList(r.get("fubenPkMsgInfo"));
                wnd.setBatMsgList();
                break;
            case 3:
            case 4:
                g_fubenMsgPK->setfubenTbMsg(r.get("tbUserMsg"));
                wnd.setPlayerPanle();
                break;
            case 5: {
                const Value status = r.get("status");
                wnd.showBatAnima(status, r.get("userID"), r.get("value1"), r.get("value2"), r.get("dropItem"));
                // Only status 1 takes the player's panel away, and only after the animation call
                // has been made. The card in the store is left as it is.
                if (status.isNumber() && status.asNumber() == 1) wnd.delPlayerPanle(r.get("userID"));
                break;
            }
            case 6:
                wnd.setResItem();
                break;
            case 7:
                wnd.setPlayerPanle();
                wnd.setTextFBName();
                break;
            default:
                break;
        }
    }
    // Whatever the operation, the stored callback runs once with this answer.
    openResponseTagFunc(svTag::fubenPk, {r});
}

void registerFubenPkStore() {
    registerFeature("fubenMsgPK").store(g_fubenMsgPK).answer("response_fubenPk", response_fubenPk);
}

PF_REGISTER_MODULE("app.gData.tbMsg.fubenMsgPK", [] { registerFubenPkStore(); });
