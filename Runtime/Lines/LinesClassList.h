#pragma once

// The classes of the lines library, registered after the meshes' and before
// start-up builds the derivation table.
#define ORVEX_REGISTERED_LINES_CLASSES(X) X(TrailRenderer) X(LineRenderer)

void RegisterLinesClasses();
