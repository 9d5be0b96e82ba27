// The selection store g_selectMsg: the id the item picker handed back last, and the ids
// chosen for the slots of the inheritance panel, by kind (GSelectTag) and slot.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace GSelectTag {
inline constexpr int64_t equ = 1;  // equipment ids
inline constexpr int64_t cw = 2;   // pet ids
}  // namespace GSelectTag

class selectMsg {
  public:
    // Replaces the picked id; nullopt forgets it.
    void setSelectID(std::optional<int64_t> id) { select_ = id; }
    std::optional<int64_t> getSelectID() const { return select_; }
    void setTbSelecMsg2(int64_t kind, int64_t slot, std::optional<int64_t> id);
    std::optional<int64_t> getTbSelecMsg2(int64_t kind, int64_t slot) const;
    // Forgets every slot of every kind.
    void cleanTbMsg() { slots_.clear(); }

  private:
    std::optional<int64_t> select_;
    std::map<std::pair<int64_t, int64_t>, int64_t> slots_;
};

extern std::unique_ptr<selectMsg> g_selectMsg;
