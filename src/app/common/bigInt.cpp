/*
 * Adds, subtracts, multiplies, compares and shortens decimal values given as numbers or text.
 * Short operands take a plain path in doubles; longer ones are parsed into a Decimal, brought to a
 * common count of decimals and cut into limbs of four digits, lowest limb first, on which the
 * magnitude helpers work without regard to sign. writeExact then turns limbs back into text.
 * Arithmetic results carry the full value first and the short form second, while the ByStr
 * functions return the short form first. The length at which the plain path ends differs between
 * the functions.
 */
#include "app/common/bigInt.h"

#include <algorithm>
#include <cmath>

#include "platform/module/Module.h"

// Indexed by the number of digit groups minus one, so the empty first word stands for a single
// group. This table steps by four digits, tbCnMsg2 by three.
const std::vector<std::string> tbCnMsg = {
    "",   "万", "亿", "兆", "京", "垓", "aa", "bb", "cc", "dd",  "ee",
    "ff", "gg", "hh", "ii", "jj", "kk", "ll", "mm", "nn", "...",
};
const std::vector<std::string> tbCnMsg2 = {
    "",   "k",  "m",  "g",  "n",  "aa", "bb", "cc", "dd", "ee",
    "ff", "gg", "hh", "ii", "jj", "kk", "ll", "mm", "nn", "...",
};

namespace {

// Values beyond a unit table keep its last word.
const std::string& unitWord(const std::vector<std::string>& table, size_t n) {
    // n counts digit groups and must be at least 1, as 0 would wrap the index around.
    return table[std::min(n, table.size()) - 1];
}

std::string textOf(const Value& v) {
    if (v.isString()) return v.asString();
    if (v.isNumber()) return v.toString();
    return "0";
}

// The text of an operand without copying a string operand (the plain path only needs its
// length).
class TextRef {
  public:
    // A string operand is only pointed at, so the Value must outlive this object; other operands
    // get their text built into own_.
    explicit TextRef(const Value& v) {
        if (v.isString()) {
            p_ = &v.asString();
        } else {
            own_ = textOf(v);
            p_ = &own_;
        }
    }
    // A copy's pointer could still lead into the own_ of the object it was copied from.
    TextRef(const TextRef&) = delete;
    TextRef& operator=(const TextRef&) = delete;
    operator const std::string&() const { return *p_; }
    size_t size() const { return p_->size(); }

