// The bag b_bagSence (window "b_bagSence"): the equipment no hero wears in a virtual grid
// with its filter and sort panel, bulk decompose, the equipment detail card and the
// capacity line with the bag expansion; and the four item tabs (goods, gems, materials,
// pet-skill books) with their detail panels and item actions. Everything it changes is a
// request; the grids follow the answers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

namespace pf::ui {
class Component;
class List;
class Widget;
}  // namespace pf::ui

// Tabs of the bag (pages of "c2").
enum class BagTab { equ = 0, goods = 1, rune = 2, cailiao = 3, petSkill = 4 };

// The filter map of the equipment grid: quality q under key q, usable sockets s under
// 10 + s, grade g under 20 + g; keys 0, 10 and 20 are the groups' "all" buttons, which
// also stand for the values without a button of their own (0 sockets, quality 5 aside).
class BagFilter {
  public:
    BagFilter();
    // A piece shows when its three keys all hold 1 (a key never set does not).
    bool passes(int64_t quality, int64_t sockets, int64_t grade) const;
    // A press on the filter button of that number (0..6, 10..16, 20..26).
    void press(int button);
    // The state a button shows: its key for members and "all" buttons.
    int shown(int button) const;
    // The key a button stands for: quality buttons 1..6 are the qualities 1, 2, 3, 4, 6, 7.
    static int keyOf(int button);

  private:
    int get(int key, int unset) const;
    std::map<int, int> keys_;
};

class b_bagSence : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    // ---- equipment tab ----
    void setEquList(bool noAnima = false);
    void setEquListItemOne(const Value& equId);
    // true shows, false hides, nothing toggles the card of touchEuqEuqID.
    void showEquDecPanle(std::optional<bool> isVisible = std::nullopt);
    void setTextBagNum();
    // The filter panel: opened by "btnSx", closed by it (bySx) or by its close button or
    // the background.
    void openSaixuan();
    void closeSaixuan(bool bySx);
    void pressFilter(int button);
    void pressSort();
    // Selection mode and bulk decompose.
    void toggleSelectMode();
    void pressSelectAll();
    void pressDecompose();
    void toggleSelect(int64_t equId);
    // The bag expansion button: sold-out test, price, confirm, diamonds, request.
    void buyBagSpace();
    // sellValue + bought × step.
    static double expansionPrice(double sellValue, double bought, double step);

    // ---- item tabs ----
    void setGoodsList(int kind);
    // The ids a tab lists, ascending.
    static std::vector<int64_t> tabIds(int kind);
    void touchGoodsItem(const Value& goodsId, bool show);
    void setPetSkillListItemOne(const Value& bookId);
    // true shows the detail of touchGoodsID again, false hides it, nothing toggles it.
    void showSkillDecPanle(std::optional<bool> show = std::nullopt);
    // The goods merged five into one.
    static bool isMergeGoods(int64_t id) { return id >= 12000135 && id <= 12000141; }

    // ---- state ----
    BagFilter saixuan;
    bool showCheckBtn = false;
    std::vector<int64_t> selectEquMsg;
    std::set<int64_t> selectEquMsgID;
    bool selectAll = false;
    bool reloadEquList = false;
    std::vector<int64_t> tbEquMsg;
    Value touchEuqEuqID;
    bool bagTs = false;
    Value mainBtnIsVislbe;
    Value touchGoodsID;
    int overlay() const;
    int tab() const;

    std::shared_ptr<pf::ui::Component> decPanle, saixuanPanle, goodsDecPanle, petDecPanle;

  private:
    std::shared_ptr<pf::ui::List> list(const std::string& name) const;
    void setOverlay(int page);
    void bindButtons();
    void connectPorts();
    void renderEquCell(int index, const std::shared_ptr<pf::ui::Component>& cell);
    // The piece a built cell of the grid shows, 0 for an empty cell.
    int64_t equOfCell(const pf::ui::Widget* cell) const;
    void renderGoodsCell(const std::vector<int64_t>& ids, int kind, int index,
                         const std::shared_ptr<pf::ui::Component>& cell);
    void showSaixuanMarks();
    void untickBuiltBoxes();
    void clearSelection();
    void fillGoodsDecPanle();
    int capacity() const;
    std::vector<int64_t> goodsIds_[5];
    int clKind_ = 3;  // what the shared materials / books grid shows
};

void registerBagScreen();
