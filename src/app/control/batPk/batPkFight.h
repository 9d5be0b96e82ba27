// The start of a player-versus-player fight from the answer that grants it: arena answer 4
// and island answer 2 merge both players' records into the other-player cache, build every
// unit record of both teams and open the battle screen.
#pragma once

#include "platform/value/Value.h"

// Arena: the opponent starts as the answer's status. Opens the screen only for a status
// above 0 whose opponent's units were built; false otherwise.
bool batPkStartArenaFight(const Value& answer);
// Island: refused (nothing built, nothing opened) while the day's domain is unknown.
void batPkStartIslandFight(const Value& answer);

// The arena's answers are the arena store's (svResponseJjc.h), the island answer the island
// store's (svResponseIslands.h); both start their fights with the functions above.
