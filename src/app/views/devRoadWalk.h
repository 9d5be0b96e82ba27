// The scripted walk of the main road in a development run (client option --walk): from the
// hub to the world map, into map 1, a fight against its first lord on the battle screen,
// and back to the field with the drops, each step by the screens' own buttons. It logs
// every step; `done` runs once with whether the walk reached its end.
#pragma once

#include <functional>

void startDevRoadWalk(std::function<void(bool reached)> done);
