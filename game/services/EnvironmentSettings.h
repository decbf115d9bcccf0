#pragma once

// EnvironmentSettings: an environment's tuning, kept on a resource prefab
// named after the environment: its difficulty stages by run distance. An
// environment without its own prefab gets the default prefab's settings.
// The last settings asked for are held, so asking again for the same
// environment loads nothing.

#include "game/services/SettingStage.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class EnvironmentSettings : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EnvironmentSettings, OrvexEngine::MonoBehaviour)

public:
    using StageList = brisol::List<Ref<SettingStage>>;

    void ctor();

    // The default prefab's settings; a missing default resource raises
    // NullReference, one that is no game object InvalidCast.
    static Ref<EnvironmentSettings> GetDefault();
    static Ref<EnvironmentSettings> GetDefaultSettings() { return GetDefault(); }
    static Ref<EnvironmentSettings> GetForName(Ref<brisol::String> name);
    // The settings of the environment manager's current environment; the
    // default ones without a manager or a current environment.
    static Ref<EnvironmentSettings> GetForCurrentEnvironment();
    // Forgets the held settings (the scene that held them is gone).
    static void ResetHeld();

    Ref<StageList> Stages;
    Ref<SettingStage> ExtraStage;
};
} // namespace Game
