// Battle ids of a player-versus-player fight: the player's heroes 1-3 (team slot) and
// their pets 11-13 (hero + 10), the opponent's heroes 101-103 and their pets 111-113.
// The end test, the target pools and the heal rule all ask these two helpers.
#pragma once

namespace batPk {

enum Side { noSide = 0, playerSide = 1, opponentSide = 2 };

inline bool isPet(int id) { return (id >= 11 && id <= 13) || (id >= 111 && id <= 113); }

// The side of a unit; noSide for an id that is no unit of this fight.
inline Side side(int id) {
    if ((id >= 1 && id <= 3) || (id >= 11 && id <= 13)) return playerSide;
    if ((id >= 101 && id <= 103) || (id >= 111 && id <= 113)) return opponentSide;
    return noSide;
}

inline bool isHero(int id) { return side(id) != noSide && !isPet(id); }

}  // namespace batPk
