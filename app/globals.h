// The process-wide variables through which screens talk to each other. Read and written only on
// the main thread; they start from these values at every launch and are never saved.
#pragma once

#include "engine/geometry.h"

// 1 while an exit popup is on screen, else 0.
extern int open_check;
// Which mini-game the intermediate loading screen opens next (written by the next buttons).
extern int Which_view;
// The device's drawing surface in pixels, captured at start-up before the design resolution.
extern engine::Size ResolutionSize;
extern float Device_Resosultion_Height;
// Read by the bathroom scene when it is built: 1 hides the dirt of a part cleaned elsewhere.
extern int bath_cleaned;
extern int basin_cleaned;
extern int toilet_cleaned;

namespace app {
// Every variable above back at its value of a fresh launch (a process that launches the game
// more than once, as the headless runner's callers and the tests do, starts each from these).
void resetGlobals();
}  // namespace app
