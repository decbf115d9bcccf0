#pragma once

// The procedural library's classes, registered beside the particle library's
// and before start-up builds the derivation table.
#define ORVEX_REGISTERED_PROCEDURAL_CLASSES(X) X(SubstanceArchive) X(ProceduralTexture) X(ProceduralMaterial)

void RegisterProceduralClasses();
