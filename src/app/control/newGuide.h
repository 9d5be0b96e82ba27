// The tutorial step engine g_newGuide. Steps are the rows of new_tip_D, grouped by their
// nType; a group starts when a window bound to one of its steps becomes the top window or
// when a screen asks for it, and its steps then follow one another as an overlay step,
// a story card, a dialogue bubble or a jump to a window. The engine keeps no progress of
// its own: a pending step lives in the overlay, the card or the bubble, and finished
// groups live in the tutorial store.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/value/Value.h"

// Step kinds of the wndType column.
inline constexpr int kGuideStory = 1;
inline constexpr int kGuideTalk = 2;
inline constexpr int kGuideJump = 5;

// The pending step handed to the overlay: its key and its advance.
struct GuideStep {
    int64_t GuideID = 0;
    std::function<void()> func;
};

class newGuide {
  public:
    // Builds the trigger map and the condition map from the whole of new_tip_D.
    newGuide();

    // The window trigger: true when a step started.
    bool isGuideContorlWnd(const std::string& wndId);
    // Starts a group at a key (group * 100 + 1 when absent): true when the step ran.
    bool getGuideContorl(int64_t group, std::optional<int64_t> key = std::nullopt);
    // Runs a step; true when it opened the overlay.
    bool getGuideConTorlByKey(int64_t key);
    // Passes a step (saves its group, asks for its reward) and gives the next key.
    int64_t getGuideNextKey(int64_t key);
    // The advance of a step: pass it, then run the next one or close the overlay.
    void advance(int64_t key);
    // Whether the start condition of a step holds.
    bool isOpen(int64_t key) const;

    // window id -> (group, key), in ascending key order
    const std::map<std::string, std::vector<std::pair<int64_t, int64_t>>>& isGuideWnd() const {
        return isGuideWnd_;
    }
    const std::map<int64_t, std::vector<double>>& OpenTb() const { return OpenTb_; }

    // Finishes a group: the request first (the sender writes its own status), then 1.
    static void saveGroup(const Value& group);
    // Finished means status 1; the prerequisite test counts any status but 0.
    static bool isGroupDone(const Value& group);

  private:
    std::map<std::string, std::vector<std::pair<int64_t, int64_t>>> isGuideWnd_;
    std::map<int64_t, std::vector<double>> OpenTb_;
};

extern std::unique_ptr<newGuide> g_newGuide;

// A step's row of new_tip_D, nil when none.
Value guideRow(int64_t key);
