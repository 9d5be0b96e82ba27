// The start of a player-versus-player fight from the answer that grants it: arena answer 4
// and island answer 2 merge both players' records into the other-player cache, build every
// unit record of both teams and open the battle screen.
#pragma once

#include "platform/value/Value.h"

// Arena: the opponent starts as the answer's status.
void batPkStartArenaFight(const Value& answer);
// Island: refused (nothing built, nothing opened) while the day's domain is unknown.
void batPkStartIslandFight(const Value& answer);

// The fight-start branch of the arena answer (the other branches belong to the arena
// store). The island answer is the island store's (svResponseIslands.h).
void response_jjcInfo(const Value& answer);
