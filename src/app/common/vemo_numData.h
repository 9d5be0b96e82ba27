// Short number form: amounts in small labels, cut to one decimal with a unit letter for
// every three digits (12345 -> "12.3K").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/value/Value.h"

// Unit letters by unit index u (index u - 1), u standing for 1000^(u - 1).
extern const std::vector<std::string> tb_numberUnit;

class numberData {
  public:
    // A number (or a text of one) below 1000 comes back floored, as a number; from 1000 on,
    // a text: the value over its unit, cut to one decimal, and the unit letter. Values beyond
    // the table keep its last letter; an argument that reads as no number counts as 0.
    Value numberToUnit(const Value& number) const;
};

extern std::unique_ptr<numberData> g_numberData;
