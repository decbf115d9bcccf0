#pragma once

#include "scriptapi/Color.h"
#include "scriptapi/Object.h"
#include "scriptapi/Shader.h"
#include "scriptapi/Texture.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector4.h"

#include <cstdint>

namespace OrvexEngine
{

// OrvexEngine.Material: a shader with values for its properties. Properties
// are named by text or by the id Shader.PropertyToID gives; a name is turned
// into an id again on every call.
class Material : public Object
{
    BRISOL_CLASS(Material, Object)

public:
    // A new shader made of the text, and a material of it.
    void ctor(Ref<brisol::String> contents);
    void ctor(Ref<Shader> shader);
    // A copy of the source: its name, shader and property values.
    void ctor(Ref<Material> source);

    Ref<Shader> get_shader();
    void set_shader(Ref<Shader> value);

    // The main colour property.
    Color get_color();
    void set_color(Color value);
    void SetColor(Ref<brisol::String> propertyName, Color color);
    void SetColor(int32_t nameID, Color color);
    Color GetColor(Ref<brisol::String> propertyName);
    Color GetColor(int32_t nameID);
    // Stored as the colour (x, y, z, w), unclamped.
    void SetVector(Ref<brisol::String> propertyName, Vector4 vector);

    // The main texture property.
    Ref<Texture> get_mainTexture();
    void set_mainTexture(Ref<Texture> value);
    void set_mainTextureOffset(Vector2 value);
    void set_mainTextureScale(Vector2 value);
    void SetTexture(Ref<brisol::String> propertyName, Ref<Texture> texture);
    void SetTexture(int32_t nameID, Ref<Texture> texture);
    Ref<Texture> GetTexture(Ref<brisol::String> propertyName);
    Ref<Texture> GetTexture(int32_t nameID);
    void SetTextureOffset(Ref<brisol::String> propertyName, Vector2 offset);
    void SetTextureScale(Ref<brisol::String> propertyName, Vector2 scale);

    void SetFloat(Ref<brisol::String> propertyName, float value);
    void SetFloat(int32_t nameID, float value);
    float GetFloat(Ref<brisol::String> propertyName);
    float GetFloat(int32_t nameID);
    bool HasProperty(Ref<brisol::String> propertyName);
    bool HasProperty(int32_t nameID);

    // Applies the pass for immediate drawing (GL); false when nothing was applied.
    bool SetPass(int32_t pass);
    // A value below 0 selects the shader's queue again.
    int32_t get_renderQueue();
    void set_renderQueue(int32_t value);
};

} // namespace OrvexEngine
