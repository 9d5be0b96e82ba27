// The item picker g_B_BagSelect: a view of the bag's equipment and one of the pets, from
// which the inheritance panel picks one item. The pick goes into g_selectMsg and the
// caller's callback runs when the picker closes; an open forgets the last pick, so a close
// without a pick hands back none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/ui/UI.h"
#include "platform/value/Value.h"

class B_BagSelect {
  public:
    using ComPtr = std::shared_ptr<pf::ui::Component>;
    static constexpr int64_t kEquView = 0, kPetView = 101;

    // mode 0 (or absent) the equipment view, 101 the pet view, anything else no view; a
    // slotType of 1 or more loads the equipment view on that category page.
    void openWnd(std::optional<int64_t> mode = std::nullopt, std::optional<int64_t> slotType = std::nullopt);
    void setSeleFuc(std::function<void()> fn) { seleFuc_ = std::move(fn); }
    // Runs the selection callback, then removes the component.
    void closeWnd();

    void showEquView();
    void showPetView(std::optional<int64_t> sort = std::nullopt);
    void touchEqu(int64_t id);
    void touchPet(std::optional<int64_t> id);

    // The equipment ids sorted by a "bagEquType" 1 to 3, every key descending, ending in
    // configuration id and id: a total order.
    static void sortEqu(std::vector<int64_t>& ids, int64_t sortType,
                        const std::function<double(int64_t)>& scoreOf);
    // The score of an item: its pinfen, or the computed one.
    static double scoreOf(int64_t id);

    const ComPtr& view() const { return view_; }
    const std::vector<int64_t>& equList() const { return equList_; }
    const std::vector<int64_t>& petList() const { return petList_; }
    const std::set<int64_t>& marked() const { return marked_; }

  private:
    void loadEquList();
    void setEquRow(const ComPtr& row, int64_t id);
    void setPetRow(const ComPtr& row, int64_t id);
    void setPetDetail(const Value& pet);
    ComPtr equPanle() const;
    ComPtr rowOfEqu(int64_t id) const;
    ComPtr rowOfPet(int64_t id) const;
    void buyBag();

    ComPtr view_;
    std::function<void()> seleFuc_;
    std::vector<int64_t> equList_, petList_;
    std::set<int64_t> marked_;
    int64_t touchedEqu_ = 0, touchedPet_ = 0, equipped_ = 0;
};

extern std::unique_ptr<B_BagSelect> g_B_BagSelect;
