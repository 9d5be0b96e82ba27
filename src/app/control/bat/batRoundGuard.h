// The guard that ends a fight which cannot end by itself. A fight has no round limit; the
// guard ends it, at the end of a round, only when nobody acted in that round, or when the
// round ends in exactly the state (every unit's status, health, buffs and attribute buffs)
// in which an earlier round ended while the late-round increase was already running (from
// round 6 on; before it a repeated state may still move once the increase begins). A far
// cap of kFarRounds rounds stays against cycles that the state check cannot see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class batTbMsg;

class batRoundGuard {
  public:
    static constexpr int kFarRounds = 5000;
    static constexpr int kFirstComparedRound = 6;

    // A new fight.
    void reset();
    // The round `round` ends after `actions` actions: whether the fight cannot end by itself.
    bool stuck(const batTbMsg& store, int round, int actions);

  private:
    // Whether the digest was seen before in this fight; it is then (or was) kept. The
    // digests lie in an open-addressed table kept over fights for its capacity (0 marks a
    // free slot; the digest 0 has a flag of its own).
    bool seenBefore(uint64_t digest);
    void grow();
    std::vector<uint64_t> slots_;
    size_t count_ = 0;
    bool zeroSeen_ = false;
};
