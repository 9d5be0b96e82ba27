/*
 * Judges at the end of a round whether a fight is stuck, first from the bare counts of actions and
 * rounds, then by folding the units' state into one 64-bit digest. The digest is looked up and
 * recorded in the same step, so a state met twice since the last reset ends the fight. reset must
 * run before a new fight, or states of the previous one would count as repeats.
 */
#include "app/control/bat/batRoundGuard.h"

#include <algorithm>
#include <bit>

#include "app/control/bat/batRoleInfo.h"
#include "app/control/bat/batTbMsg.h"

namespace {
// A 64-bit digest of the units' state, in the store's order.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void add(uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 1099511628211ull;
    }
    // Folds -0.0 into 0.0, which compare equal but differ in their bits.
    void add(double v) { add(std::bit_cast<uint64_t>(v == 0 ? 0.0 : v)); }
    void add(int64_t v) { add(static_cast<uint64_t>(v)); }
    void add(int v) { add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
};
}  // namespace

void batRoundGuard::reset() {
    std::fill(slots_.begin(), slots_.end(), 0);
    count_ = 0;
    zeroSeen_ = false;
}

// The size starts at 1024 and doubles, so it stays the power of two that the probe's mask needs.
void batRoundGuard::grow() {
    std::vector<uint64_t> old(slots_.empty() ? 1024 : 2 * slots_.size(), 0);
    old.swap(slots_);
    count_ = 0;
    for (uint64_t h : old)
        if (h != 0) seenBefore(h);
}

bool batRoundGuard::seenBefore(uint64_t digest) {
    if (digest == 0) {
        const bool seen = zeroSeen_;
        zeroSeen_ = true;
        return seen;
    }
    // Keeps half the slots free, so the probe meets a 0 and ends; the 513th digest doubles a table
    // of 1024.
    if (2 * (count_ + 1) > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = (digest * 0x9e3779b97f4a7c15ull) >> 20 & mask;; i = (i + 1) & mask) {
        if (slots_[i] == digest) return true;
        if (slots_[i] == 0) {
            slots_[i] = digest;
            ++count_;
            return false;
        }
    }
}

bool batRoundGuard::stuck(const batTbMsg& store, int round, int actions) {
    if (round >= 1 && actions == 0) return true;
    if (round >= kFarRounds) return true;
    if (round < kFirstComparedRound) return false;
    Digest d;
    for (const batRoleInfo* r : store.roles()) {
        d.add(r->id);
        d.add(static_cast<int>(r->status));
        d.add(r->curHp);
        // The size marks where one list ends and the next begins.
        d.add(static_cast<int>(r->bufMsg.size()));
        for (const batBufEntry& b : r->bufMsg) {
            d.add(b.id);
            d.add(b.value);
            d.add(b.count);
        }
        d.add(static_cast<int>(r->statusMsg.size()));
        for (const batStatusEntry& s : r->statusMsg) {
            d.add(s.key);
            d.add(s.source);
            d.add(s.count);
            d.add(s.value);
        }
    }
    return seenBefore(d.h);
}
