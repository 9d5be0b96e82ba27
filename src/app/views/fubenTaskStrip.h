// The dungeon task strip that both run screens show (giver, progress text, status page
// c4) and the task rules they share with the task popup: the placeholder texts, which
// kinds show a hand-in button, and the automatic hand-in of kinds 1 and 4.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/value/Value.h"

class WndBase;

namespace fubenTask {

// The task text with the placeholders x, y, z replaced by the values present.
std::string fill(std::string text, const std::array<Value, 3>& values);
// Whether an accepted task of the kind shows the hand-in button (a row's shouBtn 1 hides it).
bool handInShown(int64_t kind, const Value& shouBtn);
// Sends the hand-in (request 101) of a task not yet done that hands itself in: kind 1
// while the run holds its class material, kind 4 always.
void isfinish();
// Draws the strip of a run screen; without a task it asks for an offer (request 4 with the
// map) unless it is drawn for the offer's own answer. withKillText: the progress text.
void showRenwu(WndBase& screen, int64_t mapId, bool fromOffer, bool withKillText);

}  // namespace fubenTask
