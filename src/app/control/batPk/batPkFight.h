// The start of a player-versus-player fight from the answer that grants it: arena answer 4
// and island answer 2 merge both players' records into the other-player cache, build every
// unit record of both teams and open the battle screen.
#pragma once

#include <string>

#include "platform/value/Value.h"

// Arena: the opponent starts as the answer's status. Opens the screen only for a status
// above 0 whose opponent's units were built, from the answer or else from the record the
// other-player cache holds for that user; false otherwise.
bool batPkStartArenaFight(const Value& answer);
// Island: opens the screen also while the day's domain is unknown (nobody takes part, the
// fight is lost at once); false, with nothing opened, when the domain is known and the
// answer names no opponent.
bool batPkStartIslandFight(const Value& answer);
// What the player is told when a granted fight does not start: the answer's own text, or
// "未找到对手信息" when it brings none.
std::string batPkRefusalText(const Value& answer);

// The arena's answers are the arena store's (svResponseJjc.h), the island answer the island
// store's (svResponseIslands.h); both start their fights with the functions above.
