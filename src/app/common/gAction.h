// The effects singleton g_action: the floating tips (text, icon, equipment) that share one
// column of slots, and the small timed effects screens run on a node.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/engine/Callback.h"
#include "platform/engine/Node.h"
#include "platform/value/Value.h"

namespace pf::ui {
class Widget;
class Component;
}  // namespace pf::ui

inline constexpr int kShakeTag = 360;
inline constexpr int kFlightTag = 13;
inline constexpr int kTipZOrder = 2000;

// Arguments 3, 4, 6 and 8 of the text tip are accepted and change nothing; they are Values.
struct TipOptions {
    std::shared_ptr<pf::ui::Component> parent;  // absent: the UI root
    std::function<void()> callBack;             // when the tip has ended
    std::optional<std::string> onlyOne;         // once-key
    std::optional<double> nTime1;               // rise time
    std::optional<double> nTime2;               // fade time
    std::optional<double> scale;                // text scale (text tip only)
};

class _action {
  public:
    // A text tip: its display node, or nullptr when none is shown.
    pf::NodePtr ts_hszz_antion(const std::string& text, std::optional<int> colorID = std::nullopt,
                               const Value& testIndex = Value(), const Value& addCount = Value(),
                               const TipOptions& opts = {}, const Value& nDelayTime = Value(),
                               const Value& pos = Value());
    // An icon tip: the icon address is shown beside the text.
    pf::NodePtr ts_hszz_antionIcon(const std::string& text, std::optional<int> colorID,
                                   const std::string& icon, const TipOptions& opts = {});
    // An equipment tip: equMsg's colorID colours the text; testIndex a slot; addCount
    // switches the common stacking on.
    pf::NodePtr ts_hszz_antionEqu(const std::string& text, const Value& equMsg,
                                  std::optional<int> testIndex = std::nullopt,
                                  bool addCount = false, const TipOptions& opts = {});

    // A damped vertical shudder under tag 360, ending at the origin.
    void shakeAction(const pf::NodePtr& node, double offY = -10,
                     std::function<void()> endCallBack = {});
    // A flight by toPos under tag 13.
    void moveByAction(const pf::NodePtr& node, std::optional<pf::Vec2> atPos, pf::Vec2 toPos,
                      std::function<void()> callBack = {}, bool bRotate = false,
                      double nTime = 0.3);
    // A bouncing fall, an optional gathering, a wait and a blink.
    void dropAction(const pf::NodePtr& node, std::optional<pf::Vec2> pos = std::nullopt,
                    double height = 50, std::optional<pf::Vec2> toPos = std::nullopt,
                    std::function<void(const pf::NodePtr&)> callBack = {}, double ntime = 0.2,
                    int jumpTimes = 0, bool show = false);
    // The handler (up to 96 bytes) is held in the effect's own action, with no allocation.
    using ScaleAndFadeHandler = pf::Callback<void(const pf::NodePtr&), 96>;
    void ActionScaleAndFade(const pf::NodePtr& node, double nScaleBy,
                            ScaleAndFadeHandler callBack = {},
                            double ntime = 0.5);
    void ActionScaleAndFadeIn(const pf::NodePtr& node, double scaleBy = 1.2,
                              std::function<void(const pf::NodePtr&)> callBack = {},
                              double ntime = 0.1, double nDelayTime = 0);
};

// Tip slot state, common to the three kinds; anew at every load of the module.
struct TipSlots {
    int curAddCount = -2;
    int curAddCountTimes = 0;
    std::set<std::string> tbOnlyOne;
};
TipSlots& tipSlots();

// Types a text into a text component, one character per interval, then calls back.
void showTextActionFGUI(const std::shared_ptr<pf::ui::Widget>& text, const std::string& strText,
                        double nTime = 0.05, std::function<void()> endCallBack = {});

extern std::unique_ptr<_action> g_action;
