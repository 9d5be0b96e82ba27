// The tower trial store.
#include "app/gData/tbMsg/shilianMsg.h"

#include <cmath>

#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"

std::unique_ptr<shilianMsg> g_shilianMsg;

namespace {
// A floor as the store holds it: a whole number from 1, else nullopt.
std::optional<int64_t> floorOf(const Value& v) {
    const auto n = v.toNumber();
    if (!n || !std::isfinite(*n) || *n < 1 || *n != std::floor(*n) || *n > 1e9) return std::nullopt;
    return static_cast<int64_t>(*n);
}
}  // namespace

shilianMsg::shilianMsg() : info_(Value::table()) { info_.set("ceng", Value(int64_t{1})); }

void shilianMsg::setshilianTbMsg(const Value& record) {
    if (!record.isTable()) return;
    info_ = record.deepCopy();
    const Value ceng = info_.get("ceng");
    // The floor indexes the floor tables: a value that names no floor is held as floor 1.
    if (!ceng.isNil() && !floorOf(ceng)) {
        cclog("shilianMsg: a trial floor that names no floor is held as 1", ceng);
        info_.set("ceng", Value(int64_t{1}));
    }
}

int64_t shilianMsg::getInfoCeng() {
    const auto f = floorOf(info_.get("ceng"));
    if (!f) info_.set("ceng", Value(int64_t{1}));
    return f.value_or(1);
}

std::array<double, 13> shilianMsg::mathEnemyAtt(int type) {
    std::array<double, 13> out{};
    const Value row = getCfgMsg("wjsy_D", Value(getInfoCeng()));
    const double r = type == 3 ? 1 : 0.7;
    for (int i = 1; i <= 12; ++i) out[static_cast<size_t>(i)] = row.get("att" + std::to_string(i)).asNumber(0) * r;
    return out;
}
