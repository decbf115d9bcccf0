/*
 * Gives scripts access to a native material by forwarding to engine internal calls; no property
 * value is kept on this side. Most name overloads turn the name into an id with
 * Shader::PropertyToID and continue in the id overload, which makes the native call. Texture
 * offset and scale differ: they hand the name itself to the engine through two shared helpers. The
 * main colour and main texture accessors are the same paths with a fixed property name.
 */
#include "scriptapi/Material.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Utilities/EngineLiterals.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/Shader.h"
#include "scriptapi/Texture.h"

namespace OrvexEngine
{

namespace
{

// Builds a new script string on each call, so no reference to a managed string has to be kept
// alive between calls.
Ref<brisol::String> MainColorName()
{
    return brisol::NewStringFromUTF8(kMainColorPropertyName);
}

Ref<brisol::String> MainTextureName()
{
    return brisol::NewStringFromUTF8(kMainTexturePropertyName);
}

// Shared by set_mainTextureOffset and SetTextureOffset. The native side takes the name as text, so
// no id is looked up on this path.
void InternalSetTextureOffset(Material* material, Ref<brisol::String> name, Vector2 offset)
{
    // As a function-local static, the call object is constructed once, on the first call, and
    // reused after that. The text names the native function with its parameter types, so it and
    // the template signature must be changed together.
    static InternalCall<void(brisol::Object*, brisol::String*, const Vector2*)> icall{
        "OrvexEngine.Material::INTERNAL_CALL_SetTextureOffset(OrvexEngine.Material,System.String,OrvexEngine."
        "Vector2&)"};
    // The vector goes by address, matching the "&" in the signature. It points at this function's
    // own parameter, so it is valid just for the duration of the call.
    icall(material, name.Get(), &offset);
}

// The scale counterpart of InternalSetTextureOffset, with the same name and lifetime rules but a
// different native entry point.
void InternalSetTextureScale(Material* material, Ref<brisol::String> name, Vector2 scale)
{
    static InternalCall<void(brisol::Object*, brisol::String*, const Vector2*)> icall{
        "OrvexEngine.Material::INTERNAL_CALL_SetTextureScale(OrvexEngine.Material,System.String,OrvexEngine."
        "Vector2&)"};
    icall(material, name.Get(), &scale);
}

} // namespace

// Registers the methods under their script names. Overloads such as SetColor share one name, and
// the cast selects which C++ function is meant; without it the member pointer would be ambiguous.
BRISOL_REGISTER(Material, "OrvexEngine", "OrvexEngine")
void Material::Bind(brisol::ClassBuilder<Material>& c)
{
    using S = Ref<brisol::String>;
    c.Method<&Material::get_shader>("get_shader");
    c.Method<&Material::set_shader>("set_shader");
    c.Method<&Material::get_color>("get_color");
    c.Method<&Material::set_color>("set_color");
    c.Method<static_cast<void (Material::*)(S, Color)>(&Material::SetColor)>("SetColor");
    c.Method<static_cast<void (Material::*)(int32_t, Color)>(&Material::SetColor)>("SetColor");
    c.Method<static_cast<Color (Material::*)(S)>(&Material::GetColor)>("GetColor");
    c.Method<static_cast<Color (Material::*)(int32_t)>(&Material::GetColor)>("GetColor");
    c.Method<&Material::SetVector>("SetVector");
    c.Method<&Material::get_mainTexture>("get_mainTexture");
    c.Method<&Material::set_mainTexture>("set_mainTexture");
    c.Method<&Material::set_mainTextureOffset>("set_mainTextureOffset");
    c.Method<&Material::set_mainTextureScale>("set_mainTextureScale");
    c.Method<static_cast<void (Material::*)(S, Ref<Texture>)>(&Material::SetTexture)>("SetTexture");
    c.Method<static_cast<void (Material::*)(int32_t, Ref<Texture>)>(&Material::SetTexture)>("SetTexture");
    c.Method<static_cast<Ref<Texture> (Material::*)(S)>(&Material::GetTexture)>("GetTexture");
    c.Method<static_cast<Ref<Texture> (Material::*)(int32_t)>(&Material::GetTexture)>("GetTexture");
    c.Method<&Material::SetTextureOffset>("SetTextureOffset");
    c.Method<&Material::SetTextureScale>("SetTextureScale");
    c.Method<static_cast<void (Material::*)(S, float)>(&Material::SetFloat)>("SetFloat");
    c.Method<static_cast<void (Material::*)(int32_t, float)>(&Material::SetFloat)>("SetFloat");
    c.Method<static_cast<float (Material::*)(S)>(&Material::GetFloat)>("GetFloat");
    c.Method<static_cast<float (Material::*)(int32_t)>(&Material::GetFloat)>("GetFloat");
    c.Method<static_cast<bool (Material::*)(S)>(&Material::HasProperty)>("HasProperty");
    c.Method<static_cast<bool (Material::*)(int32_t)>(&Material::HasProperty)>("HasProperty");
    c.Method<&Material::SetPass>("SetPass");
    c.Method<&Material::get_renderQueue>("get_renderQueue");
    c.Method<&Material::set_renderQueue>("set_renderQueue");
}

// The script object already exists when a ctor runs. The native call receives it as its first
// argument and returns nothing, so the new native material has to be tied to the object inside
// that call.
void Material::ctor(Ref<brisol::String> contents)
{
    static InternalCall<void(brisol::Object*, brisol::String*)> icall{
        "OrvexEngine.Material::Internal_CreateWithString(OrvexEngine.Material,System.String)"};
    icall(this, contents.Get());
}

void Material::ctor(Ref<Shader> shader)
{
    static InternalCall<void(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.Material::Internal_CreateWithShader(OrvexEngine.Material,OrvexEngine.Shader)"};
    icall(this, shader.Get());
}

// Passes both objects to the engine, which does the copying; no property is copied one by one
// here.
void Material::ctor(Ref<Material> source)
{
    static InternalCall<void(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.Material::Internal_CreateWithMaterial(OrvexEngine.Material,OrvexEngine.Material)"};
    icall(this, source.Get());
}

Ref<Shader> Material::get_shader()
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{"OrvexEngine.Material::get_shader()"};
    // The native call returns an untyped object reference, which has to be cast to Shader before a
    // script can use it.
    return CastTo<Shader>(icall(this));
}

void Material::set_shader(Ref<Shader> value)
{
    static InternalCall<void(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.Material::set_shader(OrvexEngine.Shader)"};
    icall(this, value.Get());
}

// Resolves the name itself and goes straight to the id overload; set_color reaches the same id by
// way of the name overload.
Color Material::get_color()
{
    return GetColor(Shader::PropertyToID(MainColorName()));
}

void Material::set_color(Color value)
{
    SetColor(MainColorName(), value);
}

void Material::SetColor(Ref<brisol::String> propertyName, Color color)
{
    SetColor(Shader::PropertyToID(propertyName), color);
}

// Both colour setters and SetVector end here, so a change to this call affects them all.
void Material::SetColor(int32_t nameID, Color color)
{
    static InternalCall<void(brisol::Object*, int32_t, const Color*)> icall{
        "OrvexEngine.Material::INTERNAL_CALL_SetColor(OrvexEngine.Material,System.Int32,OrvexEngine.Color&)"};
    icall(this, nameID, &color);
}

Color Material::GetColor(Ref<brisol::String> propertyName)
{
    return GetColor(Shader::PropertyToID(propertyName));
}

Color Material::GetColor(int32_t nameID)
{
    static InternalCall<void(brisol::Object*, int32_t, Color*)> icall{
        "OrvexEngine.Material::INTERNAL_CALL_GetColor(OrvexEngine.Material,System.Int32,OrvexEngine.Color&)"};
    // Starts as all zeros because the native call returns its result through the pointer. If it
    // writes nothing, the caller gets (0, 0, 0, 0) and not uninitialised memory.
    Color color(0.0f, 0.0f, 0.0f, 0.0f);
    icall(this, nameID, &color);
    return color;
}

// Vectors have no native call of their own here. The components are carried over in order, so (2,
// -1, 0, 5) is sent as the colour (2, -1, 0, 5), and GetColor with the same name addresses the
// same property.
void Material::SetVector(Ref<brisol::String> propertyName, Vector4 vector)
{
    SetColor(propertyName, Color(vector.x, vector.y, vector.z, vector.w));
}

Ref<Texture> Material::get_mainTexture()
{
    return GetTexture(Shader::PropertyToID(MainTextureName()));
}

// Ends in the same id overload as SetTexture by name, so the main texture is an ordinary texture
// property with a fixed name.
void Material::set_mainTexture(Ref<Texture> value)
{
    SetTexture(Shader::PropertyToID(MainTextureName()), value);
}

// Passes the name on as text, unlike set_mainTexture, because the helper's native call expects a
// string.
void Material::set_mainTextureOffset(Vector2 value)
{
    InternalSetTextureOffset(this, MainTextureName(), value);
}

void Material::set_mainTextureScale(Vector2 value)
{
    InternalSetTextureScale(this, MainTextureName(), value);
}

void Material::SetTexture(Ref<brisol::String> propertyName, Ref<Texture> texture)
{
    SetTexture(Shader::PropertyToID(propertyName), texture);
}

void Material::SetTexture(int32_t nameID, Ref<Texture> texture)
{
    static InternalCall<void(brisol::Object*, int32_t, brisol::Object*)> icall{
        "OrvexEngine.Material::SetTexture(System.Int32,OrvexEngine.Texture)"};
    icall(this, nameID, texture.Get());
}

Ref<Texture> Material::GetTexture(Ref<brisol::String> propertyName)
{
    return GetTexture(Shader::PropertyToID(propertyName));
}

// The result is cast to the Texture base class, so a caller that needs a more specific texture
// type has to cast further.
Ref<Texture> Material::GetTexture(int32_t nameID)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, int32_t)> icall{
        "OrvexEngine.Material::GetTexture(System.Int32)"};
    return CastTo<Texture>(icall(this, nameID));
}

void Material::SetTextureOffset(Ref<brisol::String> propertyName, Vector2 offset)
{
    InternalSetTextureOffset(this, propertyName, offset);
}

void Material::SetTextureScale(Ref<brisol::String> propertyName, Vector2 scale)
{
    InternalSetTextureScale(this, propertyName, scale);
}

// The name is looked up again on each call. Code that sets the same property often can keep the id
// and call the id overload directly.
void Material::SetFloat(Ref<brisol::String> propertyName, float value)
{
    SetFloat(Shader::PropertyToID(propertyName), value);
}

void Material::SetFloat(int32_t nameID, float value)
{
    static InternalCall<void(brisol::Object*, int32_t, float)> icall{
        "OrvexEngine.Material::SetFloat(System.Int32,System.Single)"};
    icall(this, nameID, value);
}

float Material::GetFloat(Ref<brisol::String> propertyName)
{
    return GetFloat(Shader::PropertyToID(propertyName));
}

float Material::GetFloat(int32_t nameID)
{
    static InternalCall<float(brisol::Object*, int32_t)> icall{"OrvexEngine.Material::GetFloat(System.Int32)"};
    return icall(this, nameID);
}

bool Material::HasProperty(Ref<brisol::String> propertyName)
{
    return HasProperty(Shader::PropertyToID(propertyName));
}

bool Material::HasProperty(int32_t nameID)
{
    // The native result is declared as a 32-bit integer and compared with 0 to get a bool; SetPass
    // does the same.
    static InternalCall<int32_t(brisol::Object*, int32_t)> icall{
        "OrvexEngine.Material::HasProperty(System.Int32)"};
    return icall(this, nameID) != 0;
}

// The pass index is forwarded without a range test, so the engine decides what an index outside
// the shader's passes does.
bool Material::SetPass(int32_t pass)
{
    static InternalCall<int32_t(brisol::Object*, int32_t)> icall{"OrvexEngine.Material::SetPass(System.Int32)"};
    return icall(this, pass) != 0;
}

int32_t Material::get_renderQueue()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Material::get_renderQueue()"};
    return icall(this);
}

// Negative values are passed through unchanged, since they carry a meaning for the engine; do not
// clamp them here.
void Material::set_renderQueue(int32_t value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.Material::set_renderQueue(System.Int32)"};
    icall(this, value);
}

} // namespace OrvexEngine
