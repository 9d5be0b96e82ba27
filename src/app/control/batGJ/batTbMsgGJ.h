// The record store g_batTbMsgGJ of the idle battle: the unit records of the placed pets
// (10 + slot) and of the enemies on the field (wave places 101-300, bosses 101-103), the
// one-level threat tally, the aura table (nothing writes it) and the measured kill
// statistics. Pets get an attack interval from their speed and the idle level; enemies
// come from a closed formula of the idle level. Records are kept in ascending battle id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/control/bat/batRoleInfo.h"

// A unit of the idle battle: the shared record plus its attack timer and, for an enemy, the
// size of its stack.
struct gjRole : batRoleInfo {
    // Seconds between two actions, and seconds gathered since the last one.
    double speedCount = 0;
    double count = 0;
    // Enemies the place still holds.
    int number = 0;
    // The unit's two class changes (0: none).
    int64_t zzID1 = 0, zzID2 = 0;
};

namespace batGJ {
inline bool isPet(int id) { return id > 10 && id < 100; }
inline bool isEnemy(int id) { return id > 100; }
inline constexpr int kFirstPet = 11, kLastPet = 20, kFirstEnemy = 101, kLastEnemy = 300;
}  // namespace batGJ

class batTbMsgGJ {
  public:
    using RoleMap = std::map<int, gjRole>;

    gjRole* getBatInfo(int id) {
        return static_cast<unsigned>(id) < kDirect ? direct_[static_cast<size_t>(id)] : findBatInfo(id);
    }
    const gjRole* getBatInfo(int id) const { return const_cast<batTbMsgGJ*>(this)->getBatInfo(id); }
    const RoleMap& getFbRoleMsg() const { return roles_; }
    // Stores the record when `init` is set or a record of its id exists; returns the stored
    // one or nullptr.
    gjRole* setBatInfo(const gjRole& record, bool init);
    // One record, or every record with `all`.
    void delBatInfo(int id, bool all = false);
    // Removes the records 101 to 120.
    void cleanEnemyMsg();
    // Whether an enemy (id above 100) is alive with enemies left in its place.
    bool enemyStanding() const;
    // Moves on whenever a record is stored, rebuilt or removed (never 0).
    uint64_t unitsVersion() const { return version_; }
    // Moves on whenever a record is stored, rebuilt or removed, or a unit's status (living,
    // dead) is set by the idle controller: the controller's living lists are kept under it.
    uint64_t livingVersion() const { return living_; }
    void livingChanged() { ++living_; }

    // A new pet record for the pet instance at the placement level (not stored).
    gjRole initPetMsg(int64_t petId, int64_t level) const;
    // A new enemy record of the placement's level (a boss: the level after the highest
    // opened, 15 times as strong); two draws for its threat (not stored, its threat is).
    gjRole initEnemyMsg(int id, bool isBoss);

    // Final attribute n: the record's base and percent, the buff rules and the attribute
    // buffs (which count at any time); nullopt without a record.
    std::optional<double> getPlayerAttFinally(int id, int n, bool noStatusBuf = false) const;
    double fin(int id, int n, bool noStatusBuf = false) const;
    static double finOf(const batRoleInfo& r, int n, bool noStatusBuf = false);
    double getHeroAtt(int id, int n) const { return fin(id, n); }
    // The level of skill slot 1-4 of a unit: a hero (below 10) has the hero store's level,
    // any other unit its attribute 201 + slot, 1 when that is absent or not above 0 (idle
    // records carry none, so every idle skill is at level 1).
    int getHeroSKillLev(int id, int slot) const;
    // (value, count) of a buff with a count other than 0, (0, 0) with count 0; nullopt
    // when absent or without a record.
    std::optional<std::pair<double, int>> getInfoBuf(int id, int buffId) const;
    double bufValue(int id, int buffId) const;
    // The sum of the unit's attribute buffs under a key (flat n, percent 10000 + n).
    static double statusSum(const batRoleInfo& r, int key);

    // Threat tally: one value per unit (reading creates nothing).
    double getFbBatMsg(int id) const;
    void setFbBatMsg(int id, double v) { threat_[id] = v; }

    // Aura table (empty in the idle battle).
    void cleanTbGuanghuanMSg() { aura_.clear(); }
    void setTbGuanghuanMSg(int key, double v) { aura_[key] = v; }
    std::optional<double> getTbGuanghuanMSg(int key) const;

    // Orderings of battle-id lists.
    std::vector<int>& sortPlayerRandom(std::vector<int>& ids) const;
    std::vector<int>& sortPlayerChouhen(std::vector<int>& ids) const;
    std::vector<int>& sortPlayerDHp(std::vector<int>& ids) const;
    std::vector<int>& sortPlayerMinHp(std::vector<int>& ids) const;

    // Kill statistics: kills per attacker, the measured seconds, the last derivation.
    void addFbBatDPSMsg(int id, int kills);
    void addCountTime(double seconds) { countTime_ += seconds; }
    double getCountTime() const { return countTime_; }
    void getFbBatDPSMsgAll();
    // (total, average) kills per minute of the last derivation, deriving first when none.
    std::pair<double, double> getFbBatDPSMsgValue();
    std::optional<double> getFbBatDPSMsgOne(int id) const;
    std::optional<int> getFbBatDPSMsg(int id) const;
    void setFbBatDPSMsg(int id, int kills) { kills_[id] = kills; }
    // Kills, measured time and the last derivation back to nothing.
    void cleanFbBatMsg();
    double lastDerivationTime() const { return mathDPSTime_; }

    // The attack interval of a pet: 3 s at or below the lower bound of its level's speed
    // band, 0.5 s at or above the upper, falling evenly between.
    static double mathSpeed(double speed, int64_t level);
    // The extra-attribute value of equipment of a level for an attribute row and quality.
    static double dropZhuangbei_CAttValue(double equLevel, int64_t attRow, int64_t quality = 3);

  private:
    // Ids below kDirect are found in direct_ (the map's node of the id, or nullptr), the
    // others in the map.
    static constexpr unsigned kDirect = 512;
    gjRole* findBatInfo(int id);
    RoleMap roles_;
    std::vector<gjRole*> direct_ = std::vector<gjRole*>(kDirect, nullptr);
    uint64_t version_ = 1, living_ = 1;
    std::map<int, double> threat_;
    std::map<int, double> aura_;
    std::map<int, int> kills_;
    double countTime_ = 1;
    std::map<int, double> dpstbSmg_;
    double Alldps_ = 0, dpsPj_ = 0, mathDPSTime_ = 0;
    bool derived_ = false;
};

extern std::unique_ptr<batTbMsgGJ> g_batTbMsgGJ;

// The placement level as the idle battle reads it (1 when absent).
int64_t batGJLevel();
