// The older hero detail panel g_heroDecPanle: a host hands it a component that holds its
// children and a hero's config id. Header and attributes, equipment slots with the set list
// and the quick-change store, attribute points, rune slots with the rune bag, used skills,
// the skill list with its detail, and the story. It reads the legacy stores (legacyStores.h)
// and sends its actions with request_heroDecMsg; a host redraws it with reloadWnd after an
// answer. The damage explanation popup g_ComponentAttHurt is opened from it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UI.h"
#include "platform/value/Value.h"

class heroDecPanle {
  public:
    using ComPtr = std::shared_ptr<pf::ui::Component>;
    // The operations of request_heroDecMsg.
    enum Op : int {
        kSkillOff = 1, kSkillOn = 2, kSavePoints = 5, kResetPoints = 6, kInlay = 7, kRemoveRune = 8,
        kFlashGet = 11, kFlashClean = 12
    };
    static constexpr int64_t kHammer = 13000001;

    // Opens the panel in the component for the hero; `onClose` runs for the close button.
    void openWnd(const ComPtr& component, int64_t heroId, std::function<void()> onClose = {});
    void reloadWnd();

    // Attribute points.
    int64_t mathMAxAttPiont() const;
    static int64_t resetCost(int64_t earlierResets);
    void setTianfuPanle(bool redraw = false, const ComPtr& component = nullptr, bool readOnly = false,
                        const Value& heroRecord = {});
    void initEquTTMsgItem(const ComPtr& list, int64_t heroId, const ComPtr& component = nullptr,
                          bool readOnly = false);
    void setHeroEquPanle(int64_t heroId, const ComPtr& component);
    const std::array<int64_t, 8>& pending() const { return addAtt_; }
    int64_t freeCount() const { return curFreeCount_; }

    // Runes.
    static bool slotOpenByLevel(int slot, int64_t playerLev);
    static int64_t slotOpenLevel(int slot);
    // The rune value shown: value x (1 + VIP 18 / 100 + sect 19 / 100) x (1 + star link),
    // floored to one decimal; another player's hero leaves VIP and sect out.
    static double runeValue(double value, double vip, double sect, double starLink, bool own = true);
    void setFuwenPanle();
    void setFuwenPanleIndex(int slot, const ComPtr& component = nullptr, const Value& heroRecord = {});
    void setFuwenPanleIndexUser(int slot, const ComPtr& component, const Value& heroRecord,
                                const Value& playerRecord);
    void showFwbagList();
    void setBagFWList();
    void touchFWItem(const std::shared_ptr<pf::ui::Widget>& entry, int position);
    void setFWDec();
    void inlaySelected();
    void reloadBagMWListItemOne(int64_t runeId);
    void setImageTouchAction(const std::shared_ptr<pf::ui::Widget>& icon, bool on, int kind);
    std::optional<int> selectedRune() const { return cutTouchFWIndex_; }
    const std::vector<int64_t>& bagRunes() const { return FWBagMsg_; }

    // Skills and story.
    static std::vector<int64_t> heroSkillIds(int64_t heroId);
    void setHeroSkillPanle(int64_t heroId, const ComPtr& component = nullptr);
    void setHeroSkillListItem(const ComPtr& entry, int64_t skillId, bool select);
    void touchHeroSkillPanle(std::optional<int64_t> skillId, std::optional<int> position);
    void showSkillDecPanle(const ComPtr& entry, int64_t skillId, bool redraw);
    void setHeroStory(int64_t heroId);
    int64_t shownSkill() const { return curShowSkillCfgID_; }

    const ComPtr& root() const { return rootLayout_; }

  private:
    struct TouchMemory {
        double scaleX = 1, scaleY = 1, x = 0, y = 0;
        std::weak_ptr<pf::ui::Widget> animated;
        bool remembered = false;
    };
    void bindFrame();
    void setHeroAtt();
    void setUseSkills();
    void setEquPanle();
    void setChangeFlash();
    void addPoint(int kind);
    void removePoint(int kind);
    void savePoints();
    void resetPoints();
    void drawPointEntries(const ComPtr& panel, const Value& record, bool readOnly);
    void removeRune(int slot);
    bool rankOpen() const;
    void drawEquTile(const ComPtr& tile, const Value& record) const;

    ComPtr rootLayout_;
    int64_t curShowHeroID_ = 0;
    std::function<void()> onClose_;
    std::array<int64_t, 8> addAtt_{};
    int64_t curFreeCount_ = 0;
    std::vector<int64_t> FWBagMsg_;
    std::optional<int> cutTouchFWIndex_;
    std::weak_ptr<pf::ui::Component> showSKillItem_;
    int64_t curShowSkillCfgID_ = 0;
    std::map<int, TouchMemory> touch_;
};

extern std::unique_ptr<heroDecPanle> g_heroDecPanle;

// The damage explanation popup over a backdrop.
class ComponentAttHurt {
  public:
    void openWnd();
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& panel() const { return panel_; }

  private:
    std::shared_ptr<pf::ui::Component> backdrop_, panel_;
};

extern std::unique_ptr<ComponentAttHurt> g_ComponentAttHurt;
