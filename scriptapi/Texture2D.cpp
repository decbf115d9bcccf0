#include "scriptapi/Texture2D.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"

#include <algorithm>

BRISOL_REGISTER_ENUM(OrvexEngine::TextureFormat, "OrvexEngine", "OrvexEngine", "TextureFormat")
{
    c.Value("Alpha8", OrvexEngine::TextureFormat::Alpha8);
    c.Value("ARGB4444", OrvexEngine::TextureFormat::ARGB4444);
    c.Value("RGB24", OrvexEngine::TextureFormat::RGB24);
    c.Value("RGBA32", OrvexEngine::TextureFormat::RGBA32);
    c.Value("ARGB32", OrvexEngine::TextureFormat::ARGB32);
    c.Value("RGB565", OrvexEngine::TextureFormat::RGB565);
}

namespace OrvexEngine
{

BRISOL_REGISTER(Texture2D, "OrvexEngine", "OrvexEngine")
void Texture2D::Bind(brisol::ClassBuilder<Texture2D>& c)
{
    c.Method<&Texture2D::get_mipmapCount>("get_mipmapCount");
    c.Method<&Texture2D::get_format>("get_format");
    c.Method<&Texture2D::SetPixel>("SetPixel");
    c.Method<static_cast<void (Texture2D::*)(Ref<brisol::Array>)>(&Texture2D::SetPixels)>("SetPixels");
    c.Method<static_cast<void (Texture2D::*)(Ref<brisol::Array>, int32_t)>(&Texture2D::SetPixels)>("SetPixels");
    c.Method<static_cast<void (Texture2D::*)(int32_t, int32_t, int32_t, int32_t, Ref<brisol::Array>, int32_t)>(
        &Texture2D::SetPixels)>("SetPixels");
    c.Method<static_cast<void (Texture2D::*)()>(&Texture2D::Apply)>("Apply");
    c.Method<static_cast<void (Texture2D::*)(bool, bool)>(&Texture2D::Apply)>("Apply");
    c.Method<&Texture2D::ReadPixels>("ReadPixels");
    c.Method<&Texture2D::EncodeToPNG>("EncodeToPNG");
}

void Texture2D::ctor(int32_t width, int32_t height)
{
    Internal_Create(width, height, TextureFormat::ARGB32, true, false, brisol::IntPtr{});
}

void Texture2D::ctor(int32_t width, int32_t height, TextureFormat format, bool mipmap)
{
    Internal_Create(width, height, format, mipmap, false, brisol::IntPtr{});
}

void Texture2D::Internal_Create(int32_t width, int32_t height, TextureFormat format, bool mipmap, bool linear,
                                brisol::IntPtr nativeTexture)
{
    static InternalCall<void(brisol::Object*, int32_t, int32_t, TextureFormat, int32_t, int32_t, intptr_t)> icall{
        "OrvexEngine.Texture2D::Internal_Create(OrvexEngine.Texture2D,System.Int32,System.Int32,OrvexEngine."
        "TextureFormat,System.Boolean,System.Boolean,System.IntPtr)"};
    icall(this, width, height, format, mipmap ? 1 : 0, linear ? 1 : 0, reinterpret_cast<intptr_t>(nativeTexture.value));
}

int32_t Texture2D::get_mipmapCount()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Texture2D::get_mipmapCount()"};
    return icall(this);
}

TextureFormat Texture2D::get_format()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Texture2D::get_format()"};
    return static_cast<TextureFormat>(icall(this));
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color color)
{
    static InternalCall<void(brisol::Object*, int32_t, int32_t, const Color*)> icall{
        "OrvexEngine.Texture2D::INTERNAL_CALL_SetPixel(OrvexEngine.Texture2D,System.Int32,System.Int32,"
        "OrvexEngine.Color&)"};
    icall(this, x, y, &color);
}

void Texture2D::SetPixels(Ref<brisol::Array> colors)
{
    SetPixels(std::move(colors), 0);
}

void Texture2D::SetPixels(Ref<brisol::Array> colors, int32_t miplevel)
{
    // A shift past the width's bits leaves nothing; the level is at least one pixel.
    const auto levelSize = [miplevel](int32_t size)
    { return miplevel < 0 || miplevel >= 32 ? 1 : std::max(size >> miplevel, 1); };
    SetPixels(0, 0, levelSize(get_width()), levelSize(get_height()), std::move(colors), miplevel);
}

void Texture2D::SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, Ref<brisol::Array> colors,
                          int32_t miplevel)
{
    static InternalCall<void(brisol::Object*, int32_t, int32_t, int32_t, int32_t, brisol::Array*, int32_t)> icall{
        "OrvexEngine.Texture2D::SetPixels(System.Int32,System.Int32,System.Int32,System.Int32,OrvexEngine."
        "Color[],System.Int32)"};
    icall(this, x, y, blockWidth, blockHeight, colors.Get(), miplevel);
}

void Texture2D::Apply()
{
    Apply(true, false);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    static InternalCall<void(brisol::Object*, int32_t, int32_t)> icall{
        "OrvexEngine.Texture2D::Apply(System.Boolean,System.Boolean)"};
    icall(this, updateMipmaps ? 1 : 0, makeNoLongerReadable ? 1 : 0);
}

void Texture2D::ReadPixels(Rect source, int32_t destX, int32_t destY)
{
    static InternalCall<void(brisol::Object*, const Rect*, int32_t, int32_t, int32_t)> icall{
        "OrvexEngine.Texture2D::INTERNAL_CALL_ReadPixels(OrvexEngine.Texture2D,OrvexEngine.Rect&,System.Int32,"
        "System.Int32,System.Boolean)"};
    icall(this, &source, destX, destY, 1);
}

Ref<brisol::Array> Texture2D::EncodeToPNG()
{
    static InternalCall<ScriptingArrayRef(brisol::Object*)> icall{"OrvexEngine.Texture2D::EncodeToPNG()"};
    return icall(this);
}

} // namespace OrvexEngine
