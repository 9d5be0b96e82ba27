// The chapter card g_b_storyMap: a full-screen card over the UI root, outside the window
// stack, that introduces a map (picture, name, two texts fading in one after the other).
// A touch on its background closes it.
#pragma once

#include <memory>

#include "platform/ui/Widget.h"
#include "platform/value/Value.h"

class b_storyMap {
  public:
    // Creates the card when none is shown, then fills it for the map.
    void openWnd(const Value& mapId);
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& view() const { return view_; }
    int64_t mapId() const { return mapId_; }

  private:
    std::shared_ptr<pf::ui::Component> view_;
    int64_t mapId_ = 0;
};

extern std::unique_ptr<b_storyMap> g_b_storyMap;

void registerStoryMap();
