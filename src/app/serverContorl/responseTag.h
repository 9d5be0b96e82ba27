// Response tags: the one-shot callback a request sender leaves for the answer's handler.
#pragma once

#include <functional>
#include <vector>

#include "platform/value/Value.h"

// A callback takes the values the answer's handler names (often none).
using ResponseTagFunc = std::function<void(const std::vector<Value>& values)>;

// Stores the callback as the one callback of the tag, replacing any earlier one; an empty
// callback clears the tag.
void setResponseTagFunc(int tag, ResponseTagFunc callback);
// Clears the tag and runs the callback it held, if any, with the values. A callback stored
// under the same tag while it runs stays for the next answer. Does nothing for an empty tag.
void openResponseTagFunc(int tag, const std::vector<Value>& values = {});
// The stored callback, or an empty one.
ResponseTagFunc getResponseTagFunc(int tag);
// Forgets every stored callback (a new load of the game's modules).
void clearResponseTagFuncs();
