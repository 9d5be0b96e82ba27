// Table-literal data: texts from outside that hold one table literal of plain values, read as
// data and never run; and the one-line text form of a table for diagnostics.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

// The table of a text of the form `return {...}` or `local name = {...} return name`
// (white space and "--" line comments between tokens, an optional ";" after the literal and
// after the final name). Fields: [text or number] = value, name = value, or a value alone
// (numbered 1, 2, ... among such fields); values: quoted texts with the escapes \" \' \\ \n
// \t \r, decimal or 0x numbers with an optional minus, true, false, nil (field absent) and
// nested literals. Whole numbers are 64-bit integers and reals doubles: a number outside
// what they hold makes the text invalid. Anything else, or no text, gives nil; nothing is
// ever executed.
Value g_readTableText(std::optional<std::string_view> text);

// One-line diagnostic text of a table: {["key"] = value,[1] = value,} in iteration order;
// "table is nil" for no table. Values under credential keys are written masked.
std::string sz_T2S(const Value& t);
