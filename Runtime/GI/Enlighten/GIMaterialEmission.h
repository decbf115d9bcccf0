#pragma once

#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Utilities/Hash128.h"

class RadiosityData;

// Gives one material instance of a system the emission colour (gamma space)
// and rebuilds the system's emissive buffer from its last rendered emission
// with that instance's colour in place. False when the system lacks its
// material data or dynamic buffers, or has no cluster of that instance.
bool SetMaterialEmission(const Hash128& instanceHash, RadiosityData* data, const ColorRGBAf& colour);