  private:
    const std::string* p_;
    std::string own_;
};

double numberOf(const Value& v) { return v.asNumber(0); }

// A value in the accepted form: sign, whole digits without leading zeros, at most two
// decimals. Anything else reads as 0.
struct Decimal {
    bool negative = false;
    std::string whole;  // "" for 0
    std::string frac;   // 0..2 digits
};

Decimal parseDecimal(const std::string& text) {
    Decimal d;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const size_t point = text.find('.', i);
    std::string whole = text.substr(i, point == std::string::npos ? std::string::npos : point - i);
    std::string frac = point == std::string::npos ? std::string() : text.substr(point + 1);
    auto allDigits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Returns a fresh value instead of d, so a sign already read is dropped along with bad text.
    // "5." and ".5" pass, a lone "." or "-" is 0.
    if (!allDigits(whole) || !allDigits(frac) || (whole.empty() && frac.empty())) return {};
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (frac.size() > 2) frac.resize(2);  // cut, never rounded
    d.whole = whole;
    d.frac = frac;
    // Comes after the cut to two digits, so "-0.001" also loses its sign. Zero is therefore never
    // negative, which exactGreaterEqual needs when it compares signs first.
    if (d.whole.empty() && d.frac.find_first_not_of('0') == std::string::npos) d.negative = false;
    return d;
}

Decimal parseDecimal(const Value& v) { return parseDecimal(textOf(v)); }

std::vector<int> cutLimbs(const std::string& digits, int groupSize) {
    std::vector<int> limbs;
    // Cuts from the right, so only the highest limb can be short: "1234567" by 4 gives 4567, then
    // 123. Empty digits give no limbs.
    for (size_t end = digits.size(); end > 0;) {
        const size_t begin = end > static_cast<size_t>(groupSize) ? end - groupSize : 0;
        limbs.push_back(std::stoi(digits.substr(begin, end - begin)));
        end = begin;
    }
    return limbs;
}

// The limbs hold the value times 10^decimals: 12.5 with 2 decimals is cut from "1250". decimals
// must not be less than the length of the fraction, or the resize would drop digits.
BigIntLimbs toLimbs(const Decimal& d, int decimals, int groupSize) {
    BigIntLimbs l;
    l.negative = d.negative;
    l.decimals = decimals;
    l.base = groupSize == 3 ? 1000 : 10000;
    std::string frac = d.frac;
    frac.resize(decimals, '0');
    l.limbs = cutLimbs(d.whole + frac, groupSize == 3 ? 3 : 4);
    return l;
}

// Subtraction and multiplication can leave zero limbs at the high end, so the length of a vector
// says nothing about its size. A result of 0 means the value is zero.
size_t significant(const std::vector<int>& limbs) {
    size_t n = limbs.size();
    while (n > 0 && limbs[n - 1] == 0) --n;
    return n;
}

std::string limbText(const std::vector<int>& limbs, int groupSize) {
    const size_t n = significant(limbs);
    if (n == 0) return "";
    std::string out = std::to_string(limbs[n - 1]);
    for (size_t i = n - 1; i-- > 0;) {
        std::string g = std::to_string(limbs[i]);
        // A limb loses its leading zeros as an int, so every limb below the top one is padded
        // back: {5, 12} is 120005, not 125.
        out += std::string(groupSize - g.size(), '0') + g;
    }
    return out;
}

// Short form of the digits of a whole magnitude (no leading zeros, not empty).
std::string shortOfDigits(const std::string& digits, int groupSize) {
    const std::vector<int> limbs = cutLimbs(digits, groupSize);
    const size_t n = significant(limbs);
    const size_t plainGroups = groupSize == 4 ? 2 : 1;
    // Up to 8 digits in groups of four, or 3 in groups of three, stay as they are. Past this point
    // there are at least two limbs, so n - 2 is a valid index.
    if (n <= plainGroups) return digits;
    const double base = groupSize == 4 ? 10000.0 : 1000.0;
    // The top two limbs are enough for two decimals, which are cut and not rounded. 123456789 has
    // limbs 6789, 2345, 1: top is 12345, the mantissa 1.23 and the third word makes it "1.23亿".
    const double top = limbs[n - 1] * base + limbs[n - 2];
    const double mantissa = std::floor(top * 100 / base) / 100;
    return numberToText(mantissa) + unitWord(groupSize == 4 ? tbCnMsg : tbCnMsg2, n);
}

// Both sides must be scaled to the same number of decimals, as align does; otherwise limbs at the
// same index have different weights.
int compareMagnitude(const std::vector<int>& a, const std::vector<int>& b) {
    const size_t na = significant(a), nb = significant(b);
    if (na != nb) return na < nb ? -1 : 1;
    for (size_t i = na; i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

std::vector<int> addMagnitude(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> out;
    int carry = 0;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int sum = (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0) + carry;
        out.push_back(sum % 10000);
        carry = sum / 10000;
    }
    if (carry) out.push_back(carry);
    return out;
}

// a - b for magnitudes with a >= b.
std::vector<int> subMagnitude(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> out(a.size());
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Limbs of b above the length of a are not read; with a >= b they can only be zero. The
        // same condition leaves no borrow after the last limb.
        int limb = a[i] - (i < b.size() ? b[i] : 0) - borrow;
        borrow = limb < 0 ? 1 : 0;
        out[i] = limb + borrow * 10000;
    }
    return out;
}

std::vector<int> mulMagnitude(const std::vector<int>& a, const std::vector<int>& b) {
    // Sized for the longest product, so the result usually has zero limbs on top, which limbText
    // skips.
    std::vector<int> out(a.size() + b.size() + 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        int64_t carry = 0;
        for (size_t j = 0; j < b.size(); ++j) {
            const int64_t sum = static_cast<int64_t>(a[i]) * b[j] + carry + out[i + j];
            out[i + j] = static_cast<int>(sum % 10000);
            carry = sum / 10000;
        }
        // Earlier rows have not reached this limb yet, so it is still 0 and the sum stays below
        // 10000.
        if (carry) out[i + b.size()] += static_cast<int>(carry);
    }
    return out;
}

// Writes an exact result: the sign, the whole part and, when kept, the first `keep` of its
// `decimals` decimal digits.
BigIntResult writeExact(const std::vector<int>& magnitude, int decimals, bool negative, int keep) {
    std::string digits = limbText(magnitude, 4);
    if (digits.empty()) return {Value(0), Value()};
    // Guarantees one digit before the point: 5 with 2 decimals becomes "005", which is written as
    // 0.05.
    if (digits.size() <= static_cast<size_t>(decimals))
        digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    const std::string sign = negative ? "-" : "";
    // Without decimals the fraction is cut off, and a magnitude below 1 becomes a plain 0 without
    // a sign.
    if (keep <= 0) {
        if (whole.empty()) return {Value(0), Value()};
        return {Value(sign + whole), Value(sign + shortOfDigits(whole, 4))};
    }
    const std::string frac = digits.substr(digits.size() - decimals, keep);
    std::string full = sign + (whole.empty() ? "0" : whole) + "." + frac;
    if (whole.empty()) return {Value(full), Value()};
    return {Value(full), Value(sign + shortOfDigits(whole, 4))};
}

std::pair<BigIntLimbs, BigIntLimbs> align(const Decimal& a, const Decimal& b) {
    // The longer fraction sets the scale for both: 1.5 and 2.25 become 150 and 225.
    const int d = static_cast<int>(std::max(a.frac.size(), b.frac.size()));
    return {toLimbs(a, d, 4), toLimbs(b, d, 4)};
}

BigIntResult exactAdd(const Decimal& a, const Decimal& b, bool isPoint) {
    auto [la, lb] = align(a, b);
    const int keep = isPoint ? la.decimals : 0;
    if (la.negative == lb.negative)
        return writeExact(addMagnitude(la.limbs, lb.limbs), la.decimals, la.negative, keep);
    // With different signs the smaller magnitude is taken from the larger, whose sign the result
    // gets. This order is what keeps subMagnitude's precondition.
    if (compareMagnitude(la.limbs, lb.limbs) >= 0)
        return writeExact(subMagnitude(la.limbs, lb.limbs), la.decimals, la.negative, keep);
    return writeExact(subMagnitude(lb.limbs, la.limbs), la.decimals, lb.negative, keep);
}

bool exactGreaterEqual(const Decimal& a, const Decimal& b) {
    if (a.negative != b.negative) return !a.negative;
    auto [la, lb] = align(a, b);
    const int cmp = compareMagnitude(la.limbs, lb.limbs);
    // Between two negative values the smaller magnitude is the greater value.
    return a.negative ? cmp <= 0 : cmp >= 0;
}

// The first four significant digits (padded to four) and the decimal exponent E of a
// magnitude, so that the magnitude is about P * 10^(E - 4); P is 0 for a zero magnitude.
std::pair<double, int> leadingDigits(const Decimal& d) {
    std::string digits = d.whole + d.frac;
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return {0, 0};
    // Leading zeros of a fraction lower the exponent: 0.05 has digits "05", so E is -1 and P is
    // 5000, and 5000 * 10^-5 is 0.05 again.
    const int exponent = static_cast<int>(d.whole.size()) - static_cast<int>(first);
    std::string lead = digits.substr(first, 4);
    lead.resize(4, '0');
    return {std::stod(lead), exponent};
}

}  // namespace

