// The pet detail popup g_ComponentPetDecPanle: one pet of the store over whatever window
// asked for it, with the action its caller allows (recall from the hero, out of the idle
// battle, or none).
#pragma once

#include <memory>

#include "platform/ui/Widget.h"
#include "platform/value/Value.h"

class ComponentPetDecPanle {
  public:
    // heroId above 0: the pet's owner on the hero screen (recall); below 0: the idle
    // battle (removal); nil: the picker (no action). Shown already: filled again.
    void openWnd(const Value& petId, const Value& heroId = Value());
    // Removes it and tells the windows beneath; nothing when it is not shown.
    void closeWnd();
    bool shown() const { return panel_ != nullptr; }
    const std::shared_ptr<pf::ui::Component>& panel() const { return panel_; }

  private:
    std::shared_ptr<pf::ui::Component> panel_;
    Value petId_, heroId_;
};

extern std::unique_ptr<ComponentPetDecPanle> g_ComponentPetDecPanle;
