/*
 * Keeps the ad count and the ad times in its own members, but reads the card times from the
 * account store g_baseMsg on each call, under a key made of a prefix and a number.
 */
#include "app/gData/tbMsg/adsMsg.h"

#include "app/gData/tbMsg/baseMsg.h"
#include "platform/module/Module.h"

std::unique_ptr<adsMsg> g_adsMsg;

namespace {

double otherNumber(const std::string& key) {
    if (!g_baseMsg) return 0;
    return g_baseMsg->getOther(Value(key)).asNumber(0);
}

}  // namespace

// The limit is applied on reading and not in the setter, so this getter changes the member.
int64_t adsMsg::getAdsGetTimes() {
    if (adsGetTimes_ > kMaxAdsGetTimes) adsGetTimes_ = kMaxAdsGetTimes;
    return adsGetTimes_;
}

double adsMsg::getAdsTime(const Value& purpose) const {
    const auto it = adsTimes_.find(purpose.toString());
    return it == adsTimes_.end() ? 0 : it->second;
}

// Card 1003 without an index reads "zskOpenTime3"; a given index is used as it is, without mod 10.
double adsMsg::getZskOpenTime(int64_t cardId, std::optional<int64_t> index) const {
    return otherNumber("zskOpenTime" + std::to_string(index ? *index : cardId % 10));
}

double adsMsg::getZskGetTime(int64_t cardId) const {
    return otherNumber("zskGetTime" + std::to_string(cardId % 10));
}

PF_REGISTER_MODULE("app.gData.tbMsg.adsMsg", [] { g_adsMsg = std::make_unique<adsMsg>(); });
