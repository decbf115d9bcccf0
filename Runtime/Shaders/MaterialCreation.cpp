// Materials made at run time: for a shader, from shader text, as copies, as
// per-owner instances, and the two process-wide defaults.
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// Hide and don't save: kept for the process, never written.
constexpr uint32_t kProcessWideHideFlags = 61;

// Forgotten, not destroyed, by the class's cleanup.
PPtr<Material> g_DefaultMaterial;
PPtr<Material> g_StandardDefaultMaterial;

// Reset comes before AwakeFromLoad, so waking runs on reset state. Callers get an object that is
// already awake and must carry later changes, such as a new shader, into the derived data
// themselves.
Object* NewRunTimeObject(int32_t classID, MemLabelId label)
{
    Object* object = Object::Produce(classID, 0, label, kCreateObjectDefault);
    object->Reset();
    object->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return object;
}
} // namespace

void Material::CleanupClass()
{
    g_DefaultMaterial = PPtr<Material>();
    g_StandardDefaultMaterial = PPtr<Material>();
}

Material* Material::NewMaterial(MemLabelId label)
{
    return static_cast<Material*>(NewRunTimeObject(ClassID::Material, label));
}

Material* Material::CreateMaterial(Shader* shader, uint32_t hideFlags)
{
    Material* material = NewMaterial(kMemBaseObject);
    material->SetHideFlags(hideFlags);
    if (shader != nullptr)
        material->SetName(shader->GetName());
    // Assigned directly, since SetShader would also take the shader's queue as the material's own.
    // The shared data's shader pointer is therefore filled by hand, ahead of BuildProperties, so
    // both agree when the properties are built.
    material->m_Shader = shader;
    material->GetSharedMaterialData().shader = material->m_Shader.Dereference();
    material->BuildProperties();
    return material;
}

Material* Material::CreateWithShaderSource(const std::string& source, uint32_t hideFlags)
{
    Shader* shader =
        static_cast<Shader*>(Object::Produce(ClassID::Shader, 0, kMemBaseObject, kCreateObjectDefault));
    shader->Reset();
    shader->SetHideFlags(hideFlags);
    // NewRunTimeObject would wake the shader before its caller could touch it, so the steps are
    // spelled out here to get the text in ahead of AwakeFromLoad.
    shader->SetScriptText(source);
    shader->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return CreateMaterial(shader, hideFlags);
}

Material* Material::CreateCopy(Material& source, uint32_t hideFlags)
{
    Material* material = NewMaterial(kMemBaseObject);
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->GetSharedMaterialData().shader = material->m_Shader.Dereference();
    // The saved values go in first so that the build can start from them. m_InstanceOwner is not
    // copied, so the copy is not tied to the source's owner.
    material->m_SavedProperties.AddMissingFromMaps(source.m_SavedProperties);
    material->BuildProperties();
    CopySettingsFrom(*material, source);
    return material;
}

void Material::CopySettingsFrom(Material& destination, const Material& source)
{
    destination.m_ShaderKeywords = source.m_ShaderKeywords;
    destination.m_CustomRenderQueue = source.m_CustomRenderQueue;
    if (&destination != &source)
        destination.m_TagMap = source.m_TagMap;
    destination.m_LightmapFlags = source.m_LightmapFlags;
    // Called for its effect: m_SharedData may be null and is dereferenced below. Unsharing then
    // keeps the keyword write away from data another holder still uses.
    destination.GetSharedMaterialData();
    destination.UnshareMaterialData();
    destination.m_SharedData->keywords =
        source.m_SharedData != nullptr ? source.m_SharedData->keywords : ShaderKeywordSet();
}

// No record of instances is kept, so the caller must store the result and pass it back next time.
// For owner id 42, a material whose m_InstanceOwner is 42 comes back unchanged, while passing the
// original again makes a second instance.
Material* Material::GetInstantiatedMaterial(Material* material, const Object& owner, bool allowInEditMode)
{
    if (material == nullptr)
        material = GetStandardDefaultMaterial();
    if (material == nullptr)
        return nullptr;
    if (material->m_InstanceOwner == owner.GetInstanceID())
        return material;
    // Only reports; the instance is still made.
    if (!allowInEditMode && !IsWorldPlaying())
        ReportLogMessage(
            "Instantiating material due to calling renderer.material during edit mode. This will leak "
            "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
            0, "", 0, kLogModeError, owner.GetInstanceID());
    // Building on the source first lets the copied shared data bring the built properties along,
    // so the instance is not built here.
    material->BuildPropertiesIfNeeded();

    Material* instance = NewMaterial(kMemBaseObject);
    instance->SetName((std::string(material->GetName()) + " (Instance)").c_str());
    instance->m_Shader = material->m_Shader;
    instance->m_InstanceOwner = owner.GetInstanceID();
    if (instance->m_SharedData != nullptr)
        instance->m_SharedData->Release(kMemMaterial);
    instance->m_SharedData = nullptr;
    if (material->m_SharedData != nullptr)
        instance->m_SharedData = NewSharedMaterialData(material->m_SharedData);
    // Must follow the swap above, because it writes the keywords into the instance's current
    // m_SharedData.
    CopySettingsFrom(*instance, *material);
    instance->m_SavedProperties = material->m_SavedProperties;
    return instance;
}

Material* Material::GetDefaultMaterial()
{
    if (Material* material = g_DefaultMaterial.Dereference())
        return material;
    Material* material = NewMaterial(kMemBaseObject);
    material->SetHideFlags(kProcessWideHideFlags);
    g_DefaultMaterial = material;
    return material;
}

Material* Material::GetStandardDefaultMaterial()
{
    if (Material* material = g_StandardDefaultMaterial.Dereference())
        return material;
    const ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Standard") : nullptr;
    // The fallback is kept too: a material made with the error shader is returned by later calls
    // until the reference is cleared or stops resolving.
    Material* material =
        CreateMaterial(shader != nullptr ? shader : Shader::GetErrorShader(), kProcessWideHideFlags);
    g_StandardDefaultMaterial = material;
    return material;
}
