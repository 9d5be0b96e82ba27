// The template role's rebirth level as the older panels read it (roleAttSource of
// roleAttConTrol.h); 0 while no role source is installed.
#pragma once

double roleRebirthLevel();
