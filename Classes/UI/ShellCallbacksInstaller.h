#pragma once
// Hands the engine the shell functions it calls back (graphics, quit,
// motion, keyboard, rotation), and the native plugin halves the engine's
// message queue and pause.
void InstallShellCallbacks();
