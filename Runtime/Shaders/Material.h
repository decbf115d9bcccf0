#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SharedMaterialData.h"

#include <cstdint>
#include <map>
#include <string>

class Shader;
struct BindingSlotSet;
struct GlobalShaderState;

namespace Shaderform
{
class Pass;
}

// What renderers draw with: a shader, the values the author saved for its
// properties, enabled keywords, an optional queue of its own and tags. The
// run-time state drawing reads lives in a SharedMaterialData, copied before
// every change while render code holds it.
class Material : public NamedObject
{
    ORVEX_DECLARE_CLASS(Material, NamedObject, ClassID::Material, false)
    ORVEX_DECLARE_SERIALIZE(Material)
public:
    Material(MemLabelId label, ObjectCreationMode mode);
    ~Material() override;

    // The class's row in unused-asset marking: the shader and the textures.
    static void InitializeClass();
    // Forgets (does not destroy) the two default materials.
    static void CleanupClass();

    void Cleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    size_t GetRuntimeMemorySize() const override;

    // The shader, or the error shader when the reference resolves to nothing.
    Shader* GetShader() const;
    PPtr<Shader> GetShaderReference() const { return m_Shader; }
    // Takes the shader's queue as the material's own.
    void SetShader(Shader* shader);
    void SetCustomRenderQueue(int queue) { m_CustomRenderQueue = queue; }
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    int GetRenderQueue() const;
    // The queue drawn in when `shader` is what GetShader() answers now.
    int GetRenderQueueWith(const Shader* shader) const;
    // The material's own tag value, -1 when absent (then the shader's counts).
    int GetTag(int tagID) const;
    int GetPassCount() const;

    void SetFloat(FastPropertyName name, float value);
    float GetFloat(FastPropertyName name);
    void SetColor(FastPropertyName name, const ColorRGBAf& color);
    ColorRGBAf GetColor(FastPropertyName name);
    void SetColorComponent(FastPropertyName name, int component, float value);
    bool HasProperty(FastPropertyName name);
    void SetTexture(FastPropertyName name, Texture* texture);
    Texture* GetTexture(FastPropertyName name);
    void SetTextureScaleAndOffset(FastPropertyName name, const Vector2f& scale, const Vector2f& offset);
    void SetTextureScaleOffsetComponent(FastPropertyName name, int component, float value);
    // (scale x, scale y, offset x, offset y)
    Vector4f GetTextureScaleAndOffset(FastPropertyName name);

    // Applies the pass with the material's keywords and properties; the
    // vertex variant's channels, or null.
    const BindingSlotSet* SetPass(int passIndex, GlobalShaderState& state, int subShaderIndex);
    const BindingSlotSet* SetPassWithShader(Shaderform::Pass& pass, GlobalShaderState& state, Shader* shader,
                                            int passIndex);
    // One more reference for the caller, who releases it (label "Material").
    SharedMaterialData* AcquireSharedMaterialData();
    SharedMaterialData& GetSharedMaterialData();

    void BuildProperties();
    void ClearProperties();
    void UpdateHashes();
    void UnshareMaterialData();
    void InvalidatePassCaches();

    const std::string& GetShaderKeywords() const { return m_ShaderKeywords; }
    // Stores the keyword names and enables them.
    void SetShaderKeywords(const std::string& keywords);
    uint32_t GetLightmapFlags() const { return m_LightmapFlags; }
    // Bit 0 realtime emissive, bit 1 baked emissive, bit 2 emissive is black.
    void SetLightmapFlags(uint32_t flags) { m_LightmapFlags = flags; }
    OrvexPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    const OrvexPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    int32_t GetInstanceOwner() const { return m_InstanceOwner; }

    // Creation (the new material is registered, reset and awake).
    static Material* NewMaterial(MemLabelId label);
    static Material* CreateMaterial(Shader* shader, uint32_t hideFlags);
    static Material* CreateWithShaderSource(const std::string& source, uint32_t hideFlags);
    static Material* CreateCopy(Material& source, uint32_t hideFlags);
    static void CopySettingsFrom(Material& destination, const Material& source);
    // The owner's own instance of the material (made on first request).
    static Material* GetInstantiatedMaterial(Material* material, const Object& owner, bool allowInEditMode);
    static Material* GetDefaultMaterial();
    static Material* GetStandardDefaultMaterial();

private:
    bool PropertiesBuilt() const
    {
        return m_SharedData != nullptr && m_SharedData->Has(SharedMaterialData::kPropertiesBuilt);
    }
    void BuildPropertiesIfNeeded();
    // Settles what a pass application needs: properties, hashes, caches.
    void PrepareForDrawing();
    // The pass applied with the material's keywords and properties; the
    // second settles the material and enables its keywords first.
    const BindingSlotSet* ApplyPass(Shaderform::Pass& pass, GlobalShaderState& state, Shader* shader);
    const BindingSlotSet* ApplyPassPreparingMaterial(Shaderform::Pass& pass, GlobalShaderState& state,
                                                     Shader* shader);
    // The pass of the shader's subshader, applied.
    const BindingSlotSet* ApplyPassOf(Shader* shader, int passIndex, GlobalShaderState& state,
                                      int subShaderIndex);
    // Before a sheet write: built, unshared, caches stale.
    ShaderPropertySheet& PropertiesForWrite();
    void MarkPropertyChanged(FastPropertyName name);
    void RebuildKeywordSet();
    void CompleteSavedPropertiesForWrite();

    template <class TransferFunction>
    void TransferTagMap(TransferFunction& transfer);

    // SetPass when the shader kept for drawing no longer holds: the
    // reference is resolved again. The shader is kept for as long as shader
    // references resolve alike (drawing runs on the main thread only).
    const BindingSlotSet* SetPassResolvingShader(int passIndex, GlobalShaderState& state, int subShaderIndex);
    struct ResolvedShader
    {
        int32_t instanceID = 0;
        Shader* shader = nullptr;
        uint64_t generation = 0;
    };

    PPtr<Shader> m_Shader;
    // Next to the shader: a draw reads these, and little else of the material.
    SharedMaterialData* m_SharedData = nullptr;
    ResolvedShader m_DrawShader;
    int m_CustomRenderQueue = -1;
    int32_t m_InstanceOwner = 0;
    OrvexPropertySheet m_SavedProperties;
    std::string m_ShaderKeywords;
    uint32_t m_LightmapFlags = 5;
    std::map<int, int> m_TagMap;
};

template <class TransferFunction>
void Material::TransferTagMap(TransferFunction& transfer)
{
    std::map<std::string, std::string> strings;
    if constexpr (TransferFunction::IsWriting())
        for (const auto& [tag, value] : m_TagMap)
            strings[GetShaderTagName(tag)] = GetShaderTagName(value);
    transfer.Transfer(strings, "stringTagMap");
    if constexpr (TransferFunction::IsReading())
    {
        m_TagMap.clear();
        for (const auto& [tag, value] : strings)
            m_TagMap[GetShaderTagID(tag.c_str())] = GetShaderTagID(value.c_str());
    }
}

template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(6);
    if constexpr (TransferFunction::IsWriting())
        CompleteSavedPropertiesForWrite();
    Super::Transfer(transfer);
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Transfer(m_LightmapFlags, "m_LightmapFlags");
    transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
    TransferTagMap(transfer);
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}
