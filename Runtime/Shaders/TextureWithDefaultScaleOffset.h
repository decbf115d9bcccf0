#pragma once

#include "Runtime/Serialize/FastPropertyName.h"

class ShaderPropertySheet;
class Texture;

// Binds a render loop's own texture (a G-buffer or light buffer, never a
// material's) with scale (1, 1) and offset (0, 0) under "<name>_ST", so a
// sampler reads it whole whatever a material left in the sheet. Null binds
// no texture.
void SetTexturePropertyWithDefaultScaleOffset(ShaderPropertySheet& sheet, FastPropertyName name,
                                              const Texture* texture);
