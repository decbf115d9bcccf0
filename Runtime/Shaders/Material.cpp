#include "Runtime/Shaders/Material.h"

#include "Runtime/BaseClasses/UnusedAssetMarking.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"

#include <algorithm>

ORVEX_IMPLEMENT_SERIALIZE(Material)

namespace
{
// Enables a material's keywords for one pass application; the state's own
// keywords come back when it ends, however it ends.
class ScopedShaderKeywords
{
public:
    ScopedShaderKeywords(GlobalShaderState& state, const ShaderKeywordSet& added)
        : m_State(state), m_Saved(state.keywords)
    {
        state.keywords.Add(added);
    }
    ~ScopedShaderKeywords() { m_State.keywords = m_Saved; }
    ScopedShaderKeywords(const ScopedShaderKeywords&) = delete;
    ScopedShaderKeywords& operator=(const ScopedShaderKeywords&) = delete;

private:
    GlobalShaderState& m_State;
    ShaderKeywordSet m_Saved;
};

void MarkMaterialReferences(Object& object, GarbageCollectorState& state)
{
    const Material& material = static_cast<Material&>(object);
    MarkObjectByInstanceID(material.GetShaderReference().GetInstanceID(), state);
    for (const auto& [name, entry] : material.GetSavedProperties().m_TexEnvs)
        MarkObjectByInstanceID(entry.m_Texture.GetInstanceID(), state);
}

// Setters change the saved maps only where they already hold the name.
template <class Value, class Update>
void UpdateSavedEntry(OrvexPropertySheet::Map<Value>& map, FastPropertyName name, Update update)
{
    const auto saved = map.find(name);
    if (saved != map.end())
        update(saved->second);
}

Shaderform::RuntimeShader* RuntimeShaderOf(const Shader* shader)
{
    return shader != nullptr ? shader->GetRuntimeShader() : nullptr;
}
} // namespace

