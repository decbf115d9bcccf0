#pragma once

#include <string>

// Brings the engine up without graphics: the classes and registries, the
// player data archive mounted at `dataPath`, then the global managers needed
// before graphics. False, with the reason printed to the console, when the
// player cannot start.
bool PlayerInitEngineNoGraphics(const std::string& dataPath, const std::string& applicationPath);
// The registries and classes of the engine, the player library's included.
bool InitializeEngine();

// The first scene: an empty active scene and the clocks reset for play. The
// scenes of the build are loaded by the scene-loading code once it exists.
void LoadFirstScene();

// Destroys every object at shutdown in a fixed order: scene game objects,
// other objects, then the managers of slots 26 down to 1, and last whatever is
// left (the player settings of slot 0 among them).
void CleanupAllObjects();
// Takes down what InitializeEngine and the loads after it set up, the
// scenes included.
void CleanupEngine();
