#pragma once
// Hands the engine the shell functions it calls back (graphics, quit,
// motion, keyboard, rotation).
void InstallShellCallbacks();
