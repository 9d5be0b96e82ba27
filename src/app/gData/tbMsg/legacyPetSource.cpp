/*
 * Defines the three source pointers, which are empty at start.
 */
#include "app/gData/tbMsg/legacyPetSource.h"

std::unique_ptr<legacyPetSource> g_legacyPetMsg;
std::unique_ptr<legacyEquSource> g_legacyEquMsg;
std::unique_ptr<legacyRoleMath> g_legacyRoleMath;
