/*
 * Shortens large numbers to one decimal and a unit letter, picking the unit by repeated steps of
 * 1000.
 */
#include "app/common/vemo_numData.h"

#include <cmath>

#include "platform/module/Module.h"

const std::vector<std::string> tb_numberUnit = {
    "",  "K", "M", "G", "T", "n", "A", "B", "C", "D", "E", "F", "H", "I",
    "J", "K", "L", "P", "Q", "R", "S", "U", "V", "W", "S", "Y", "Z",
};

std::unique_ptr<numberData> g_numberData;

Value numberData::numberToUnit(const Value& number) const {
    const double n = number.asNumber(0);
    // Written as a negated test so that NaN enters this branch too and comes back as 0. Negative
    // numbers also leave here, floored but not shortened.
    if (!(n >= 1000)) return Value(std::isnan(n) ? 0.0 : std::floor(n));
    // Unit index from the digit count of the whole part: 4..6 digits give 2, 7..9 give 3, ...
    size_t u = 1;
    double scale = 1;
    while (u < tb_numberUnit.size() && n >= scale * 1000) {
        scale *= 1000;
        ++u;
    }
    // Cuts instead of rounding, so 999999 shows 999.9K, not 1000K.
    const double m = std::floor(n / scale * 10) / 10;
    return Value(numberToText(m) + tb_numberUnit[u - 1]);
}

PF_REGISTER_MODULE("app.common.vemo_numData",
                   [] { g_numberData = std::make_unique<numberData>(); });
