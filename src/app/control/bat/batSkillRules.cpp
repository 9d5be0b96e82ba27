/*
 * Edits and reads the two timed lists of a unit record, statusMsg and bufMsg, and works out a few
 * skill numbers from it. A positive count runs down and takes its entry with it at 0, while a
 * negative one is never counted down and so lasts. Code that changes what an entry gives also
 * calls statusChanged or bufChanged, because the record keeps computed final attributes that would
 * otherwise go stale.
 */
#include "app/control/bat/batSkillRules.h"

#include <algorithm>
#include <cmath>

#include "app/control/bat/batHeroPetValues.h"
#include "platform/value/Value.h"

namespace batRules {

namespace {
// Both writers look here before they push, so a key and source pair has at most one entry.
std::vector<batStatusEntry>::iterator find(batRoleInfo& r, int key, int64_t source) {
    return std::find_if(r.statusMsg.begin(), r.statusMsg.end(),
                        [&](const batStatusEntry& e) { return e.key == key && e.source == source; });
}
// Ids 1013 to 2000 belong to neither class and pass only with class 0.
bool inClass(int id, int cls) {
    if (cls == 1) return id <= 1012;
    if (cls == 2) return id > 2000;
    return true;
}
}  // namespace

void statusWrite(batRoleInfo& r, int key, double value, std::optional<int> count, int64_t source,
                 std::optional<int> defaultCount) {
    auto it = find(r, key, source);
    if (value == 0) {
        // With no entry to remove, nothing changed and the kept attributes stay valid.
        if (it != r.statusMsg.end()) {
            r.statusMsg.erase(it);
            statusChanged(r, key);
        }
        return;
    }
    statusChanged(r, key);
    // A given count of 0 is not replaced by the default; statusGet then reads the entry as
    // inactive.
    const int c = count ? *count : defaultCount.value_or(0);
    if (it != r.statusMsg.end()) {
        it->count = c;
        it->value = value;
    } else {
        r.statusMsg.push_back(batStatusEntry{key, source, c, value});
    }
}

double statusAdd(batRoleInfo& r, int key, double value, std::optional<int> count, int64_t source,
                 std::optional<int> defaultCount) {
    statusChanged(r, key);
    auto it = find(r, key, source);
    if (it == r.statusMsg.end()) {
        r.statusMsg.push_back(batStatusEntry{key, source, count ? *count : defaultCount.value_or(0), value});
        return value;
    }
    it->value += value;
    // Without a count the existing one stays and the default is ignored. Unlike statusWrite, a
    // total of 0 keeps the entry: 50 plus -50 leaves it with value 0.
    if (count) it->count = *count;
    return it->value;
}

bool statusCountDown(batRoleInfo& r, int step) {
    bool counted = false;
    auto& list = r.statusMsg;
    for (auto it = list.begin(); it != list.end();) {
        if (it->count > 0) {
            counted = true;
            it->count += step;
            // A count that stays other than 0 leaves what the entry feeds as it was.
            if (it->count == 0) {
                statusChanged(r, it->key);
                // erase returns the following entry, so the step at the loop's end must be
                // skipped.
                it = list.erase(it);
                continue;
            }
        }
        ++it;
    }
    return counted;
}

void statusClean(batRoleInfo& r, int key, std::optional<int64_t> source) {
    const size_t before = r.statusMsg.size();
    std::erase_if(r.statusMsg,
                  [&](const batStatusEntry& e) { return e.key == key && (!source || e.source == *source); });
    if (r.statusMsg.size() != before) statusChanged(r, key);
}

std::pair<double, int> statusGet(const batRoleInfo& r, int key, std::optional<int64_t> source) {
    double sum = 0;
    for (const auto& e : r.statusMsg) {
        if (e.key != key) continue;
        if (source) {
            // Only a nonzero count makes the value active, so lasting entries with -1 are read
            // too.
            if (e.source == *source) return e.count != 0 ? std::make_pair(e.value, e.count) : std::make_pair(0.0, 0);
            continue;
        }
        if (e.count != 0) sum += e.value;
    }
    return {sum, 0};
}

bool bufCountDown(batRoleInfo& r, std::vector<int>& expired) {
    bool counted = false;
    auto& list = r.bufMsg;
    for (auto it = list.begin(); it != list.end();) {
        if (it->count > 0) {
            counted = true;
            --it->count;
        }
        // Tested apart from the countdown, so an entry that already stood at 0 also goes. A count
        // of 1 expires in this call; -1 stays.
        if (it->count == 0) {
            counted = true;
            expired.push_back(it->id);
            bufChanged(r, it->id);
            it = list.erase(it);
            continue;
        }
        ++it;
    }
    return counted;
}

std::vector<int> bufNums(const batRoleInfo& r, int cls, int limit) {
    std::vector<int> out;
    for (const auto& b : r.bufMsg) {
        // Lasting buffs, with their negative counts, are left out; bufCount must keep the same
        // test.
        if (b.count <= 0 || !inClass(b.id, cls)) continue;
        out.push_back(b.id);
        if (limit > 0 && static_cast<int>(out.size()) >= limit) break;
    }
    return out;
}

size_t bufCount(const batRoleInfo& r, int cls) {
    size_t n = 0;
    for (const auto& b : r.bufMsg)
        if (b.count > 0 && inClass(b.id, cls)) ++n;
    return n;
}

std::optional<int> bufByID(const batRoleInfo& r, const std::vector<int>& ids) {
    // The order of bufMsg decides, not that of ids, and a negative count is a valid answer.
    for (const auto& b : r.bufMsg)
        if (b.count != 0 && std::find(ids.begin(), ids.end(), b.id) != ids.end()) return b.count;
    return std::nullopt;
}

bool bufCleanClass(batRoleInfo& r, bool buffs) {
    const size_t before = r.bufMsg.size();
    std::erase_if(r.bufMsg, [&](const batBufEntry& b) { return b.count > 0 && inClass(b.id, buffs ? 2 : 1); });
    if (r.bufMsg.size() == before) return false;
    // The erased ids are not recorded, so every buff that bufChanged acts on is reported. One
    // added there must be added here too, or its attribute stays stale.
    for (int b : {batBuf::attackUp, batBuf::critUp, batBuf::precisionUp, batBuf::dodgeUp, batBuf::stun,
                  batBuf::freeze, batBuf::slow})
        bufChanged(r, b);
    return true;
}

double lostSteps(const batRoleInfo& r) {
    const double m = r.att[6];
    if (m <= 0) return 0;
    // A begun step counts whole: with 1000 maximum and 950 current, 50 / 100 = 0.5 gives 1.
    return std::ceil((m - r.curHp) / (m * 0.1));
}

double chanceBound(double chance) { return std::round(chance * 100 * 1e6) / 1e6; }

int* invincibleStage(batRoleInfo& r, double& fraction) {
    // Nothing is marked here: the same stage comes back until its marker is nonzero. When all are
    // spent, fraction is left untouched.
    if (!r.skill9500090350) return fraction = 0.5, &r.skill9500090350;
    if (!r.skill9500090320) return fraction = 0.2, &r.skill9500090320;
    if (!r.skill9500090302) return fraction = 0.02, &r.skill9500090302;
    return nullptr;
}

std::array<int64_t, 6> petSlotIds(int64_t petId) {
    std::array<int64_t, 6> ids{};
    const Value pet = batHeroPets().getPetTbMsg(petId);
    if (!pet.isTable()) return ids;
    static const Value kSkillMsg("skillMsg"), kCfgID("cfgID");
    const Value slots = pet.get(kSkillMsg);
    if (!slots.isTable()) return ids;
    for (int i = 1; i <= 6; ++i) {
        const Value slot = slots.get(Value(i));
        // A slot is either a table holding cfgID or the plain id itself. Slots count from 1, the
        // array from 0.
        ids[static_cast<size_t>(i - 1)] = slot.isTable() ? slot.get(kCfgID).asInt(0) : slot.asInt(0);
    }
    return ids;
}

}  // namespace batRules