// The string holds the digits without sign or point: "12.5" gives "125", with the limb 125 and
// decimals 1.
std::pair<BigIntLimbs, std::string> createBigInt(const Value& a, int groupSize) {
    const Decimal d = parseDecimal(a);
    BigIntLimbs l = toLimbs(d, static_cast<int>(d.frac.size()), groupSize);
    return {l, d.whole + d.frac};
}

// Expects limbs of four digits, and getBigInt2 limbs of three, since the padding depends on it.
// Only the limbs are read, not the sign or decimals beside them.
BigIntResult getBigInt(const BigIntLimbs& limbs) {
    const std::string digits = limbText(limbs.limbs, 4);
    if (digits.empty()) return {Value(0), Value()};
    return {Value(digits), Value(shortOfDigits(digits, 4))};
}

BigIntResult getBigInt2(const BigIntLimbs& limbs) {
    const std::string digits = limbText(limbs.limbs, 3);
    if (digits.empty()) return {Value(0), Value()};
    return {Value(digits), Value(shortOfDigits(digits, 3))};
}

std::pair<BigIntLimbs, BigIntLimbs> getABCTTabms(const Value& a, const Value& b) {
    return align(parseDecimal(a), parseDecimal(b));
}

BigIntResult addBigInt(const Value& a, const Value& b, bool isPoint) {
    const TextRef ta(a), tb(b);
    // The length counts sign and point too. On this path isPoint has no effect and there is no
    // short form.
    if (ta.size() < 9 && tb.size() < 9) return {Value(numberOf(a) + numberOf(b)), Value()};
    return exactAdd(parseDecimal(ta), parseDecimal(tb), isPoint);
}

