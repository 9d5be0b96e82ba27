/*
 * Runs the tutorial as a chain of configured steps. The constructor turns new_tip_D into two maps,
 * from window to steps and from step to start condition, so the table has to be readable before
 * the engine is built. A window trigger or a direct request picks a step, checks group status and
 * furthest map, and runs it. The overlay and the bubble receive a callback into advance, which
 * saves, asks for rewards and goes to the next key, while the story card gets only the key. Group
 * status is shared through g_newGuideMsg.
 */
#include "app/control/newGuide.h"

#include <algorithm>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/svNumber.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/newGuideMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/panle/A_story.h"
#include "app/views/panle/b_talk.h"
#include "app/views/panle/newGuideWnd.h"
#include "config/Config.h"
#include "public/define/define.h"

std::unique_ptr<newGuide> g_newGuide;

namespace {

// Second argument of request_newGuide, which also decides what the first one is: a group with 1, a
// step key with 100.
constexpr int64_t kGuideSaved = 1;
constexpr int64_t kGuideReward = 100;

std::string text(const Value& v) { return v.isNil() ? std::string() : v.toString(); }

Value other(int64_t id) { return g_baseMsg ? g_baseMsg->getOther(Value(id)) : Value(); }

double maxMap() {
    const Value m = other(otherDBMsgID.maxMap);
    return m.isNumber() ? m.asNumber() : 1;
}

void closeOverlay() {
    if (g_newGuideWnd) g_newGuideWnd->closeWnd();
}

}  // namespace

// Turns everything but a table into nil, so callers need a single isNil test.
Value guideRow(int64_t key) {
    const Value row = getCfgMsg("new_tip_D", Value(key));
    return row.isTable() ? row : Value();
}

newGuide::newGuide() {
    const Value rows = getCfgMsg("new_tip_D");
    if (!rows.isTable()) return;
    for (const auto& [k, row] : rows.tbl()->entries()) {
        if (!row.isTable()) continue;
        // The row's own key column wins over its index in the table; a row with no numeric key is
        // skipped.
        const Value key = row.get("key").isNil() ? k : row.get("key");
        if (!key.isNumber()) continue;
        const std::string wnd = text(row.get("openWnd"));
        if (!wnd.empty())
            isGuideWnd_[wnd].push_back({row.get("nType").asInt(0), key.asInt()});
        const Value open = row.get("open");
        if (!text(open).empty()) {
            std::vector<double> numbers;
            const Value parts = g_inalienContentByCfgMsg(open, 1, "_");
            if (parts.isTable())
                for (int64_t i = 1; i <= parts.len(); ++i)
                    numbers.push_back(parts.get(Value(i)).asNumber());
            // Element 0 is the prerequisite step's key, and element 1, when present, is the lowest
            // furthest map allowed. An empty list is stored too, and isOpen reads it as no
            // condition.
            OpenTb_[key.asInt()] = std::move(numbers);
        }
    }
    // The window trigger starts the first step that may run, so this order gives the lowest key
    // precedence.
    for (auto& [wnd, entries] : isGuideWnd_)
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
}

void newGuide::saveGroup(const Value& group) {
    if (group.isNil()) return;
    if (g_svSendMsgControl) g_svSendMsgControl->request_newGuide(group, Value(kGuideSaved));
    if (g_newGuideMsg) g_newGuideMsg->setTbGuideOfstatus(group, Value(1));
}

bool newGuide::isGroupDone(const Value& group) {
    // Without the tutorial store no group counts as finished.
    if (!g_newGuideMsg || group.isNil()) return false;
    const Value s = g_newGuideMsg->getTbGuide(group);
    return s.isNumber() && s.asNumber() == 1;
}

bool newGuide::isGuideContorlWnd(const std::string& wndId) {
    // A GuideID value of 1 turns off the window trigger alone; a direct getGuideContorl call does
    // not look at it.
    const Value sw = other(otherDBMsgID.GuideID);
    if (sw.isNumber() && sw.asNumber() == 1) return false;
    if (!g_WndMgr || g_WndMgr->getTopWndID() != wndId) return false;
    const auto it = isGuideWnd_.find(wndId);
    if (it == isGuideWnd_.end()) return false;
    const auto entries = it->second;  // a run may reach this trigger again
    for (const auto& [group, key] : entries)
        if (getGuideContorl(group, key)) return true;
    return false;
}

