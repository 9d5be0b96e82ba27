/*
 * Holds the server's counters and task records and passes counter changes on to registered labels
 * and functions. A full answer replaces everything held; an answer with itype 100 merges single
 * records and then refreshes the listeners of open windows, and a reward answer marks one task
 * record. The last two are ignored until a full answer has arrived. Daily and achievement counters
 * share one map and are kept apart only by how their keys are computed. Local writes change that
 * map without telling any listener.
 */
#include "app/control/taskConTrol.h"

#include "app/control/uiLink.h"
#include "platform/ui/Widget.h"
#include "public/define/define.h"

std::unique_ptr<taskConTrol> g_taskConTrol;

namespace {

constexpr int64_t kAchivementBase = 1000000;

// Gives the field of the blob that holds this kind's records; null tells the callers that there is
// no such map.
const char* blobMap(const Value& kind) {
    if (!kind.isNumber()) return nullptr;
    const int64_t k = kind.asInt();
    if (k == g_TaskType.Daily) return "dailyTaskInfo";
    if (k == g_TaskType.Achivement) return "achivementTaskInfo";
    if (k == g_TaskType.Level) return "levelTaskInfo";
    return nullptr;
}

Value tableOr(const Value& v) { return v.isTable() ? v : Value::table(); }

}  // namespace

// If id 40 lies in the per-level range, level 3 gives key 4003. Levels must stay below 100, or
// they run into the keys of the next id.
int64_t taskConTrol::dailyKey(int64_t id, const Value& level) {
    if (id < g_TaskStatisticsType.Daily_mathlev) return id;
    return id * 100 + level.asInt(0);
}

Value taskConTrol::counter(int64_t key) const { return counters_.get(Value(key)); }

Value taskConTrol::getTaskFinishNum(const Value& id, const Value& level) const {
    if (!id.isNumber()) return Value();
    return counter(dailyKey(id.asInt(), level)).get("num");
}

int64_t taskConTrol::getAchivementFinishNum(const Value& type, const Value& level) const {
    if (!type.isNumber()) return 0;
    // Type 3 without a level reads key 3000001. GetAchivementId would use level 0 there, so the
    // two agree only when a level is given.
    const int64_t key = type.asInt() * kAchivementBase + (level.isNil() ? 1 : level.asInt());
    return counter(key).get("num").asInt(0);
}

Value taskConTrol::getTaskStatisticsInfo(const Value& key) const {
    if (key.isNil()) return counters_;
    return Value(counters_.get(key).get("num").asInt(0));
}

int64_t taskConTrol::GetAchivementId(const Value& type, const Value& level, const Value& value) {
    const Value l = !value.isNil() ? value : level;
    return type.asInt(0) * kAchivementBase + l.asInt(0);
}

Value taskConTrol::getTaskInfo(const Value& kind, const Value& taskId) const {
    if (!blob_.isTable()) return Value::table();
    const char* map = blobMap(kind);
    if (!map) return Value();
    return blob_.get(map).get(taskId);
}

Value taskConTrol::getTaskInfoReward(const Value& kind, const Value& taskId) const {
    if (!blob_.isTable()) return Value();
    return getTaskInfo(kind, taskId).get("reward");
}

int64_t taskConTrol::addTaskFinishNum(const Value& key, int64_t amount) {
    return setTaskFinishNum(key, counters_.get(key).get("num").asInt(0) + amount);
}

int64_t taskConTrol::setTaskFinishNum(const Value& key, int64_t value) {
    if (key.isNil()) return value;
    Value rec = counters_.get(key);
    if (!rec.isTable()) {
        rec = Value::table();
        counters_.set(key, rec);
    }
    // A new record is already in the map at this point, so this write relies on table values
    // sharing their contents.
    rec.set("num", Value(value));
    return value;
}

