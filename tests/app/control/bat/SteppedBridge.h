// The screen bridge of the trial and PvP engine tests, over the engine's bridge Base: the
// screen calls recorded by name, and each unit's animation completed on the stepped engine
// clock (its hit, then its end, at the times the request gave). A unit's skeleton has one
// completion handler, so a new request of a unit takes over the pending steps of its
// earlier one. The watchdog ticks every interval.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Director.h"

template <class Base>
struct SteppedBridge : Base {
    struct Anim {
        double hitAt, endAt;
        std::function<void()> hit, end;
        uint64_t serial;
    };
    std::map<int, Anim> anims;  // by unit: its skeleton's handlers
    std::vector<std::string> calls;
    double clock = 0, watchInterval = 0, watchNext = 0;
    std::function<void()> watchTick;
    uint64_t serial = 0;
    bool exists = true;

    void attach() {
        pf::director().getScheduler().scheduleUpdate([this](double dt) { advance(dt); });
    }
    // The animation of `unit` from now: its hit after hitIn seconds, its end after endIn.
    void animate(int unit, double hitIn, double endIn, std::function<void()> hit, std::function<void()> end) {
        anims[unit] = {clock + hitIn, clock + endIn, std::move(hit), std::move(end), ++serial};
    }
    void advance(double dt) {
        clock += dt;
        std::vector<int> units;
        for (const auto& [u, a] : anims) units.push_back(u);
        for (int u : units) {
            auto it = anims.find(u);
            if (it == anims.end()) continue;
            const uint64_t s = it->second.serial;
            if (it->second.hit && clock >= it->second.hitAt) {
                auto hit = std::move(it->second.hit);
                it->second.hit = nullptr;
                hit();
            }
            it = anims.find(u);
            if (it == anims.end() || it->second.serial != s) continue;
            if (!it->second.hit && clock >= it->second.endAt) {
                auto end = std::move(it->second.end);
                anims.erase(it);
                if (end) end();
            }
        }
        if (watchTick && clock >= watchNext) {
            watchNext += watchInterval;
            auto tick = watchTick;
            tick();
        }
    }
    bool idle() const { return anims.empty(); }

    bool screenExists() const override { return exists; }
    void scheduleWatchdog(double interval, std::function<void()> tick) override {
        watchInterval = interval;
        watchNext = clock + interval;
        watchTick = std::move(tick);
    }
    void stopWatchdog() override { watchTick = nullptr; }
    void showEndWnd(int outcome) override { calls.push_back("showEndWnd " + std::to_string(outcome)); }
    void setBatHuihe(int round) override { calls.push_back("round " + std::to_string(round)); }
    void setRoleGuanhuan(int unit, const std::string& names) override {
        calls.push_back("aura " + std::to_string(unit) + " " + names);
    }
};

// The skill hooks of those tests, over the engine's hooks Base: the skills each unit owns
// (slot, value) and a count of every trigger point fired per unit.
template <class Base>
struct OwnedSkillHooks : Base {
    std::map<std::pair<int, int64_t>, std::pair<int, double>> owned;
    std::map<std::pair<int, int>, int> fired;  // (trigger, unit) -> times
    std::vector<typename Base::Fired> auraOf1;

    std::optional<int> isHSkill(int unit, int64_t skill) override {
        auto it = owned.find({unit, skill});
        if (it == owned.end()) return std::nullopt;
        return it->second.first;
    }
    double mathSkillValue(int unit, int64_t skill, int) override {
        auto it = owned.find({unit, skill});
        return it == owned.end() ? 0 : it->second.second;
    }
    int times(int trigger, int unit) const {
        auto it = fired.find({trigger, unit});
        return it == fired.end() ? 0 : it->second;
    }
};