Material::Material(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Material::~Material() = default;

void Material::InitializeClass()
{
    SetObjectMarkingFunction(ClassID::Material, &MarkMaterialReferences);
}

void Material::Cleanup()
{
    if (m_SharedData != nullptr)
        m_SharedData->Release(kMemMaterial);
    m_SharedData = nullptr;
    NamedObject::Cleanup();
}

SharedMaterialData& Material::GetSharedMaterialData()
{
    if (m_SharedData == nullptr)
        m_SharedData = NewSharedMaterialData();
    return *m_SharedData;
}

void Material::UnshareMaterialData()
{
    if (m_SharedData == nullptr || m_SharedData->GetRefCount() == 1)
        return;
    SharedMaterialData* copy = NewSharedMaterialData(m_SharedData);
    m_SharedData->Release(kMemMaterial);
    m_SharedData = copy;
}

Shader* Material::GetShader() const
{
    if (Shader* shader = m_Shader.Dereference())
        return shader;
    return Shader::GetErrorShader();
}

void Material::ClearProperties()
{
    GetSharedMaterialData();
    UnshareMaterialData();
    m_SharedData->properties.Clear(false);
    m_SharedData->Clear(SharedMaterialData::kPropertiesBuilt);
    m_SharedData->Set(SharedMaterialData::kPassCachesStale);
}

void Material::BuildProperties()
{
    // A material may wake before its shader (one further down the same
    // file): the sheet waits for the shader's own defaults instead of taking
    // the error shader's for good, and the next use builds it.
    if (m_Shader.GetInstanceID() != 0 && m_Shader.Dereference() == nullptr)
        return;
    Shader* shader = GetShader();
    const Shaderform::RuntimeShader* runtime = shader != nullptr ? shader->ParseIfNeeded() : nullptr;
    if (runtime == nullptr)
        return;
    GetSharedMaterialData();
    UnshareMaterialData();
    ShaderPropertySheet& sheet = m_SharedData->properties;
    if (runtime->defaultProperties != nullptr)
        sheet.CopyFrom(*runtime->defaultProperties);
    else
        sheet.Clear(true);
    m_SavedProperties.AddMissingFromSheet(sheet);
    m_SavedProperties.ApplyToSheet(sheet);
    m_SharedData->shader = shader;
    m_SharedData->Set(SharedMaterialData::kPropertiesBuilt);
    UpdateHashes();
}

void Material::BuildPropertiesIfNeeded()
{
    if (!PropertiesBuilt())
        BuildProperties();
}

void Material::UpdateHashes()
{
    GetSharedMaterialData();
    UnshareMaterialData();
    m_SharedData->Clear(SharedMaterialData::kStateHashesStale);
    m_SharedData->shadowCasterHash = 0;
    m_SharedData->stateKey = 0;
    Shader* shader = m_Shader.Dereference();
    Shaderform::RuntimeShader* runtime = RuntimeShaderOf(shader);
    if (runtime == nullptr || !m_SharedData->Has(SharedMaterialData::kPropertiesBuilt))
        return;
    const ShaderPropertySheet* global = GetGlobalShaderState().properties;
    int passIndex = 0;
    if (Shaderform::Pass* shadowCaster = shader->GetShadowCasterPass(runtime->activeSubShader, passIndex))
        m_SharedData->shadowCasterHash =
            shadowCaster->ComputeParametersHash(m_SharedData->keywords, &m_SharedData->properties, global);
    m_SharedData->stateKey =
        Shaderform::PassState::ComputeStateKey(runtime->stateProperties, &m_SharedData->properties, global);
    runtime->CreateStateObjects(m_SharedData->stateKey, &m_SharedData->properties, global);
}

void Material::InvalidatePassCaches()
{
    if (m_SharedData == nullptr)
        return;
    UnshareMaterialData();
    m_SharedData->Clear(SharedMaterialData::kPassCachesStale);
}

void Material::MarkPropertyChanged(FastPropertyName name)
{
    Shader* shader = m_Shader.Dereference();
    const Shaderform::RuntimeShader* runtime = RuntimeShaderOf(shader);
    if (shader == nullptr || !PropertiesBuilt())
        return;
    UnshareMaterialData();
    m_SharedData->shader = shader;
    if (runtime == nullptr)
        return;
    int passIndex = 0;
    const Shaderform::Pass* shadowCaster = shader->GetShadowCasterPass(runtime->activeSubShader, passIndex);
    const bool readByShadowCaster =
        shadowCaster != nullptr && std::binary_search(shadowCaster->usedProperties.begin(),
                                                      shadowCaster->usedProperties.end(), name.index);
    const bool readByState = std::find(runtime->stateProperties.begin(), runtime->stateProperties.end(),
                                       name.index) != runtime->stateProperties.end();
    if (readByShadowCaster || readByState)
        m_SharedData->Set(SharedMaterialData::kStateHashesStale);
}

ShaderPropertySheet& Material::PropertiesForWrite()
{
    BuildPropertiesIfNeeded();
    GetSharedMaterialData();
    UnshareMaterialData();
    m_SharedData->Set(SharedMaterialData::kPassCachesStale);
    return m_SharedData->properties;
}

void Material::SetFloat(FastPropertyName name, float value)
{
    UpdateSavedEntry(m_SavedProperties.m_Floats, name, [&](float& saved) { saved = value; });
    PropertiesForWrite().SetFloat(name, value);
    MarkPropertyChanged(name);
}

void Material::SetColor(FastPropertyName name, const ColorRGBAf& color)
{
    UpdateSavedEntry(m_SavedProperties.m_Colors, name, [&](ColorRGBAf& saved) { saved = color; });
    PropertiesForWrite().SetVector(name, {color.r, color.g, color.b, color.a});
    MarkPropertyChanged(name);
}

void Material::SetColorComponent(FastPropertyName name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    UpdateSavedEntry(m_SavedProperties.m_Colors, name,
                     [&](ColorRGBAf& saved) { (&saved.r)[component] = value; });
    PropertiesForWrite().SetVectorComponent(name, component, value, {0.0f, 0.0f, 0.0f, 0.0f});
    MarkPropertyChanged(name);
}

void Material::SetTexture(FastPropertyName name, Texture* texture)
{
    UpdateSavedEntry(m_SavedProperties.m_TexEnvs, name,
                     [&](OrvexTexEnv& saved) { saved.m_Texture = texture; });
    BuildPropertiesIfNeeded();
    if (RuntimeShaderOf(m_Shader.Dereference()) != nullptr)
    {
        const TexturePropertySource source =
            texture != nullptr ? MakeTexturePropertySource(*texture) : TexturePropertySource{};
        PropertiesForWrite().SetTexture(name, texture != nullptr ? &source : nullptr);
    }
    MarkPropertyChanged(name);
}

void Material::SetTextureScaleAndOffset(FastPropertyName name, const Vector2f& scale, const Vector2f& offset)
{
    UpdateSavedEntry(m_SavedProperties.m_TexEnvs, name,
                     [&](OrvexTexEnv& saved)
                     {
                         saved.m_Scale = scale;
                         saved.m_Offset = offset;
                     });
    const float scaleValues[2] = {scale.x, scale.y};
    const float offsetValues[2] = {offset.x, offset.y};
    PropertiesForWrite().SetTextureScaleAndOffset(name, scaleValues, offsetValues);
    MarkPropertyChanged(name);
}

void Material::SetTextureScaleOffsetComponent(FastPropertyName name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    UpdateSavedEntry(m_SavedProperties.m_TexEnvs, name,
                     [&](OrvexTexEnv& saved)
                     {
                         Vector2f& pair = component < 2 ? saved.m_Scale : saved.m_Offset;
                         (component % 2 == 0 ? pair.x : pair.y) = value;
                     });
    PropertiesForWrite().SetTextureScaleOffsetComponent(name, component, value);
    MarkPropertyChanged(name);
}

float Material::GetFloat(FastPropertyName name)
{
    BuildPropertiesIfNeeded();
    if (m_SharedData == nullptr)
        return 0.0f;
    const int index = m_SharedData->properties.FindPropertyIndex(name, ShaderPropertySheet::kFloat);
    return index < 0 ? 0.0f : m_SharedData->properties.GetFloatAt(index);
}

ColorRGBAf Material::GetColor(FastPropertyName name)
{
    BuildPropertiesIfNeeded();
    if (m_SharedData == nullptr)
        return ColorRGBAf(0, 0, 0, 0);
    const int index = m_SharedData->properties.FindPropertyIndex(name, ShaderPropertySheet::kVector);
    if (index < 0)
        return ColorRGBAf(0, 0, 0, 0);
    const ShaderPropertySheet::Vector value = m_SharedData->properties.GetVectorAt(index);
    return ColorRGBAf(value[0], value[1], value[2], value[3]);
}

bool Material::HasProperty(FastPropertyName name)
{
    BuildPropertiesIfNeeded();
    return m_SharedData != nullptr && m_SharedData->properties.HasProperty(name);
}

Texture* Material::GetTexture(FastPropertyName name)
{
    BuildPropertiesIfNeeded();
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    return saved != m_SavedProperties.m_TexEnvs.end() ? saved->second.m_Texture.Dereference() : nullptr;
}

Vector4f Material::GetTextureScaleAndOffset(FastPropertyName name)
{
    BuildPropertiesIfNeeded();
    if (m_SharedData != nullptr)
    {
        const ShaderPropertySheet& sheet = m_SharedData->properties;
        const int offset = sheet.FindPropertyOffset(name, ShaderPropertySheet::kTexture);
        if (offset >= 0)
        {
            const TexturePropertyValue value = sheet.GetTextureValue(offset);
            if (value.scaleOffsetOffset < 0)
                return Vector4f(1, 1, 0, 0);
            const ShaderPropertySheet::Vector stored = sheet.GetStoredVector(value.scaleOffsetOffset);
            return Vector4f(stored[0], stored[1], stored[2], stored[3]);
        }
    }
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        return Vector4f(saved->second.m_Scale.x, saved->second.m_Scale.y, saved->second.m_Offset.x,
                        saved->second.m_Offset.y);
    return Vector4f(1, 1, 0, 0);
}

void Material::SetShader(Shader* shader)
{
    m_Shader = shader;
    BuildProperties();
    const Shaderform::RuntimeShader* runtime = RuntimeShaderOf(shader);
    m_CustomRenderQueue = runtime != nullptr ? runtime->queue : -1;
    InvalidatePassCaches();
}

int Material::GetRenderQueue() const
{
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    return GetRenderQueueWith(GetShader());
}

int Material::GetRenderQueueWith(const Shader* shader) const
{
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    const Shaderform::RuntimeShader* runtime = RuntimeShaderOf(shader);
    return runtime != nullptr ? runtime->queue : 2000;
}

int Material::GetTag(int tagID) const
{
    const auto found = m_TagMap.find(tagID);
    return found != m_TagMap.end() ? found->second : -1;
}

int Material::GetPassCount() const
{
    const Shaderform::RuntimeShader* runtime = RuntimeShaderOf(GetShader());
    if (runtime == nullptr || runtime->subShaders.empty())
        return 0;
    return runtime->GetActiveSubShader().passCount;
}

void Material::PrepareForDrawing()
{
    BuildPropertiesIfNeeded();
    SharedMaterialData& shared = GetSharedMaterialData();
    if (shared.Has(SharedMaterialData::kStateHashesStale))
        UpdateHashes();
    if (m_SharedData->Has(SharedMaterialData::kPassCachesStale))
        InvalidatePassCaches();
}

inline const BindingSlotSet* Material::ApplyPass(Shaderform::Pass& pass, GlobalShaderState& state,
                                                 Shader* shader)
{
    // Built, nothing stale and no keywords of its own: the usual draw, which
    // leaves the state's keywords as they are (the pass only reads them).
    const SharedMaterialData* shared = m_SharedData;
    if (shared == nullptr || shared->flags != SharedMaterialData::kPropertiesBuilt ||
        !shared->keywords.IsEmpty())
        return ApplyPassPreparingMaterial(pass, state, shader);
    GetGfxDevice().AddSetPassStats();
    return pass.ApplyPass(shared->stateKey, &shared->properties, state, shader);
}

// Out of line, so that the usual draw saves no registers for it.
[[gnu::noinline]] const BindingSlotSet*
Material::ApplyPassPreparingMaterial(Shaderform::Pass& pass, GlobalShaderState& state, Shader* shader)
{
    ScopedShaderKeywords keywords(state, GetSharedMaterialData().keywords);
    PrepareForDrawing();
    GetGfxDevice().AddSetPassStats();
    return pass.ApplyPass(m_SharedData->stateKey, &m_SharedData->properties, state, shader);
}

const BindingSlotSet* Material::SetPassWithShader(Shaderform::Pass& pass, GlobalShaderState& state,
                                                  Shader* shader, int)
{
    return ApplyPass(pass, state, shader);
}

inline const BindingSlotSet* Material::ApplyPassOf(Shader* shader, int passIndex, GlobalShaderState& state,
                                                   int subShaderIndex)
{
    Shaderform::RuntimeShader* runtime = RuntimeShaderOf(shader);
    if (runtime == nullptr)
        return nullptr;
    Shaderform::Pass& pass = *runtime->subShaders[subShaderIndex]->passes[passIndex];
    return ApplyPass(pass, state, shader);
}

const BindingSlotSet* Material::SetPass(int passIndex, GlobalShaderState& state, int subShaderIndex)
{
    if (m_DrawShader.generation != Shader::GetResolutionGeneration() ||
        m_DrawShader.instanceID != m_Shader.GetInstanceID())
        return SetPassResolvingShader(passIndex, state, subShaderIndex);
    return ApplyPassOf(m_DrawShader.shader, passIndex, state, subShaderIndex);
}

[[gnu::noinline]] const BindingSlotSet*
Material::SetPassResolvingShader(int passIndex, GlobalShaderState& state, int subShaderIndex)
{
    // Read before resolving: a shader loaded meanwhile makes the next draw
    // resolve again.
    const uint64_t generation = Shader::GetResolutionGeneration();
    Shader* shader = GetShader();
    m_DrawShader = {m_Shader.GetInstanceID(), shader, generation};
    return ApplyPassOf(shader, passIndex, state, subShaderIndex);
}

SharedMaterialData* Material::AcquireSharedMaterialData()
{
    PrepareForDrawing();
    m_SharedData->AddRef();
    return m_SharedData;
}

void Material::RebuildKeywordSet()
{
    GetSharedMaterialData();
    UnshareMaterialData();
    ShaderKeywords::ParseKeywordString(m_ShaderKeywords, m_SharedData->keywords);
}

void Material::SetShaderKeywords(const std::string& keywords)
{
    m_ShaderKeywords = keywords;
    RebuildKeywordSet();
}

void Material::Reset()
{
    NamedObject::Reset();
    Shader* shader = m_Shader.Dereference();
    m_CustomRenderQueue = -1;
    ClearProperties();
    m_SavedProperties.Clear();
    UnshareMaterialData();
    m_SharedData->shader = shader;
    if (shader == nullptr && Shader::GetErrorShader() == nullptr)
        return;
    RebuildKeywordSet();
    BuildProperties();
}

void Material::AwakeFromLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeFromLoad(mode);
    RebuildKeywordSet();
    ClearProperties();
    BuildProperties();
}

size_t Material::GetRuntimeMemorySize() const
{
    size_t size = NamedObject::GetRuntimeMemorySize();
    if (PropertiesBuilt())
        size += m_SharedData->properties.GetFlatSize() + 100;
    return size;
}

void Material::CompleteSavedPropertiesForWrite()
{
    if (PropertiesBuilt())
        return;
    const Shaderform::RuntimeShader* runtime = RuntimeShaderOf(m_Shader.Dereference());
    if (runtime != nullptr && runtime->defaultProperties != nullptr)
        m_SavedProperties.AddMissingFromSheet(*runtime->defaultProperties);
}
