// The battle AI settings popup g_b_SetPanle: one of three choices for each of four battle
// behaviours, the quick mode, and the auto-mode and explanation-box switches.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/ui/UI.h"

class b_SetPanle {
  public:
    // The choices and switches of the battle AI; the game keeps no such store (tests
    // install one).
    struct Store {
        virtual ~Store() = default;
        // The value 1 to 3 chosen for a behaviour 1 to 4, 0 when none.
        virtual int64_t getbatAISetMsg(int64_t behaviour) const = 0;
        virtual void setTbAISetMsg2(int64_t behaviour, int64_t value) = 0;
        virtual void setISAI(int64_t on) = 0;
        virtual void setBtn000(int64_t on) = 0;
        virtual void setBtn111(int64_t on) = 0;
        // The maps to clear before the auto mode opens.
        virtual int64_t aiMap2() const = 0;
    };
    static std::unique_ptr<Store> store;

    // Builds the popup afresh on the UI root.
    void openWnd();
    // Removes the popup built last.
    void closeWnd();
    std::shared_ptr<pf::ui::Component> rootLayout;

  private:
    void touchChoice(int64_t behaviour, int64_t value);
    std::shared_ptr<pf::ui::Component> choice(int64_t behaviour, int64_t value) const;
    std::array<int64_t, 5> marked_{};
};

extern std::unique_ptr<b_SetPanle> g_b_SetPanle;
