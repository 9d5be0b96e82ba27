// Scheduler: the per-frame entries that run once every frame, not tied to any node.
// Node schedules live on their nodes (Node::schedule); this class only runs the entries
// that belong to nobody, such as the game's frame timers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pf {

using UpdateEntryId = uint64_t;

class Scheduler {
  public:
    // Registers fn to run every frame with the frame time times the global time scale.
    // It runs whether or not any scene runs (it is never paused) and first runs in the
    // frame after the one in which it was registered. Returns the entry's id (never 0).
    UpdateEntryId scheduleUpdate(std::function<void(double scaledDt)> fn,
                                 const std::string& name = "");
    // Removes an entry; safe from inside any entry, its own included. Unknown ids: nothing.
    void unscheduleUpdate(UpdateEntryId id);
    bool isScheduled(UpdateEntryId id) const;
    size_t entryCount() const;
    void clear();

    // Runs every entry registered before this frame, in order of registration; an entry
    // removed during the frame before its turn does not run. Each call is guarded.
    void update(double scaledDt, uint64_t frame);

  private:
    struct Entry {
        UpdateEntryId id = 0;
        std::string name;
        std::function<void(double)> fn;
        uint64_t startFrame = 0;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    UpdateEntryId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace pf
