// The tutorial overlay g_newGuideWnd: shows a pointing step above every window, with a
// page chosen by the step's kind, a skip button, a talk panel and, for the pointing kinds
// 0 and 3, a finger that glides to the step's target with a frame laid over it. While
// open it holds the pending step, which the button binding advances after every press.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/control/newGuide.h"
#include "platform/engine/Node.h"
#include "platform/ui/Widget.h"

// The pending step with what the overlay found of its target: the point in engine screen
// coordinates (origin bottom left, y up) and the frame's size.
struct GuideOverlayStep : GuideStep {
    std::optional<pf::Vec2> pos;
    std::optional<pf::Size> size;
};

// What the target path of a step found.
struct GuideTarget {
    std::shared_ptr<pf::ui::Widget> element;
    pf::Size size;
    std::optional<pf::Vec2> point;  // nothing when the element has no world position
};

class newGuideWnd {
  public:
    void openWnd(const GuideStep& step);
    // Forgets the pending step and removes the root; harmless when closed.
    void closeWnd();

    // Walks a target path ("a|child|b") with the numbers of `icon` ("2_1"); nothing when
    // an element is missing.
    static std::optional<GuideTarget> findTarget(const std::string& item, const std::string& icon);

    std::shared_ptr<pf::ui::Component> rootLayout;
    std::optional<GuideOverlayStep> tbMsg;
    std::weak_ptr<pf::ui::Widget> touch;
    std::weak_ptr<pf::Node> finger;
    // Where the last finger went; kept across closes.
    std::optional<pf::Vec2> atPos;

    static constexpr double kGlideSeconds = 0.5;
    static constexpr double kFrameSide = 120;

  private:
    void skip();
    void talk();
};

extern std::unique_ptr<newGuideWnd> g_newGuideWnd;
