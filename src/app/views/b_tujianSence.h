// The equipment handbook b_tujianSence (window "b_tujianSence"): every piece the game
// offers in three groups (set pieces by suit, special pieces by slot, world pieces by slot)
// with the pieces ever collected marked, a collection percentage and the collection bonuses
// of each group, and a detail card of any piece with browsing to the next and previous one.
// It reads the collection store and sends nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

class b_tujianSence : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    // Shows the card of a piece, or hides it when it is shown.
    void showEuqDecPanle(const Value& cfgId);
    // Browsing from the card's piece: -1 back, +1 forward. The id shown next, or 0 with the
    // tip at either end.
    int64_t browse(int step);
    int64_t nextId(int64_t id, int step) const;

    // The row page of a special slot group of n pieces: 0 above 24, 1 above 18, else 2.
    static int csRowPage(size_t n);
    // Collected pieces of a suit.
    static int collectedOfSuit(int64_t suitId, int64_t parts);

    std::vector<int64_t> suits;
    std::vector<int64_t> csGroups[7];
    std::vector<int64_t> lqGroups[7];
    int64_t shownId = 0;
    std::shared_ptr<pf::ui::Component> decPanle;

  private:
    void buildLists();
    void fillBonusPanels();
    void fillCard(int64_t id);
    void renderTao(int index, const std::shared_ptr<pf::ui::Component>& row);
    void renderCs(int index, const std::shared_ptr<pf::ui::Component>& row);
    void renderLq(int index, const std::shared_ptr<pf::ui::Component>& row);
    void fillTile(const std::shared_ptr<pf::ui::Component>& tile, int64_t id, double quality);
};

void registerHandbook();
