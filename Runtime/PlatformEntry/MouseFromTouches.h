#pragma once

// Emulates the mouse from the published touches: button k is held while more
// than k direct touches are active, the mouse sits at the touches' average
// position, and the immediate-mode GUI gets the matching mouse events for
// display `displayIndex`. Runs at the end of every per-frame touch update.
void SimulateMouseFromTouches(int displayIndex);

// Forgets the previous call's touches and buttons (a new run of the engine).
void ResetMouseFromTouches();
