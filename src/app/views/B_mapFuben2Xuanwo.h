// The vortex of the dungeon-run screen: the events of the run's current group on overlay
// page 2, opened with essence (lords beaten minus vortexes opened), and the collapse clip
// that hands the run over to the herb-picking realm.
#pragma once

class B_mapFuben2;

// Connects the vortex to the screen's port; called once per window.
void attachMapFuben2Xuanwo(B_mapFuben2& screen);
