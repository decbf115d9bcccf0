#include "game/data/ServiceRegistry.h"

#include "game/common/GameNames.h"
#include "game/data/BundleManager.h"
#include "game/data/ConfigOverrides.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/RemoteInitManager.h"
#include "game/data/ShopCatalog.h"
#include "game/services/PlayerAccount.h"
#include "game/hud/CacheSaver.h"
#include "game/data/GameConfig.h"
#include "game/data/SaveDataStore.h"
#include "game/data/WebRequestQueue.h"
#include "game/services/HttpHelper.h"
#include "game/services/RemoteRequestService.h"
#include "game/services/PlayTimeClock.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Type.h"
#include "scriptapi/GameObject.h"

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<ServiceRegistry::Services>> s_Services(+[]() {
    return brisol::New<ServiceRegistry::Services>();
});
brisol::ClassStatic<Ref<ServiceRegistry>> s_Instance;
brisol::ClassStatic<bool> s_Ready(false);
} // namespace

BRISOL_REGISTER(ServiceRegistry, "Bilm", "Game")
void ServiceRegistry::Bind(brisol::ClassBuilder<ServiceRegistry>&) {}

BRISOL_REGISTER(GameService, "Bilm", "Game")
void GameService::Bind(brisol::ClassBuilder<GameService>&) {}

const Ref<ServiceRegistry::Services>& ServiceRegistry::TheServices()
{
    return *s_Services;
}

Ref<brisol::String> ServiceRegistry::KeyOf(const std::string& className)
{
    return brisol::NewStringFromUTF8((std::string(kServiceRootName) + " (" + className + ")").c_str());
}

bool ServiceRegistry::Register(const std::string& className, const Ref<brisol::Object>& service)
{
    TheServices()->set_Item(KeyOf(className), service);
    return true;
}

bool ServiceRegistry::IsReady()
{
    return *s_Ready;
}

Ref<ServiceRegistry> ServiceRegistry::Instance()
{
    return *s_Instance;
}

void ServiceRegistry::Awake()
{
    if (OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(s_Instance.Get().Get())))
    {
        OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(get_gameObject().Get()));
        return;
    }
    s_Instance = Ref<ServiceRegistry>(this);
    s_Ready = true;
    AddServiceComponents();
    Ref<brisol::Array> services = GetComponentsInChildren(brisol::TypeOf<GameService>());
    for (size_t index = 0; index < services->GetLength(); ++index)
    {
        Ref<brisol::Object> service = services->GetObject(index);
        TheServices()->Add(static_cast<OrvexEngine::Object*>(service.Get())->ToString(), service);
    }
}

void ServiceRegistry::Start()
{
    OrvexEngine::Object::DontDestroyOnLoad(Ref<OrvexEngine::Object>(get_gameObject().Get()));
}

// Later services join this list in their fixed places.
void ServiceRegistry::AddServiceComponents()
{
    Ref<OrvexEngine::GameObject> root = get_gameObject();
    root->AddComponent<WebRequestQueue>();
    root->AddComponent<ConfigOverrides>();
    // The clock starts before the badge store, which reads it at its start.
    root->AddComponent<PlayTimeClock>();
    root->AddComponent<SaveDataStore>();
    // The registry's migrations reach the bundle manager's version table.
    root->AddComponent<HttpHelper>();
    root->AddComponent<RemoteRequestService>();
    root->AddComponent<BundleManager>();
    // No scene configures the registry added here: the characters it ships
    // are shown in their table's order, each at a display order of its own.
    const Ref<StateRegistry> state = root->AddComponent<StateRegistry>();
    for (int32_t index = 0; state && state->Characters && index < state->Characters->get_Count(); ++index)
        state->CharacterOrder->Add(index);
    // The content manager finds the download cache when it wakes.
    root->AddComponent<ChallengeCache>();
    root->AddComponent<ContentManager>();
    root->AddComponent<ShopCatalog>();
    root->AddComponent<RemoteInitManager>();
    root->AddComponent<PlayerAccount>();
    // The run's end saves the download caches through it.
    root->AddComponent<CacheSaver>();
}
} // namespace Game
