#include "Runtime/Lighting/CubemapConvolution.h"

void ConvolveCubemap(RenderTexture&, RenderTexture&, int32_t, int32_t) {}
