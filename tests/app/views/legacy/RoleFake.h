// A template role for the growth panels' tests (kept in its own file: the role's header
// names constants that the shared definitions name too).
#pragma once

// Installs g_roleMsg with these values of level, evolution and rebirth.
void installFakeRole(double level, double jinhua = 0, double zhuansheng = 0);
void removeFakeRole();
