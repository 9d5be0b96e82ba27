// Local counters.
#include "app/gData/tbMsg/countMsg.h"

#include "app/common/bigInt.h"
#include "platform/engine/Director.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"

// Reads a counter from the settings on first use and works on the cached text from then on. An
// addition marks the id as changed and posts one flush, which writes the marked counters; the
// destructor flushes what is still waiting.
std::unique_ptr<countMsg> g_countMsg;

countMsg::~countMsg() { flush(); }

std::string& countMsg::cached(int64_t id) {
    auto it = counts_.find(id);
    if (it == counts_.end())
        it = counts_.emplace(id, pf::settings().getString(settingsKey(id), "0")).first;
    return it->second;
}

std::string countMsg::getTbCount(int64_t id) {
    const Value whole = getBigIntByStr(Value(cached(id))).second;
    return whole.isNil() ? std::string("0") : whole.toString();
}

void countMsg::addTbCount(int64_t id, const Value& amount) {
    std::string& text = cached(id);
    const Value sum = addBigInt(Value(text), amount).first;
    // The reference points into the cache, so this updates the counter itself. A sum that comes
    // back nil restarts it at "0".
    text = sum.isNil() ? std::string("0") : sum.toString();
    dirty_.insert(id);
    if (flushPosted_) return;
    flushPosted_ = true;
    pf::director().post(life_.bind([this] { flush(); }));
}

void countMsg::flush() {
    flushPosted_ = false;
    // Each marked id is already in the cache, because addTbCount loads it before marking it.
    for (int64_t id : dirty_) pf::settings().setString(settingsKey(id), counts_[id]);
    dirty_.clear();
}

PF_REGISTER_MODULE("app.gData.tbMsg.countMsg", [] { g_countMsg = std::make_unique<countMsg>(); });
