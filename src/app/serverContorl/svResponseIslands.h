// The island answer: every code patches or replaces the island store's spots, then its own
// step (the fight of answer 2, the pages, the log, the pushed raid notices) and the redraws
// of the island screen while it is open. It runs no response tag.
#pragma once

#include "platform/value/Value.h"

void response_daoyuMsg(const Value& r);

// Installs what the player-versus-player fight reads of the islands (the domain of the day
// and the raided kind) on g_batContorlPK's links, leaving the arena's links as they are.
void installIslandFightLinks();
