// The offline summary of a spirit g_b_JLDrop: the time offline, the coins and the items
// gathered, sorted by id and, for one id, by amount from the most.
#pragma once

#include <memory>
#include <vector>

#include "app/views/panle/popupParts.h"
#include "platform/value/Value.h"

class b_JLDrop {
  public:
    // Entries {id, addNumber}, sorted by id ascending, then addNumber descending.
    static std::vector<Value> sorted(std::vector<Value> entries);
    void openWnd(double secondsOffline, double coins, std::vector<Value> entries = {});
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& panel() const { return pair_.panel; }

  private:
    popup::Pair pair_;
    std::vector<Value> entries_;
};

extern std::unique_ptr<b_JLDrop> g_b_JLDrop;