BigIntResult subBigInt(const Value& a, const Value& b, bool isPoint, bool isInt) {
    const TextRef ta(a), tb(b);
    if (ta.size() < 9 && tb.size() < 9) {
        double r = numberOf(a) - numberOf(b);
        // isInt rounds up, 2.5 to 3, and acts on this short path only.
        if (isInt) r = std::ceil(r);
        return {Value(r), Value()};
    }
    const Decimal da = parseDecimal(ta);
    Decimal db = parseDecimal(tb);
    if (da.negative || db.negative) {
        // a - b is computed as a + (-b). A zero b keeps its sign, as zero must not become
        // negative.
        if (!(db.whole.empty() && db.frac.find_first_not_of('0') == std::string::npos))
            db.negative = !db.negative;
        return exactAdd(da, db, isPoint);
    }
    auto [la, lb] = align(da, db);
    const int keep = isPoint ? la.decimals : 0;
    if (compareMagnitude(la.limbs, lb.limbs) < 0)
        return writeExact(subMagnitude(lb.limbs, la.limbs), la.decimals, true, keep);
    return writeExact(subMagnitude(la.limbs, lb.limbs), la.decimals, false, keep);
}

BigIntResult byBigInt(const Value& a, const Value& b, bool isFloor) {
    const TextRef ta(a), tb(b);
    if ((ta.size() < 4 && tb.size() < 4) || ta.size() + tb.size() <= 9) {
        double r = numberOf(a) * numberOf(b);
        if (isFloor) r = std::floor(r);
        return {Value(r), Value(r)};
    }
    const Decimal da = parseDecimal(ta), db = parseDecimal(tb);
    auto [la, lb] = align(da, db);
    // Both factors are scaled by 10^d, so the product is scaled by 10^(2d). 12345.5 * 100.25
    // multiplies 1234550 by 10025 to 12376363750; with 4 decimals, of which 2 are kept, that is
    // 1237636.37.
    const int decimals = 2 * la.decimals;
    return writeExact(mulMagnitude(la.limbs, lb.limbs), decimals, da.negative != db.negative,
                      isFloor ? 0 : std::min(decimals, 2));
}

