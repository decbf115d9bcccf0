#pragma once

// Fills the physics slots of the player loop's hook table while the kit runs
// and empties them at kit shutdown.
void InstallPhysicsHooks();
void RemovePhysicsHooks();
