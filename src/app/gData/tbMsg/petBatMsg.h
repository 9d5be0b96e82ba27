// The pet hang-up store g_petBatMsg of the older hang-up window b_guaji: six slot records
// (`isOpen`, `petID`), the floor, the kill rate, the offline time, the floor's enemies and
// each placed pet's battle values. It turns a pet's speed into an attack interval on the
// current floor. Nothing in the game fills it: the floor stays 1 and the rest 0 until a
// caller sets them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/Widget.h"
#include "platform/value/Value.h"

class petBatMsg {
  public:
    // The slot's record (an empty record when absent); without an id every slot record.
    Value getpetBatTbMsg(const Value& slotId = Value()) const;
    // Replaces the slot records; nothing without a table.
    void setAllpetBatTbMsg(const Value& table);
    // Stores the record under its `id`; nothing without a record.
    void setpetBatTbMsgOne(const Value& record);

    double getpetBatCeng() const { return ceng_; }
    void setpetBatCeng(double floor) { ceng_ = floor; }
    double getpetBatDps() const { return dps_; }
    void setpetBatDps(double killsPerMinute) { dps_ = killsPerMinute; }
    double getpetBatOffTime() const { return offTime_; }
    void setpetBatOffTime(double seconds) { offTime_ = seconds; }

    // The floor's enemy health range and kill cap as given to the store (no rule computes
    // them; 0 until set).
    double mathEnemyHp1() const { return enemyHp1_; }
    double mathEnemyHp2() const { return enemyHp2_; }
    double mathMaxEnemyHp() const { return maxEnemy_; }
    void setEnemyHp(double lower, double upper, double killCap);

    // The pet's attack, critical, precision and (under speed) attack interval.
    void initPetAtt(int64_t petId);
    const std::map<int64_t, std::map<int64_t, double>>& enemyAtt() const { return enemyAtt_; }
    // Speed bounds of a level (capped at 240): lower and upper.
    static std::pair<double, double> petBaseSpeed(double level);
    // Attack interval in seconds of a speed on the current floor.
    double mathSpeed(double speed) const;
    // The floor's three enemy ids.
    const std::vector<int64_t>& mathEnemyIcon();
    // A new enemy animation of one of the floor's enemies, carrying the number; nullptr
    // before mathEnemyIcon ran.
    std::shared_ptr<pf::ui::Component> getEnemyIcon(const Value& number) const;

  private:
    Value slots_ = Value::table();
    double ceng_ = 1, dps_ = 0, offTime_ = 0;
    double enemyHp1_ = 0, enemyHp2_ = 0, maxEnemy_ = 0;
    std::vector<int64_t> enemyIcon_;
    std::map<int64_t, std::map<int64_t, double>> enemyAtt_;
};

extern std::unique_ptr<petBatMsg> g_petBatMsg;
