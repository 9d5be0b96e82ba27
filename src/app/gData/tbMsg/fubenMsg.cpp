#include "app/gData/tbMsg/fubenMsg.h"

std::unique_ptr<fubenMsg> g_fubenMsg;

void fubenMsg::mergefubenTbMsg(const Value& tbfubenInfo) {
    if (!tbfubenInfo.isTable()) return;
    tbfubenInfo.tbl()->forEach([&](const Value& k, const Value& v) { run_.set(k, v); });
}

Value fubenMsg::getfubenTbMsgHero(const Value& heroId) const {
    const Value heroes = run_.get(Value("tbBatHeroInfo"));
    const Value entry = heroes.isTable() ? heroes.get(heroId) : Value();
    return entry.isTable() ? entry : Value::table();
}

bool fubenMsg::isOpenXMTa(int buffId, std::optional<int> slot) const {
    static const Value kCur("curXmTa"), kIndex("curXmTaIndex");
    const Table* run = run_.tbl();
    if (!run) return false;
    const Value cur0 = run->get(kCur);
    if (cur0.isNil()) return false;
    const auto cur = cur0.toNumber();
    if (!cur || *cur != buffId) return false;
    if (!slot) return true;
    const auto index = run->get(kIndex).toNumber();
    return index && *index == *slot;
}
