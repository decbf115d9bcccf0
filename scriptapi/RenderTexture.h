#pragma once

#include "scriptapi/Texture.h"

#include <cstdint>

namespace OrvexEngine
{

// The colour formats of a render texture (the engine's numbering).
enum class RenderTextureFormat : int32_t
{
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    Shadowmap = 3,
    RGB565 = 4,
    Default = 7,
    ARGB2101010 = 8,
    DefaultHDR = 9,
    ARGBFloat = 11,
    RGFloat = 12,
    RGHalf = 13,
    RFloat = 14,
    RHalf = 15,
    R8 = 16,
    ARGBInt = 17,
    RGInt = 18,
    RInt = 19,
};

// How a render texture's colours are read and written.
enum class RenderTextureReadWrite : int32_t
{
    // sRGB exactly when the project renders in linear colour space.
    Default = 0,
    Linear = 1,
    sRGB = 2,
};

// OrvexEngine.RenderTexture: a texture cameras and draws render into.
class RenderTexture : public Texture
{
    BRISOL_CLASS(RenderTexture, Texture)

public:
    // depth: depth-buffer bits (0 none, up to 16 a 16-bit buffer, more a 24-bit one).
    void ctor(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format,
              RenderTextureReadWrite readWrite);

    int32_t get_width() override;
    void set_width(int32_t value) override;
    int32_t get_height() override;
    void set_height(int32_t value) override;
    void set_depth(int32_t value);
    RenderTextureFormat get_format();
    void set_format(RenderTextureFormat value);
    // The target of following draws and pixel reads; null selects the back buffer.
    static void set_active(Ref<RenderTexture> value);
    static Ref<RenderTexture> get_active();

private:
    void Internal_CreateRenderTexture();
    void Internal_SetSRGBReadWrite(bool sRGB);
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::RenderTextureFormat)
BRISOL_ENUM(OrvexEngine::RenderTextureReadWrite)
