#include "game/sdkclients/analytics/VKAAnalyticsLifecycle.h"

#include "game/sdkclients/analytics/VKAAnalyticsManager.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/GameObject.h"

namespace Game
{
BRISOL_REGISTER(VKAAnalyticsLifecycle, "Bilm", "Game")
void VKAAnalyticsLifecycle::Bind(brisol::ClassBuilder<VKAAnalyticsLifecycle>& c)
{
    c.Field("appKey", &VKAAnalyticsLifecycle::appKey);
    c.Field("appSecret", &VKAAnalyticsLifecycle::appSecret);
}

void VKAAnalyticsLifecycle::ctor()
{
    appKey = brisol::NewStringFromUTF8("");
    appSecret = brisol::NewStringFromUTF8("");
}

void VKAAnalyticsLifecycle::Awake()
{
    OrvexEngine::Object::DontDestroyOnLoad(Ref<OrvexEngine::Object>(get_gameObject().Get()));
    if (HasCredentials())
        VKAAnalyticsManager::get_Instance()->Init(Ref<OrvexEngine::MonoBehaviour>(this), appKey, appSecret);
}

void VKAAnalyticsLifecycle::Start()
{
    if (HasCredentials())
        VKAAnalyticsManager::get_Instance()->LogAppStart();
}

void VKAAnalyticsLifecycle::OnApplicationPause(bool paused)
{
    if (!HasCredentials())
        return;
    if (paused)
        VKAAnalyticsManager::get_Instance()->LogAppPause();
    else
        VKAAnalyticsManager::get_Instance()->LogAppResume();
}

void VKAAnalyticsLifecycle::OnApplicationQuit()
{
    if (HasCredentials())
        VKAAnalyticsManager::get_Instance()->LogAppQuit();
}

bool VKAAnalyticsLifecycle::HasCredentials()
{
    return !brisol::IsNullOrEmpty(appKey.Get()) && !brisol::IsNullOrEmpty(appSecret.Get());
}
} // namespace Game
