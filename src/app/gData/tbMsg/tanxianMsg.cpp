// The expedition store.
#include "app/gData/tbMsg/tanxianMsg.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/gData/tbMsg/heroMsg.h"

std::unique_ptr<tanxianMsg> g_tanxianMsg;

double heroStamina(int64_t heroId) {
    if (!g_heroMsg) return 100;
    const Value v = g_heroMsg->getheroInfoTbMsg(Value(heroId)).get("tiliValue");
    return v.isNumber() ? v.asNumber() : 100;
}

bool tanxianMsg::isRightHero(const Value& noticeId, int64_t heroId) const {
    const Value notice = getTanxianInfo(noticeId);
    // A nil id makes getTanxianInfo return the whole board, which is a table too, so it has to be
    // refused separately.
    if (!notice.isTable() || noticeId.isNil()) return false;
    const Value wanted = notice.get("heroCfgID");
    const Value first = wanted.get(1);
    const Value role = getCfgMsg("role_D", Value(heroId));
    switch (notice.get("heroDecType").asInt(0)) {
        case 1:
            // The fallbacks differ (-1 and -2) so that two unreadable values do not compare as
            // equal.
            return !first.isNil() && (role.get("zuanzhi1").asInt(-1) == first.asInt(-2) ||
                                      role.get("zuanzhi2").asInt(-1) == first.asInt(-2));
        case 2: {
            const int64_t main = role.get("mainAtt").asInt(0);
            // Heroes of the fourth main attribute fit every attribute notice.
            return main == 4 || (!first.isNil() && main == first.asInt(-1));
        }
        case 3:
            // The notice can name two heroes, and matching either is enough.
            return first.asInt(-1) == heroId || wanted.get(2).asInt(-1) == heroId;
        case 4:
            return heroStamina(heroId) >= 100;
        default:
            // Any other kind, including a missing one read as 0, accepts every hero.
            return true;
    }
}

Value tanxianMsg::getTbSelectHeroMsgByIndex(size_t n) const {
    // n is unsigned, so 0 must be ruled out before n - 1 is formed, or it would wrap around.
    return n >= 1 && n <= picks_.size() ? Value(picks_[n - 1]) : Value();
}

Value tanxianMsg::getTbSelectHeroMsg(int64_t heroId) const {
    return std::find(picks_.begin(), picks_.end(), heroId) != picks_.end() ? Value(heroId)
                                                                           : Value();
}

void tanxianMsg::setTbSelectHeroMsg(int64_t heroId, bool add) {
    if (add) {
        // Duplicates are not checked here: a hero added twice needs two removals before
        // getTbSelectHeroMsg stops finding it.
        picks_.push_back(heroId);
        return;
    }
    auto it = std::find(picks_.begin(), picks_.end(), heroId);
    if (it != picks_.end()) picks_.erase(it);
}
