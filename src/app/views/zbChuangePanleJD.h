// The appraisal panel zbChuangePanleJD: gives a piece one appraisal chosen from the recipe
// list (locked and open recipes), for three materials by the piece's level, free within the
// welfare packs' level bands. Shows the piece's full card. Opened over the current window by
// the equipment card's appraisal button with the piece's id; gives the card its reload flag
// back on close.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// The material that names where it comes from when short.
inline constexpr int64_t kAppraisalScroll = 12000025;

class zbChuangePanleJD : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    void setArmature();
    void setEuqHeadItem(const Value& equId);
    void setDaojuItem();
    void choose(int64_t key, int index);
    void pressAppraise();

    // The listed recipe rows: openType above -2 and key above 0, by sort then key.
    static std::vector<Value> recipeRows();
    // The hechengCailiao_D row for a piece level: the last row whose lev the level reaches,
    // walking in table order up to the first above it; 1 when none does.
    static int64_t materialRow(double zbLev);

    Value euqID;
    int64_t curSelectCfgID = 0;
    int curSelectIndex = -1;
    std::vector<Value> pfMsg;
    std::optional<std::string> ClStr;
    bool reload = false;

  private:
    void renderRecipe(int index, const std::shared_ptr<pf::ui::Component>& row);
    void setDescription();
    std::shared_ptr<pf::ui::Component> card() const;
};

void registerAppraisalPanel();
