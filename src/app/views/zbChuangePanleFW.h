// The gem panel zbChuangePanleFW: a piece's gem sockets and the gems in the bag; inlays the
// chosen gem (the server picks the socket), removes the gem of a tapped socket and merges
// five gems into one of the next level. Opened over the current window by the equipment
// card's gem button with the piece's id; gives the card its reload flag back on close.
#pragma once

#include <cstdint>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// Gem cells the list has at least.
inline constexpr int kRuneCells = 20;

class zbChuangePanleFW : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    void setSockets();
    void setRuneList();
    void touchRune(int64_t runeId);
    void touchSocket(int socket);
    void setDecPanle();
    // Every gem id the bag's gem table holds, counts of 0 included, ascending.
    static std::vector<int64_t> runeIds();

    Value euqID;
    int64_t touchGoodsID = 0;
    bool reload = false;
    std::vector<int64_t> runes;

  private:
    void renderRune(int index, const std::shared_ptr<pf::ui::Component>& tile);
    void afterChange();
};

void registerRunePanel();
