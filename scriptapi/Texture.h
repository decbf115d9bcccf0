#pragma once

#include "scriptapi/Object.h"
#include "scriptapi/Vector2.h"

#include <cstdint>

namespace OrvexEngine
{

enum class FilterMode : int32_t
{
    Point = 0,
    Bilinear = 1,
    Trilinear = 2,
};

enum class TextureWrapMode : int32_t
{
    Repeat = 0,
    Clamp = 1,
};

// OrvexEngine.Texture: the base of every texture. Its size setters always
// raise, since a 2D texture's size is fixed when it is made; render textures,
// sized before they are created, override them.
class Texture : public Object
{
    BRISOL_CLASS(Texture, Object)

public:
    virtual int32_t get_width();
    virtual void set_width(int32_t value);
    virtual int32_t get_height();
    virtual void set_height(int32_t value);
    void set_filterMode(FilterMode value);
    void set_wrapMode(TextureWrapMode value);
    void set_mipMapBias(float value);
    // One texel in texture coordinates.
    Vector2 get_texelSize();
    // The graphics API's name of the texture.
    int32_t GetNativeTextureID();
};

} // namespace OrvexEngine
BRISOL_ENUM(OrvexEngine::FilterMode)
BRISOL_ENUM(OrvexEngine::TextureWrapMode)
