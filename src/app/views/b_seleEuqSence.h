// The item picker b_seleEuqSence: lists one kind of the player's items (equipment of the bag
// and worn by heroes, goods, gems or materials) and lets the player mark up to a maximum of
// them into the selection list of g_liandanMsg. Forging opens it in forging mode, the sect
// tasks in sect mode; the caller hears `closed` when it closes and reads the selection.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/common/WndBase.h"

class b_seleEuqSence : public WndBase {
  public:
    // Eligibility of a tile.
    enum class Mark { None, Eligible, NotEligible, Perfect, PerfectOnly };

    void initWnd() override;
    // (limit, caller window id, maximum, kind, title, mode).
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    // Bag equipment again: sorted by the mode (forging and sect: configuration order) or,
    // byChoice, by the sort choice; an answer's relisting keeps the view.
    void setEquList(bool byAnswer = false, bool byChoice = false);
    void setEquListItemOne(const Value& equId);
    void setGoodsList();
    void setHeroList();

    // The select control of an item: the maximum tip, else a toggle.
    void touchSelect(int64_t id, const std::shared_ptr<pf::ui::Widget>& control);
    Mark equMark(int64_t equId) const;
    Mark goodsMark(int64_t cfgId) const;

    // Filter and sort panel.
    void touchSaiXuan();
    void touchFilter(int key);
    void closeSaiXuan();
    bool filterOn(int key) const;
    int sortChoice() const;

    const std::vector<int64_t>& listed() const { return list_; }
    int kind() const { return kind_; }
    bool sectMode() const { return mode_.isNumber() && mode_.asInt() == 2; }
    bool forgingMode() const { return !mode_.isNil() && !sectMode(); }
    std::shared_ptr<pf::ui::Component> saiXuan() const { return saiXuan_; }
    std::shared_ptr<pf::ui::Component> equPopup() const { return equPopup_; }
    std::shared_ptr<pf::ui::Component> goodsPopup() const { return goodsPopup_; }

  private:
    void setTitle(const Value& title);
    void setEquCell(int64_t equId, const std::shared_ptr<pf::ui::Component>& cell,
                    bool empty = false);
    void setGoodsCell(int64_t cfgId, const std::shared_ptr<pf::ui::Component>& cell);
    void applyMark(Mark mark, const std::shared_ptr<pf::ui::Component>& cell,
                   const std::shared_ptr<pf::ui::Widget>& control);
    void showEquPopup(int64_t equId);
    void showGoodsPopup(int64_t cfgId);
    bool hidePopups();
    void showFilterStates();
    void bindSaiXuan();

    Value limit_, perfectKey_, mode_;
    std::string caller_;
    int64_t max_ = 1;
    int kind_ = 0;
    std::vector<int64_t> list_;
    std::map<int, bool> filter_;
    bool dirty_ = false;
    std::shared_ptr<pf::ui::Component> saiXuan_, equPopup_, goodsPopup_;
};

void registerItemPicker();