int64_t taskConTrol::addAchivementFinishNum(const Value& type, const Value& level, int64_t value,
                                            bool replace) {
    const Value key(type.asInt(0) * kAchivementBase + (level.isNil() ? 1 : level.asInt()));
    const int64_t after = addTaskFinishNum(key, value);
    // The sum is returned even when the value replaces the counter: with 5 stored and 3 given, the
    // result is 8 and the map holds 3.
    if (replace) setTaskFinishNum(key, value);
    return after;
}

void taskConTrol::setItemCallback(const Value& key, const std::string& wndId, const Value& tag,
                                  const std::shared_ptr<pf::ui::Widget>& label) {
    if (!key.isNumber() || !label) return;
    // A nil tag becomes the empty string, so a window has one untagged label per key. Nothing is
    // written now; the label first changes with the next partial answer for its key.
    labels_[key.asInt()][wndId][tag.isNil() ? std::string() : tag.toString()] = label;
}

void taskConTrol::setCallBackFunc(const Value& type, const Value& level, const std::string& wndId,
                                  std::function<void()> fn) {
    // A missing level is turned into 1 to match the key under which achievement counters are read
    // and written.
    callbacks_[GetAchivementId(type, level.isNil() ? Value(1) : level)][wndId] = std::move(fn);
}

void taskConTrol::taskInfo(const Value& answer) {
    const Value str = answer.get("str");
    // Shown before the answer is sorted by kind, so the message appears even when the counters are
    // then ignored.
    if (!str.isNil()) uiTip(str.toString(), 2);
    const Value counters = answer.get("taskStatisticsInfo").get("taskStatisticsInfo");
    if (answer.get("itype").isNumber() && answer.get("itype").asInt() == 100) {
        // A partial answer before the first full load is dropped, since there is no complete set
        // to merge it into.
        if (!loaded_ || !counters.isTable()) return;
        for (const auto& [key, record] : counters.tbl()->entries()) {
            // Stored before its listeners run, so a callback that reads this counter sees the new
            // value. Records later in the same answer are not in yet.
            counters_.set(key, record);
            // Both registries use integer keys, so a record under another kind of key is stored
            // but has no listeners.
            if (!key.isNumber()) continue;
            const int64_t k = key.asInt();
            if (auto it = labels_.find(k); it != labels_.end())
                for (const auto& [wnd, byTag] : it->second) {
                    // A closed window is passed over but stays registered, and is served again
                    // once it is open.
                    if (!uiIsWndOpen(wnd)) continue;
                    for (const auto& [tag, weak] : byTag)
                        if (auto label = weak.lock())
                            label->setText(record.get("num").isNil() ? std::string("0")
                                                                     : record.get("num").toString());
                }
            if (auto it = callbacks_.find(k); it != callbacks_.end()) {
                // A callback may register again while it runs.
                const auto byWnd = it->second;
                // setCallBackFunc also stores empty functions, so each is tested before the call.
                for (const auto& [wnd, fn] : byWnd)
                    if (fn && uiIsWndOpen(wnd)) fn();
            }
        }
        return;
    }
    blob_ = tableOr(answer.get("taskBlob"));
    // The deep copy keeps later local writes out of the answer's own tables. An answer without
    // counters empties the map, and no listener runs on a full load.
    counters_ = tableOr(counters).deepCopy();
    loaded_ = true;
}

void taskConTrol::taskReward(const Value& answer) {
    if (!loaded_) return;
    const char* map = blobMap(answer.get("itype"));
    if (!map) return;
    const Value taskId = answer.get("taskid");
    if (taskId.isNil()) return;
    // The kind's map and the task's record are created when absent, so the reward flag can be read
    // back even for a task the full load did not list. An existing record keeps its other fields.
    Value tasks = blob_.get(map);
    if (!tasks.isTable()) {
        tasks = Value::table();
        blob_.set(map, tasks);
    }
    Value rec = tasks.get(taskId);
    if (!rec.isTable()) {
        rec = Value::object({{"taskid", taskId}});
        tasks.set(taskId, rec);
    }
    rec.set("reward", Value(true));
}
