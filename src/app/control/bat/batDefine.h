// Enumerations and constants shared by the dungeon battle engine, its skill engine and the
// screen bridge.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "public/define/batCheck.h"

// Outcome of one hit, and the kinds of status request.
namespace batStatusTypes {
inline constexpr int com = 0, HX = 1, DS = 2, zl = 3, Buf = 4, statusBuf = 5;
// No outcome given.
inline constexpr int none = -1;
}  // namespace batStatusTypes

namespace gameStatus {
inline constexpr int stop = -1, batIng = 1, isEnd = 2;
}

namespace ROLESTATUSS {
inline constexpr int living = 0, death = 3;
}

// Tally ids of the record store.
namespace fbBatMsgKey {
inline constexpr int killEnemyNum = 1, chouhenMath = 2, dpsMath = 3;
}

// Kinds of battle log line.
namespace textBatstrType {
inline constexpr int none = 0, dead = 1, attck = 2, fuhuo = 3, skill = 4, zhiliao = 5,
                     xixue = 6, fanji = 7, fantan = 8, yun = 9, isEnd = 10, buf = 11,
                     attckNumber = 12, statusBuf = 13, actionEnd = 14, reHurt = 15;
}

// Unit animations the engine may request of the screen.
namespace animaTypeText {
inline constexpr int Attack = 1, skill = 2, idle = 3, dead = 4, fuhuo = 5, yunxuan = 6,
                     hurt = 7, Bing = 8, duoshan = 9;
}

// Attribute ids the engine reads (the hero attribute ids).
namespace batAtt {
inline constexpr int dps = 4, hujia = 5, hp = 6, duoshan = 7, huixin = 8, huixinHurt = 9,
                     jingzhun = 10, dikang = 11, zsHurt = 12, xixue = 13, skillRation = 14,
                     chuantou = 15, speed = 18, CouhenRaionA = 24, baseCouhen = 25,
                     zhiliaoAdd = 26, fantan = 27, reAttck = 28, CAttck = 29;
// Record attributes 1..40, their percent parts under 1000 + n.
inline constexpr int kCount = 40, kPctBase = 1000;
}  // namespace batAtt

// Buffs and debuffs the core engine tests.
namespace batBuf {
inline constexpr int stun = 1001, dot = 1002, confuse = 1003, armourBreak = 1004, seal = 1005,
                     blind = 1006, weaken = 1007, freeze = 1008, lessHeal = 1010, slow = 1011,
                     mark = 1012, hold = 1016, regen = 2003, shield = 2004, attackUp = 2005,
                     critUp = 2006, invincible = 2007, precisionUp = 2008, dodgeUp = 2009;
}

// Rounds after which a fight that no side has won ends as lost, in both instances.
inline constexpr int kMaxBatTrun = 150;
// Lines the battle log keeps; older lines go first.
inline constexpr size_t kMaxBatTextLines = 2000;

// std::floor and std::ceil without the library call, equal to them for every double
// (values of 2^52 and more are whole, infinities, NaN and zeros of either sign are their
// own floor and ceiling; a ceiling in (-1, 0) is -0).
inline double batFloor(double x) {
    if (!(std::fabs(x) < 4503599627370496.0) || x == 0) return x;
    const double t = static_cast<double>(static_cast<int64_t>(x));
    return t > x ? t - 1 : t;
}
// (Zeros need no test of their own in the ceiling: their truncation is +0, which the
// sign of x then gives back.)
inline double batCeil(double x) {
    if (!(std::fabs(x) < 4503599627370496.0)) return x;
    const double t = static_cast<double>(static_cast<int64_t>(x));
    if (t < x) return t + 1;
    return t == 0 ? std::copysign(0.0, x) : t;
}
// An amount raised by a percent, amount x (1 + pct / 100), worked as amount x (100 + pct) /
// 100 so that whole numbers give the exact result: 50 raised by 10 is 55, where 50 x 1.1 in
// doubles is just above it and would round up to 56.
inline double batRaisedBy(double amount, double pct) { return amount * (100 + pct) / 100; }