// Tells whether a >= b, so equal values give true; it does not return the larger one.
bool MaxBigInt(const Value& a, const Value& b) {
    const TextRef ta(a), tb(b);
    if (ta.size() <= 9 && tb.size() <= 9) return numberOf(a) >= numberOf(b);
    return exactGreaterEqual(parseDecimal(ta), parseDecimal(tb));
}

double porBigInt(const Value& a, const Value& b, bool isPro) {
    const TextRef ta(a), tb(b);
    // Parsed before any path divides. As parsing keeps two decimals, a divisor text of "0.004"
    // counts as 0 as well.
    const Decimal db = parseDecimal(tb);
    // A divisor of value 0, however written, gives 0.
    if (db.whole.empty() && db.frac.find_first_not_of('0') == std::string::npos) return 0;
    // A percentage cut to one decimal: 1 of 3 gives floor(333.33) / 10 = 33.3.
    auto plain = [&] { return std::floor(numberOf(a) * 1000 / numberOf(b)) / 10; };
    if (ta.size() < 9 && tb.size() < 9) return plain();
    // The cap at 100 applies only when an operand has 9 or more characters; the shorter path above
    // has already returned uncapped.
    if (isPro && MaxBigInt(a, b)) return 100;
    const Decimal da = parseDecimal(ta);
    if (da.negative) return 0;
    if (ta.size() <= 9 && tb.size() <= 9) return plain();
    if (tb.size() >= ta.size() + 3) return 0;
    // From the leading digits, scaled by the difference of the magnitudes' digit counts.
    const auto [pa, ea] = leadingDigits(da);
    const auto [pb, eb] = leadingDigits(db);
    // Only four digits of each side count, so the result is approximate. For 2500000000 of
    // 10000000000 the ratio is 2500, k is -1, and 250 / 10 gives 25.
    double ratio = pa * 1000 / pb;
    const int k = ea - eb;
    // A negative k divides by a whole power of ten, because a double cannot hold 0.1 exactly.
    ratio = k >= 0 ? ratio * std::pow(10.0, k) : ratio / std::pow(10.0, -k);
    const double result = std::floor(ratio) / 10;
    return db.negative ? -result : result;
}

Value floorBigInt(const Value& a) {
    const TextRef ref(a);
    const std::string& t = ref;
    if (t.size() <= 9) return Value(std::floor(numberOf(a)));
    const size_t point = t.find('.');
    // Cuts the text at the point when at most four characters follow it: "12345678.75" gives
    // "12345678". Longer fractions are returned unchanged.
    if (point != std::string::npos && point + 5 >= t.size()) return Value(t.substr(0, point));
    return Value(t);
}

namespace {

std::pair<Value, Value> shortAndFull(const Value& a, size_t minLength, int groupSize) {
    const std::string t = textOf(a);
    // Text below minLength comes back as the caller's own value in both places, decimals included.
    if (t.size() < minLength) return {a, a};
    const Decimal d = parseDecimal(t);
    // A value below 1 has no short form: "0.75" gives an empty value and 0.
    if (d.whole.empty()) return {Value(), Value(0)};
    const std::string sign = d.negative ? "-" : "";
    return {Value(sign + shortOfDigits(d.whole, groupSize)), Value(sign + d.whole)};
}

}  // namespace

std::pair<Value, Value> getBigIntByStr(const Value& a) { return shortAndFull(a, 4, 4); }

// "1234567" gives "1.23m" here, while getBigIntByStr leaves its seven digits as they are.
std::pair<Value, Value> getBigIntByStr2(const Value& a) { return shortAndFull(a, 3, 3); }

// The module's functions keep no state; loading it again changes nothing.
PF_REGISTER_MODULE("app.common.bigInt", [] {});
