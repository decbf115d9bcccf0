#include "Runtime/Shaders/DefaultTextures.h"

namespace
{
DefaultTextureSource g_Source = nullptr;
}

void SetDefaultTextureSource(DefaultTextureSource source)
{
    g_Source = source;
}

TextureID GetDefaultTextureIdForDimension(int dimension)
{
    return g_Source != nullptr ? g_Source(dimension) : 0;
}
