#include "scriptapi/Texture.h"

#include "scriptapi/InternalCall.h"
#include "scriptapi/InternalCallFronts.h"

BRISOL_REGISTER_ENUM(OrvexEngine::FilterMode, "OrvexEngine", "OrvexEngine", "FilterMode")
{
    c.Value("Point", OrvexEngine::FilterMode::Point);
    c.Value("Bilinear", OrvexEngine::FilterMode::Bilinear);
    c.Value("Trilinear", OrvexEngine::FilterMode::Trilinear);
}
BRISOL_REGISTER_ENUM(OrvexEngine::TextureWrapMode, "OrvexEngine", "OrvexEngine", "TextureWrapMode")
{
    c.Value("Repeat", OrvexEngine::TextureWrapMode::Repeat);
    c.Value("Clamp", OrvexEngine::TextureWrapMode::Clamp);
}

namespace OrvexEngine
{

BRISOL_REGISTER(Texture, "OrvexEngine", "OrvexEngine")
void Texture::Bind(brisol::ClassBuilder<Texture>& c)
{
    c.Method<&Texture::get_width>("get_width");
    c.Method<&Texture::set_width>("set_width");
    c.Method<&Texture::get_height>("get_height");
    c.Method<&Texture::set_height>("set_height");
    c.Method<&Texture::set_filterMode>("set_filterMode");
    c.Method<&Texture::set_wrapMode>("set_wrapMode");
    c.Method<&Texture::set_mipMapBias>("set_mipMapBias");
    c.Method<&Texture::get_texelSize>("get_texelSize");
    c.Method<&Texture::GetNativeTextureID>("GetNativeTextureID");
}

int32_t Texture::get_width()
{
    static InternalCall<int32_t(brisol::Object*)> icall{
        "OrvexEngine.Texture::Internal_GetWidth(OrvexEngine.Texture)"};
    return icall(this);
}

void Texture::set_width(int32_t)
{
    brisol::Raise<brisol::Exception>("A texture's width is fixed when the texture is made.");
}

int32_t Texture::get_height()
{
    static InternalCall<int32_t(brisol::Object*)> icall{
        "OrvexEngine.Texture::Internal_GetHeight(OrvexEngine.Texture)"};
    return icall(this);
}

void Texture::set_height(int32_t)
{
    brisol::Raise<brisol::Exception>("A texture's height is fixed when the texture is made.");
}

void Texture::set_filterMode(FilterMode value)
{
    static InternalCall<void(brisol::Object*, FilterMode)> icall{
        "OrvexEngine.Texture::set_filterMode(OrvexEngine.FilterMode)"};
    icall(this, value);
}

void Texture::set_wrapMode(TextureWrapMode value)
{
    static InternalCall<void(brisol::Object*, TextureWrapMode)> icall{
        "OrvexEngine.Texture::set_wrapMode(OrvexEngine.TextureWrapMode)"};
    icall(this, value);
}

void Texture::set_mipMapBias(float value)
{
    static InternalCall<void(brisol::Object*, float)> icall{"OrvexEngine.Texture::set_mipMapBias(System.Single)"};
    icall(this, value);
}

Vector2 Texture::get_texelSize()
{
    static InternalCall<void(brisol::Object*, Vector2*)> icall{
        "OrvexEngine.Texture::INTERNAL_get_texelSize(OrvexEngine.Vector2&)"};
    return InternalGet<Vector2>(icall, this);
}

int32_t Texture::GetNativeTextureID()
{
    static InternalCall<intptr_t(brisol::Object*)> icall{"OrvexEngine.Texture::GetNativeTextureID()"};
    return static_cast<int32_t>(icall(this));
}

} // namespace OrvexEngine
