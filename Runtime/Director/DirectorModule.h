#pragma once

// Creates the director at start-up and lets the player loop run it; the
// program's static module list calls it.
void RegisterModule_Director();

// The module's start-up and clean-up: the director is created and its nine
// player-loop slots filled, then the slots emptied and the director gone.
void InstallDirectorHooks();
void RemoveDirectorHooks();
