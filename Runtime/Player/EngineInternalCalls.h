#pragma once

// Every library's internal calls, as the player registers them at start-up
// right after the scripting runtime has registered the bridge's own: the
// player's, lighting's, cameras', meshes', lines', textures' and shaders'
// (with the quality level's test of a pass a script applies). In-process
// hosts of the player call it too, so scripts find what they find in bilm.
void RegisterEngineInternalCalls();
