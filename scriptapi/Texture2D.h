#pragma once

#include "scriptapi/Color.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Texture.h"

#include <cstdint>

namespace OrvexEngine
{

// The engine's texture formats that scripts name.
enum class TextureFormat : int32_t
{
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
};

// OrvexEngine.Texture2D: a 2D texture scripts can make, fill pixel by pixel,
// copy from the current render target, upload and encode as PNG. Pixel access
// needs a texture whose pixels are kept readable.
class Texture2D : public Texture
{
    BRISOL_CLASS(Texture2D, Texture)

public:
    // ARGB32 with mip maps.
    void ctor(int32_t width, int32_t height);
    void ctor(int32_t width, int32_t height, TextureFormat format, bool mipmap);

    int32_t get_mipmapCount();
    TextureFormat get_format();
    void SetPixel(int32_t x, int32_t y, Color color);
    void SetPixels(Ref<brisol::Array> colors);
    // The whole of the mip level (each side at least 1).
    void SetPixels(Ref<brisol::Array> colors, int32_t miplevel);
    void SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, Ref<brisol::Array> colors,
                   int32_t miplevel);
    void Apply();
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    // The rectangle of the current render target, written at (destX, destY).
    void ReadPixels(Rect source, int32_t destX, int32_t destY);
    Ref<brisol::Array> EncodeToPNG();

private:
    void Internal_Create(int32_t width, int32_t height, TextureFormat format, bool mipmap, bool linear,
                         brisol::IntPtr nativeTexture);
};

} // namespace OrvexEngine
BRISOL_ENUM(OrvexEngine::TextureFormat)
