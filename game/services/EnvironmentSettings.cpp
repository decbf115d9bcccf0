#include "game/services/EnvironmentSettings.h"

#include "game/common/EnvironmentNames.h"
#include "game/gameplay/EnvironmentManager.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Resources.h"

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<EnvironmentSettings>> s_Default;
brisol::ClassStatic<Ref<EnvironmentSettings>> s_Current;
brisol::ClassStatic<Ref<brisol::String>> s_CurrentName;

bool Exists(const Ref<EnvironmentSettings>& settings)
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(settings.Get()));
}

// The resource at the path as a game object: none for a missing one, an
// invalid cast for anything else.
Ref<OrvexEngine::GameObject> LoadPrefab(const std::string& path)
{
    const Ref<OrvexEngine::Object> asset = OrvexEngine::Resources::Load(brisol::NewStringFromUTF8(path.c_str()));
    if (asset.IsNull())
        return nullptr;
    if (!asset->GetClass()->IsSubclassOf(brisol::ClassOf<OrvexEngine::GameObject>()))
        brisol::RaiseInvalidCast(asset->GetClass(), brisol::ClassOf<OrvexEngine::GameObject>());
    return Ref<OrvexEngine::GameObject>::FromObject(asset.Get());
}
} // namespace

BRISOL_REGISTER(EnvironmentSettings, "Bilm", "Game")
void EnvironmentSettings::Bind(brisol::ClassBuilder<EnvironmentSettings>& c)
{
    c.Field("Stages", &EnvironmentSettings::Stages);
    c.Field("ExtraStage", &EnvironmentSettings::ExtraStage);
    c.Method<&EnvironmentSettings::GetDefault>("GetDefault");
    c.Method<&EnvironmentSettings::GetDefaultSettings>("GetDefaultSettings");
    c.Method<&EnvironmentSettings::GetForName>("GetForName");
    c.Method<&EnvironmentSettings::GetForCurrentEnvironment>("GetForCurrentEnvironment");
}

void EnvironmentSettings::ctor()
{
    Stages = brisol::New<StageList>();
    ExtraStage = brisol::New<SettingStage>();
}

Ref<EnvironmentSettings> EnvironmentSettings::GetDefault()
{
    if (!Exists(*s_Default))
    {
        const Ref<OrvexEngine::GameObject> prefab = LoadPrefab(kDefaultEnvironmentSettingsName);
        if (prefab.IsNull())
            brisol::RaiseNullReference("No default environment settings");
        s_Default = prefab->GetComponent<EnvironmentSettings>();
    }
    return *s_Default;
}

Ref<EnvironmentSettings> EnvironmentSettings::GetForName(Ref<brisol::String> name)
{
    if (Exists(*s_Current) && brisol::StringEquals(s_CurrentName.Get().Get(), name.Get()))
        return *s_Current;
    s_CurrentName = name;
    const std::string path = kEnvironmentSettingsPrefix + (name.IsNull() ? std::string() : name->ToUTF8());
    const Ref<OrvexEngine::GameObject> prefab = LoadPrefab(path);
    Ref<EnvironmentSettings> settings = prefab.IsNull() ? nullptr : prefab->GetComponent<EnvironmentSettings>();
    s_Current = Exists(settings) ? settings : GetDefault();
    return *s_Current;
}

Ref<EnvironmentSettings> EnvironmentSettings::GetForCurrentEnvironment()
{
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    if (manager.IsNull() || manager->current.IsNull())
        return GetDefault();
    return GetForName(manager->current->name);
}

void EnvironmentSettings::ResetHeld()
{
    s_Default = nullptr;
    s_Current = nullptr;
    s_CurrentName = nullptr;
}
} // namespace Game
