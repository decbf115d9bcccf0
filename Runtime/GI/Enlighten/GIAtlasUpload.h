#pragma once

#include "Runtime/GI/Enlighten/GIAtlases.h"

// Sends the atlas textures the kit wrote into since the last call to the
// graphics device, once each; true when any slot was due.
bool UploadDirtyAtlasTextures(GIAtlasMap& atlases);
