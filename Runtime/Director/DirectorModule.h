#pragma once

// Creates the director at start-up and lets the player loop run it; the
// program's static module list calls it.
void RegisterModule_Director();
