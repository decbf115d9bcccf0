/*
 * Supplies the functions through which the multiplayer layer reaches script components, and
 * installs them together in ConnectNetworkingToScripts. Remote calls are forwarded by name, while
 * state and instantiation notices look up a fixed method slot on the behaviour and invoke it. In
 * the other direction, script requests for a view or the local address look up the loaded manager
 * at call time, so they also get an answer when there is none.
 */
#include "Runtime/Networking/NetworkScriptBridge.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Networking/BitStreamInternalCalls.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkScriptHooks.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/ScriptNetworkingHooks.h"
#include "Runtime/Networking/ScriptRPCInvocation.h"
#include "Runtime/Networking/ScriptRPCNames.h"
#include "Runtime/Utilities/FormatString.h"

namespace
{
void RunRPC(GameObject& target, const char* name, netkit::BitStream& parameters, const NetworkCallInfo& info)
{
    InvokeRPCOnGameObject(target, name, parameters, info);
}

// The stream wraps the packer only while the script runs: one the script
// kept raises instead of reaching a packer that is gone.
void SerializeScriptState(Component& script, StatePacker& packer, const NetworkCallInfo& info)
{
    auto& behaviour = static_cast<MonoBehaviour&>(script);
    ScriptingMethodPtr method = behaviour.GetMethod(kSlotOnSerializeNetworkView);
    // A script without the method, or on an inactive object, is passed over before a stream is
    // created, so nothing goes through the packer here.
    if (method == nullptr || !behaviour.GetGameObject().IsActiveInHierarchy())
        return;
    ScriptingObjectRef stream = NewScriptBitStream(packer);
    if (stream.IsNull())
        return;
    ScriptNetworkMessageInfo messageInfo = ScriptMessageInfoOf(info);
    // The invocation takes the stream as an object and the message record by address, so
    // messageInfo must stay alive until the call returns.
    void* arguments[] = {stream.Get(), &messageInfo};
    ScriptingObjectRef instance(behaviour.GetInstance());
    // The exception is collected here rather than passed on, so the stream is detached from the
    // packer even when the script throws; only then is it logged.
    ScriptingExceptionRef exception;
    ScriptingInvokeMethod(method, instance.Get(), arguments, &exception);
    ReleaseInstancesKeptForScriptCalls();
    DetachScriptBitStream(stream.Get());
    if (!exception.IsNull())
        LogScriptingException(exception.Get(), behaviour.GetInstanceID(), "");
}

// Its only parameter is the message record, so the stream stays empty.
void TellInstantiated(Component& script, const NetworkCallInfo& info)
{
    auto& behaviour = static_cast<MonoBehaviour&>(script);
    // A component whose script is missing has no instance to call, so this is reported before the
    // method is looked up.
    if (behaviour.GetInstance() == nullptr)
    {
        const std::string text =
            FormatString("Network instantiated object, %s, has a missing script component attached",
                         behaviour.GetGameObject().GetName());
        ReportLogMessage(text.c_str(), 0, "", 0, kLogModeError, behaviour.GetInstanceID());
        return;
    }
    ScriptingMethodPtr method = behaviour.GetMethod(kSlotOnNetworkInstantiate);
    if (method == nullptr)
        return;
    // info is const, so the fallback context goes into a copy; log lines about the call then name
    // the script when the caller gave no context.
    NetworkCallInfo call = info;
    if (call.context == nullptr)
        call.context = &behaviour;
    netkit::BitStream noParameters;
    DecodeAndInvoke(behaviour, method, noParameters, call);
}

// A process normally holds one manager; tests hold one per side, and each
// must answer the calls.
void RegisterOnEveryManager(const char* name)
{
    dynamic_array<Object*> managers(kMemTempAlloc);
    FindObjectsOfClassID(ClassID::NetworkManager, managers, false);
    for (Object* manager : managers)
        static_cast<NetworkManager*>(manager)->RegisterRPCName(name);
}

// The scripts' lookup reports a view it does not find; the manager's own
// error would say it twice.
Object* FindViewOfLoadedManager(const NetworkViewID& viewID)
{
    NetworkManager* manager = GetNetworkManager();
    return manager != nullptr ? manager->LookUpNetworkView(viewID) : nullptr;
}

std::string LocalIPOfLoadedManager()
{
    NetworkManager* manager = GetNetworkManager();
    return manager != nullptr ? manager->GetLocalIP() : std::string();
}
} // namespace

void ConnectNetworkingToScripts()
{
    NetworkScriptHooks hooks;
    hooks.invokeRPC = &RunRPC;
    hooks.serializeState = &SerializeScriptState;
    hooks.networkInstantiated = &TellInstantiated;
    // SetNetworkScriptHooks copies the struct, so this local need not outlive the call.
    SetNetworkScriptHooks(hooks);
    InstallScriptRPCNameHook();
    SetScriptRPCNameListener(&RegisterOnEveryManager);
    SetNetworkViewFinder(&FindViewOfLoadedManager);
    SetLocalIPSource(&LocalIPOfLoadedManager);
}
