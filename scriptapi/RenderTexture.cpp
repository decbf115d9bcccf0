/*
 * Gives scripts render textures. The constructor has the engine create the native texture and then
 * sets it up property by property; the accessors pass the object to the engine and keep no value
 * here. The active texture belongs to no single object and is reached through a static setter and
 * getter. The two enums are registered by name beside the class, for the pixel format and the
 * colour conversion.
 */
#include "scriptapi/RenderTexture.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/QualitySettings.h"
#include "scriptapi/ScriptCast.h"

BRISOL_REGISTER_ENUM(OrvexEngine::RenderTextureFormat, "OrvexEngine", "OrvexEngine", "RenderTextureFormat")
{
    using F = OrvexEngine::RenderTextureFormat;
    c.Value("ARGB32", F::ARGB32);
    c.Value("Depth", F::Depth);
    c.Value("ARGBHalf", F::ARGBHalf);
    c.Value("Shadowmap", F::Shadowmap);
    c.Value("RGB565", F::RGB565);
    c.Value("Default", F::Default);
    c.Value("ARGB2101010", F::ARGB2101010);
    c.Value("DefaultHDR", F::DefaultHDR);
    c.Value("ARGBFloat", F::ARGBFloat);
    c.Value("RGFloat", F::RGFloat);
    c.Value("RGHalf", F::RGHalf);
    c.Value("RFloat", F::RFloat);
    c.Value("RHalf", F::RHalf);
    c.Value("R8", F::R8);
    c.Value("ARGBInt", F::ARGBInt);
    c.Value("RGInt", F::RGInt);
    c.Value("RInt", F::RInt);
}

BRISOL_REGISTER_ENUM(OrvexEngine::RenderTextureReadWrite, "OrvexEngine", "OrvexEngine", "RenderTextureReadWrite")
{
    c.Value("Default", OrvexEngine::RenderTextureReadWrite::Default);
    c.Value("Linear", OrvexEngine::RenderTextureReadWrite::Linear);
    c.Value("sRGB", OrvexEngine::RenderTextureReadWrite::sRGB);
}

namespace OrvexEngine
{

BRISOL_REGISTER(RenderTexture, "OrvexEngine", "OrvexEngine")
void RenderTexture::Bind(brisol::ClassBuilder<RenderTexture>& c)
{
    c.Method<&RenderTexture::get_width>("get_width");
    c.Method<&RenderTexture::set_width>("set_width");
    c.Method<&RenderTexture::get_height>("get_height");
    c.Method<&RenderTexture::set_height>("set_height");
    c.Method<&RenderTexture::set_depth>("set_depth");
    c.Method<&RenderTexture::get_format>("get_format");
    c.Method<&RenderTexture::set_format>("set_format");
    c.Method<&RenderTexture::set_active>("set_active");
    c.Method<&RenderTexture::get_active>("get_active");
}

void RenderTexture::ctor(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format,
                         RenderTextureReadWrite readWrite)
{
    // The setters below hand this object to the engine, so its native texture has to be created
    // first.
    Internal_CreateRenderTexture();
    set_width(width);
    set_height(height);
    set_depth(depth);
    set_format(format);
    // Default follows the active colour space: conversion is on when that is Linear and off
    // otherwise. An explicit choice does not ask for the colour space: sRGB gives true, Linear
    // gives false. So Default in a Linear colour space sends 1, while the Linear mode sends 0
    // there.
    const bool sRGB = readWrite == RenderTextureReadWrite::Default
                          ? QualitySettings::get_activeColorSpace() == ColorSpace::Linear
                          : readWrite == RenderTextureReadWrite::sRGB;
    Internal_SetSRGBReadWrite(sRGB);
}

void RenderTexture::Internal_CreateRenderTexture()
{
    static InternalCall<void(brisol::Object*)> icall{
        "OrvexEngine.RenderTexture::Internal_CreateRenderTexture(OrvexEngine.RenderTexture)"};
    icall(this);
}

void RenderTexture::Internal_SetSRGBReadWrite(bool sRGB)
{
    // The flag crosses as a 32-bit integer, 1 or 0, where the name says System.Boolean.
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.RenderTexture::Internal_SetSRGBReadWrite(OrvexEngine.RenderTexture,System.Boolean)"};
    icall(this, sRGB ? 1 : 0);
}

int32_t RenderTexture::get_width()
{
    // This name lists the texture as a declared parameter, while set_depth's lists only the value.
    // The function type starts with the object in both cases, so the name alone does not show how
    // many arguments are passed.
    static InternalCall<int32_t(brisol::Object*)> icall{
        "OrvexEngine.RenderTexture::Internal_GetWidth(OrvexEngine.RenderTexture)"};
    return icall(this);
}

void RenderTexture::set_width(int32_t value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.RenderTexture::Internal_SetWidth(OrvexEngine.RenderTexture,System.Int32)"};
    icall(this, value);
}

int32_t RenderTexture::get_height()
{
    static InternalCall<int32_t(brisol::Object*)> icall{
        "OrvexEngine.RenderTexture::Internal_GetHeight(OrvexEngine.RenderTexture)"};
    return icall(this);
}

void RenderTexture::set_height(int32_t value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.RenderTexture::Internal_SetHeight(OrvexEngine.RenderTexture,System.Int32)"};
    icall(this, value);
}

void RenderTexture::set_depth(int32_t value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.RenderTexture::set_depth(System.Int32)"};
    icall(this, value);
}

RenderTextureFormat RenderTexture::get_format()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.RenderTexture::get_format()"};
    // The engine's integer is cast directly, with no check that it matches one of the registered
    // formats.
    return static_cast<RenderTextureFormat>(icall(this));
}

void RenderTexture::set_format(RenderTextureFormat value)
{
    static InternalCall<void(brisol::Object*, RenderTextureFormat)> icall{
        "OrvexEngine.RenderTexture::set_format(OrvexEngine.RenderTextureFormat)"};
    icall(this, value);
}

void RenderTexture::set_active(Ref<RenderTexture> value)
{
    static InternalCall<void(brisol::Object*)> icall{
        "OrvexEngine.RenderTexture::set_active(OrvexEngine.RenderTexture)"};
    // A null reference goes on to the engine as a null pointer; nothing is dereferenced on this
    // side.
    icall(value.Get());
}

Ref<RenderTexture> RenderTexture::get_active()
{
    static InternalCall<ScriptingObjectRef()> icall{"OrvexEngine.RenderTexture::get_active()"};
    // The engine hands back a general object reference, which CastTo turns into the typed one
    // scripts expect.
    return CastTo<RenderTexture>(icall());
}

} // namespace OrvexEngine
