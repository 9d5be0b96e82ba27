/*
 * Holds one chosen id per pair of kind and slot in a map; storing nullopt erases the pair, so a
 * lookup returns nullopt for cleared and never filled slots alike.
 */
#include "app/gData/tbMsg/selectMsg.h"

#include "platform/module/Module.h"

std::unique_ptr<selectMsg> g_selectMsg;

void selectMsg::setTbSelecMsg2(int64_t kind, int64_t slot, std::optional<int64_t> id) {
    if (id)
        slots_[{kind, slot}] = *id;
    else
        slots_.erase({kind, slot});
}

std::optional<int64_t> selectMsg::getTbSelecMsg2(int64_t kind, int64_t slot) const {
    auto it = slots_.find({kind, slot});
    if (it == slots_.end()) return std::nullopt;
    return it->second;
}

PF_REGISTER_MODULE("app.gData.tbMsg.selectMsg", [] { g_selectMsg = std::make_unique<selectMsg>(); });