bool newGuide::getGuideContorl(int64_t group, std::optional<int64_t> key) {
    if (isGroupDone(Value(group))) return false;
    // Group 3 without a key starts at 301.
    const int64_t k = key.value_or(group * 100 + 1);
    if (!isOpen(k)) return false;
    // The result is ignored because it tells whether the overlay opened; a story, bubble or jump
    // step has run as well.
    getGuideConTorlByKey(k);
    return true;
}

bool newGuide::isOpen(int64_t key) const {
    const auto it = OpenTb_.find(key);
    if (it == OpenTb_.end() || it->second.empty()) return true;
    const std::vector<double>& n = it->second;
    const Value group = guideRow(key).get("nType");
    if (isGroupDone(group)) return false;
    // With a stored limit of 4, a furthest map of 3 fails and 4 passes.
    if (n.size() >= 2 && maxMap() < n[1]) return false;
    // The condition names a step, but status is kept per group, so the step is first resolved to
    // its group. An unusable key or a missing row leaves the status nil, which keeps the step
    // closed.
    const Value prereqGroup = guideRow(svId(n[0], "guide key").value_or(0)).get("nType");
    const Value status =
        g_newGuideMsg && !prereqGroup.isNil() ? g_newGuideMsg->getTbGuide(prereqGroup) : Value();
    if (status.isNil() || (status.isNumber() && status.asNumber() == 0)) return false;
    // An extra limit for group 13: the furthest map must be above 2. It applies only to steps with
    // a condition list, since the others returned at the top.
    if (group.isNumber() && group.asInt() == 13 && maxMap() <= 2) return false;
    return true;
}

bool newGuide::getGuideConTorlByKey(int64_t key) {
    const Value row = guideRow(key);
    if (row.isNil()) {
        closeOverlay();
        return false;
    }
    GuideStep step;
    step.GuideID = key;
    // Captures the key and not this; g_newGuide is looked up when the callback fires, so nothing
    // runs if the engine is gone by then.
    step.func = [key] {
        if (g_newGuide) g_newGuide->advance(key);
    };
    const int64_t kind = row.get("wndType").asInt(0);
    if (kind == kGuideJump) {
        if (g_WndMgr)
            if (auto wnd = g_WndMgr->getTbWndByUI(text(row.get("icon")))) g_WndMgr->openWnd(*wnd);
        // A jump waits for no input: it passes itself at once, and the next step runs inside this
        // call.
        step.func();
        return false;
    }
    if (kind == kGuideStory) {
        if (g_A_story) g_A_story->openWnd(key);
        return false;
    }
    if (kind == kGuideTalk) {
        if (g_b_talk) g_b_talk->openWnd(key, [f = step.func](int64_t) { f(); });
        return false;
    }
    if (g_newGuideWnd) g_newGuideWnd->openWnd(step);
    return true;
}

int64_t newGuide::getGuideNextKey(int64_t key) {
    const Value row = guideRow(key);
    const Value nextKey = row.get("nextKey");
    // Without a nextKey the chain goes to key + 1, so 301 leads to 302. A value of 0 or below, or
    // one that is not a number, ends the chain in advance.
    const int64_t next = nextKey.isNil() ? key + 1 : nextKey.asInt(0);
    // The group is finished at the row marked save, which need not be the last one; later steps
    // still follow, because advance does not test the group.
    if (row.get("save").asInt(0) == 1) saveGroup(row.get("nType"));
    if (row.get("dropID").asNumber(0) > 0 && g_svSendMsgControl)
        g_svSendMsgControl->request_newGuide(Value(key), Value(kGuideReward));
    return next;
}

void newGuide::advance(int64_t key) {
    const int64_t next = getGuideNextKey(key);
    if (next > 0) {
        // A card, a bubble or a missing row leaves the overlay unused, so the previous step's
        // overlay is closed here.
        if (!getGuideConTorlByKey(next)) closeOverlay();
        return;
    }
    closeOverlay();
}
