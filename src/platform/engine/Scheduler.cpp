// Scheduler: per-frame entries that belong to no node.
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Director.h"

namespace pf {

UpdateEntryId Scheduler::scheduleUpdate(std::function<void(double)> fn, const std::string& name) {
    if (!fn) return 0;
    Entry e;
    e.id = nextId_++;
    e.name = name;
    e.fn = std::move(fn);
    e.startFrame = Director::instance().getFrameCount();
    entries_.push_back(std::move(e));
    return entries_.back().id;
}

void Scheduler::unscheduleUpdate(UpdateEntryId id) {
    for (auto& e : entries_)
        if (e.id == id) e.removed = true;
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

bool Scheduler::isScheduled(UpdateEntryId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && !e.removed; });
}

size_t Scheduler::entryCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void Scheduler::clear() {
    for (auto& e : entries_) e.removed = true;
    if (depth_ == 0) entries_.clear();
}

void Scheduler::update(double scaledDt, uint64_t frame) {
    Director& dir = Director::instance();
    ++depth_;
    // Entries added during this update are appended and skipped by the start frame; the
    // index loop tolerates the vector growing.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed || entries_[i].startFrame >= frame) continue;
        std::function<void(double)> fn = entries_[i].fn;  // the entry may go meanwhile
        dir.guard([&] { fn(scaledDt); });
    }
    if (--depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace pf
