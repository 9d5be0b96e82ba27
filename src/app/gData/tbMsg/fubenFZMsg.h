// The idle placement store g_fubenFZMsg: the server's record of which pets fight in the idle
// battle, at which level and difficulty, the highest level opened and the time of the last
// collection; the idle feature's difficulty tables; and the numbers shown about idle play
// (idle time and its cap, the pets' estimated kills per minute, the enemies counted as
// killed, the offline reward estimate). What a collection grants is the server's.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/value/Value.h"

struct gjRole;

// Difficulty tables, indexed by the difficulty 1 (easy), 2 (hard), 3 (hell); index 0 unused.
inline constexpr std::array<int64_t, 4> GMaxLev{0, 600, 800, 1000};
inline constexpr std::array<int64_t, 4> GStartMaxLev2{0, 0, 600, 1400};
inline constexpr std::array<int64_t, 4> GStartMaxLev{0, 600, 1400, 2400};
inline constexpr int64_t openMaxLev = 600;
inline constexpr std::array<double, 4> GGjShowTime{0, 15, 10, 5};
inline constexpr std::array<int, 4> GGjShowNums{0, 1, 3, 6};
// Names of the difficulties as the idle screens show them.
inline constexpr std::array<const char*, 4> kGjTypeName{"", "简单", "困难", "地狱"};

// A difficulty read from anything: 1 to 3, else 1.
int gjMapType(const Value& v);
// Most kills a minute at difficulty t: all that the waves of 20 places bring.
double gjMaxKills(int t);

class fubenFZMsg {
  public:
    Value getfubenFzTbMsg() const { return rec_; }
    void setfubenFzTbMsg(const Value& record);
    // One field; difficulty and levels are checked here (outside their range: 1).
    void setfubenFzTbMsgOne(const Value& field, const Value& value);
    // The pet id of a slot 1-10, or the live slot list without a slot; nil without one.
    Value getfubenFzHero(std::optional<int> slot = std::nullopt) const;
    int64_t getfubenFzTbMsgLev() const;
    int64_t getMaxMapLev() const;
    int getfubenFzMapType() const;
    void setfubenFzMapType(int t);
    // The time of the last reward collect: a calendar time, or nil (absent or refused).
    Value getRewardTime() const;

    std::optional<int> mathHeroISBat(int64_t petId) const;
    // Takes the pet out of the placement and asks the server for the new one; always 0.
    int isDelPet(int64_t petId);

    double getMAxOffTime() const;
    double getOffTime() const;
    // The count of a rate per minute over a time, its fraction rounded by one draw.
    int64_t mathGetNUm(double seconds, double ratePerMinute) const;
    int64_t getMaxNumber(double seconds) const;
    // The offline reward estimate, entries 0-8; empty within 300 s of a collection.
    std::map<int, double> mathDropNum() const;
    double getEnemtAchiExp(int64_t level, double count) const { return 4 * static_cast<double>(level) * count; }
    double getEnemtAchiCoin(int64_t level, double count) const { return 2 * static_cast<double>(level) * count; }
    double mathGuajiEuq(double seconds, double efficiency) const;

    // The placed pets' kill rate against an ordinary enemy of the current level.
    void mathDPS();
    double mathKill(const gjRole& pet, const gjRole& enemy, double maximum) const;
    std::optional<double> getTbDPS(int id) const;
    const std::map<int, double>& getTbDPSMap() const { return dps_; }
    double getTbDPSTotal() const { return allDPS_; }
    int getTbDPSCount() const { return dpsCount_; }
    void setTbDPS(int id, double rate) { dps_[id] = rate; }
    void cleanTbDPS();

  private:
    Value rec_ = Value::table();
    std::map<int, double> dps_;
    double allDPS_ = 0;
    int dpsCount_ = 0;
};

extern std::unique_ptr<fubenFZMsg> g_fubenFZMsg;

// The idle placement answer: fields first, then by nType (0, 2, 3, 5, 6, 7, and 100, the
// equipment dropped in idle play).
void response_fangzhiInfo(const Value& r);
