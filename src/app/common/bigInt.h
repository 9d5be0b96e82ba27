// Big-number strings: decimal texts (optional "-", at most two decimals) added, subtracted,
// multiplied, compared and shortened ("亿", "兆", ... and "k", "m", ...).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/value/Value.h"

// Result of the arithmetic. Short operands give a number in `first` (byBigInt gives it in
// both); long operands give the exact full text in `first` and its short form in `second`;
// a zero exact result is the number 0 with `second` nil.
struct BigIntResult {
    Value first;
    Value second;
};

// A value read into limbs: sign, limbs of `base` (lowest first) of the digits with the point
// removed, and the decimal count d (0..2) those digits carry.
struct BigIntLimbs {
    bool negative = false;
    std::vector<int> limbs;
    int decimals = 0;
    int base = 10000;
};

// Unit words by significant group count n (index n - 1): four-digit and three-digit groups.
extern const std::vector<std::string> tbCnMsg;
extern const std::vector<std::string> tbCnMsg2;

// a + b. isPoint keeps the decimals in the full text of an exact result.
BigIntResult addBigInt(const Value& a, const Value& b, bool isPoint = false);
// a - b. isInt rounds a short-path result up to a whole number.
BigIntResult subBigInt(const Value& a, const Value& b, bool isPoint = false, bool isInt = false);
// a * b. isFloor drops the decimals.
BigIntResult byBigInt(const Value& a, const Value& b, bool isFloor = false);
// a >= b.
bool MaxBigInt(const Value& a, const Value& b);
// a as a percentage of b with at most one decimal; isPro answers 100 for long values a >= b.
double porBigInt(const Value& a, const Value& b, bool isPro = false);
// The value without its decimals: a number for short texts, a text for long ones.
Value floorBigInt(const Value& a);
// (short form, full text) of a non-negative whole value, four-digit groups.
std::pair<Value, Value> getBigIntByStr(const Value& a);
// (short form, full text) of a non-negative whole value, three-digit groups.
std::pair<Value, Value> getBigIntByStr2(const Value& a);

// Reads a value in groups of groupSize (4 or 3) digits; second: the digit text without sign
// and point. Texts outside the accepted form read as 0.
std::pair<BigIntLimbs, std::string> createBigInt(const Value& a, int groupSize = 4);
// (full text, short form) of four-digit limbs; the number 0 alone when every limb is 0.
BigIntResult getBigInt(const BigIntLimbs& limbs);
// (full text, short form) of three-digit limbs.
BigIntResult getBigInt2(const BigIntLimbs& limbs);
// Both values read with their decimals aligned to the larger count.
std::pair<BigIntLimbs, BigIntLimbs> getABCTTabms(const Value& a, const Value& b);
