// Remote-call payloads of arbitrary bytes run on the scripts of one game
// object, as an arriving call is: the first input byte picks the call's name,
// the rest is its payload. Every kind of parameter is among the methods (and
// two scripts share one name, so a refused payload is read again for the
// second); a call may be refused, but nothing read may reach past the
// payload, and no array count may make more than the payload holds.
#include "FuzzSupport.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/MonoClassList.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Networking/NetworkingClassList.h"
#include "Runtime/Networking/ScriptRPCInvocation.h"
#include "Runtime/Player/EngineInternalCalls.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/TimeManager.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Attributes.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/NetworkMessageInfo.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <cstdlib>
#include <string>

namespace Game
{
using brisol::ArrayOf;
using brisol::Ref;
using OrvexEngine::NetworkMessageInfo;
using OrvexEngine::NetworkPlayer;
using OrvexEngine::NetworkViewID;
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

// Reads every element, so an array larger than its storage is seen.
template <class T>
void Touch(const Ref<ArrayOf<T>>& array)
{
    if (array.IsNull())
        return;
    volatile unsigned char sum = 0;
    for (size_t index = 0; index < array->GetLength(); ++index)
    {
        const T& element = array->template At<T>(index);
        sum = sum + *reinterpret_cast<const unsigned char*>(&element);
    }
}

void Touch(const Ref<brisol::String>& text)
{
    volatile size_t length = text.IsNull() ? 0 : brisol::StringToUTF8(text.Get()).size();
    (void)length;
}

class FuzzedReceiver : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(FuzzedReceiver, OrvexEngine::MonoBehaviour)

public:
    void Values(bool, int32_t, float, Ref<brisol::String> name, NetworkPlayer, NetworkViewID, Vector3,
                Quaternion, NetworkMessageInfo)
    {
        Touch(name);
    }
    void Arrays(Ref<ArrayOf<bool>> flags, Ref<ArrayOf<uint8_t>> bytes, Ref<ArrayOf<int32_t>> numbers,
                Ref<ArrayOf<float>> ratios, Ref<ArrayOf<NetworkPlayer>> players,
                Ref<ArrayOf<NetworkViewID>> views, Ref<ArrayOf<Vector3>> points,
                Ref<ArrayOf<Quaternion>> rotations)
    {
        Touch(flags);
        Touch(bytes);
        Touch(numbers);
        Touch(ratios);
        Touch(players);
        Touch(views);
        Touch(points);
        Touch(rotations);
    }
    void Names(Ref<brisol::String> first, Ref<brisol::String> second)
    {
        Touch(first);
        Touch(second);
    }
    void Hit(Vector3) {}
};

class FuzzedSecondReceiver : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(FuzzedSecondReceiver, OrvexEngine::MonoBehaviour)

public:
    void Hit(Ref<ArrayOf<NetworkViewID>> views) { Touch(views); }
};

BRISOL_REGISTER(FuzzedReceiver, "Bilm", "Game")
void FuzzedReceiver::Bind(brisol::ClassBuilder<FuzzedReceiver>& c)
{
    c.Method<&FuzzedReceiver::Values>("Values").Attribute<OrvexEngine::RPC>();
    c.Method<&FuzzedReceiver::Arrays>("Arrays").Attribute<OrvexEngine::RPC>();
    c.Method<&FuzzedReceiver::Names>("Names").Attribute<OrvexEngine::RPC>();
    c.Method<&FuzzedReceiver::Hit>("Hit").Attribute<OrvexEngine::RPC>();
}

BRISOL_REGISTER(FuzzedSecondReceiver, "Bilm", "Game")
void FuzzedSecondReceiver::Bind(brisol::ClassBuilder<FuzzedSecondReceiver>& c)
{
    c.Method<&FuzzedSecondReceiver::Hit>("Hit").Attribute<OrvexEngine::RPC>();
}
} // namespace Game

namespace
{
template <class T>
T* Produce()
{
    return static_cast<T*>(::Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

constexpr const char* kNames[] = {"Values", "Arrays", "Names", "Hit", "Missing"};

// The object model with the engine's, the bridge's, the player's and the
// networking library's classes, and a MonoManager over the engine's and the
// game's images, once per process: enough for script components to be added
// and called, with no bundle behind them.
GameObject* StartEngine()
{
    static GameObject* const target = []() -> GameObject*
    {
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<Game::FuzzedReceiver, Game::FuzzedSecondReceiver>();
        const char* arguments[] = {"fuzz_rpc_payloads"};
        if (!InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments))
            return nullptr;
        RegisterEngineInternalCalls();
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterMonoClasses();
        RegisterPlayerClasses();
        RegisterNetworkingClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        InitManagerTableClasses();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        SetManagerInTable(kTimeManager, Produce<TimeManager>());
        SetManagerInTable(kDelayedCallManager, Produce<DelayedCallManager>());
        auto* manager = Produce<MonoManager>();
        manager->SetAssemblyNames({"OrvexEngine.dll", "Bilm.dll"});
        manager->AwakeFromLoad(kDidLoadFromDisk);
        // Kept for the process: every input calls the same scripts.
        static brisol::Ref<OrvexEngine::GameObject> scriptObject =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Receiver"));
        scriptObject->AddComponent<Game::FuzzedReceiver>();
        scriptObject->AddComponent<Game::FuzzedSecondReceiver>();
        GameObject* native = ScriptingObjectToNative<GameObject>(scriptObject.Get());
        return native->GetComponentCount() == 3 ? native : nullptr;
    }();
    return target;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    GameObject* target = StartEngine();
    // Without the engine nothing is exercised: the run fails loudly.
    if (target == nullptr)
        std::abort();
    fuzz::InputBytes input(data, size);
    const char* name = kNames[input.TakeByte() % std::size(kNames)];
    netkit::BitStream payload(input.Rest(), input.RestSize());
    NetworkCallInfo info;
    info.viewID = NetworkViewID::Allocated(1);
    InvokeRPCOnGameObject(*target, name, payload, info);
    return 0;
}
