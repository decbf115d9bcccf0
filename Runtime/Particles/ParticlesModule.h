#pragma once

// Publishes the particle module's interface while the engine runs; the
// program's static module list calls it.
void RegisterModule_Particles();
