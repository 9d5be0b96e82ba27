// Task and achievement counters g_taskConTrol: the server's counters of today's limited
// actions and of lifetime values, the task records with their reward flags, and two
// registries through which screens follow a counter. Counters change only through the
// server's answers; the local writes serve older panels until the next answer.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/value/Value.h"

namespace pf::ui {
class Widget;
}

class taskConTrol {
  public:
    // A daily or plain counter; nil when absent or when no id is given. Ids from
    // Daily_mathlev on stand per level under id * 100 + level (level 0 by default).
    Value getTaskFinishNum(const Value& id, const Value& level = Value()) const;
    // A lifetime counter under type * 1000000 + level (level 1 by default); 0 when absent.
    int64_t getAchivementFinishNum(const Value& type, const Value& level = Value()) const;
    // The value under a raw key, 0 when absent; without a key the whole counter map.
    Value getTaskStatisticsInfo(const Value& key = Value()) const;
    // type * 1000000 + (value, else level, else 0).
    static int64_t GetAchivementId(const Value& type, const Value& level = Value(),
                                   const Value& value = Value());
    // The counter key that getTaskFinishNum reads.
    static int64_t dailyKey(int64_t id, const Value& level);
    // A task record of kind 1 to 3 ({} when no blob is held; nil for other kinds or ids).
    Value getTaskInfo(const Value& kind, const Value& taskId) const;
    // That record's `reward`; nil when no blob is held.
    Value getTaskInfoReward(const Value& kind, const Value& taskId) const;

    // Local writes under raw keys; nothing is sent.
    int64_t addTaskFinishNum(const Value& key, int64_t amount);
    int64_t setTaskFinishNum(const Value& key, int64_t value);
    int64_t addAchivementFinishNum(const Value& type, const Value& level, int64_t value,
                                   bool replace = false);

    // A label that shows the counter under the key while its window exists; the same key,
    // window and tag replace the earlier one.
    void setItemCallback(const Value& key, const std::string& wndId, const Value& tag,
                         const std::shared_ptr<pf::ui::Widget>& label);
    // One function per window under the achievement key of (type, level).
    void setCallBackFunc(const Value& type, const Value& level, const std::string& wndId,
                         std::function<void()> fn);

    // Answers.
    void taskInfo(const Value& answer);
    void taskReward(const Value& answer);

    bool loaded() const { return loaded_; }

  private:
    Value counter(int64_t key) const;

    bool loaded_ = false;
    Value counters_ = Value::table();  // key -> {num}
    Value blob_;                       // nil until the first full load
    std::map<int64_t, std::map<std::string, std::map<std::string, std::weak_ptr<pf::ui::Widget>>>>
        labels_;
    std::map<int64_t, std::map<std::string, std::function<void()>>> callbacks_;
};

extern std::unique_ptr<taskConTrol> g_taskConTrol;
