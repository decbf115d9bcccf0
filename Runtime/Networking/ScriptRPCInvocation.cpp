/*
 * Delivers an arrived call to the scripts of a game object. InvokeRPCOnGameObject lists the script
 * components, finds each again by id, has FindRPCMethod look for a marked method, and passes it to
 * DecodeAndInvoke, until one call succeeds or a lookup fails. The attempts share one payload,
 * whose read offset is put back before each decode. Failures are logged against the call's context
 * object where they are noticed, so callers get only a result code.
 */
#include "Runtime/Networking/ScriptRPCInvocation.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Networking/ScriptRPCArguments.h"
#include "Runtime/Utilities/FormatString.h"

#include <vector>

namespace
{
int32_t ContextInstanceID(const Object* context)
{
    return context != nullptr ? context->GetInstanceID() : 0;
}

// These errors are the sender's or the scene's, so they are logged whatever
// the network debug level.
void LogRPCError(const std::string& text, const Object* context)
{
    ReportLogMessage(text.c_str(), 0, "", 0, kLogModeError, ContextInstanceID(context));
}

// The script components of the game object, in component order, by
// instance id: a called script may add or destroy components.
std::vector<int32_t> ScriptComponentIDs(const GameObject& gameObject)
{
    std::vector<int32_t> ids;
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        if (gameObject.GetComponentClassIDAtIndex(index) == ClassID::MonoBehaviour)
            ids.push_back(gameObject.GetComponentAtIndex(index).GetInstanceID());
    }
    return ids;
}
} // namespace

ScriptNetworkMessageInfo ScriptMessageInfoOf(const NetworkCallInfo& call)
{
    ScriptNetworkMessageInfo info;
    info.timestamp = call.timestamp;
    info.sender.index = call.senderPlayerID;
    info.viewID = ViewIDToScript(call.viewID);
    return info;
}

RPCMethodLookup FindRPCMethod(Object& component, const char* name, const Object* context,
                              ScriptingMethodPtr& method)
{
    // Cleared first, so the caller holds a method only when the result is kFound.
    method = nullptr;
    auto* behaviour = dynamic_cast<MonoBehaviour*>(&component);
    if (behaviour == nullptr)
    {
        LogRPCError("RPC call failed because the observed object is not a script.", context);
        return RPCMethodLookup::kFailed;
    }
    if (ScriptingMethodPtr found = behaviour->FindMethodByName(name))
    {
        CoreScriptingClassesReader core = GetCoreScriptingClasses();
        // If the attribute's class is unavailable, no method can count as marked, and the lookup
        // fails rather than run one unchecked.
        if (core->rpc != nullptr && ScriptingMethodHasAttribute(found, core->rpc))
        {
            method = found;
            return RPCMethodLookup::kFound;
        }
        LogRPCError(FormatString("RPC call failed because the function '%s' in '%s' does not have the RPC "
                                 "attribute. You need to add the RPC attribute in front of the function "
                                 "declaration",
                                 name, ScriptingClassGetName(behaviour->GetClass())),
                    context);
        return RPCMethodLookup::kFailed;
    }
    // A loaded script without the method is an ordinary miss, since another component may have it.
    // Without a live instance the miss proves nothing, so it is treated as a failure.
    if (behaviour->HasLiveInstance())
        return RPCMethodLookup::kNotInScript;
    LogRPCError(
        FormatString("RPC call failed because the script couldn't be loaded. The function was '%s'.", name),
        context);
    return RPCMethodLookup::kFailed;
}

bool DecodeAndInvoke(MonoBehaviour& behaviour, ScriptingMethodPtr method, netkit::BitStream& payload,
                     const NetworkCallInfo& info)
{
    // Owns the storage the argument pointers refer to, so it has to outlive the invocation below.
    ScriptRPCArguments arguments;
    if (!arguments.Decode(method, payload, ScriptMessageInfoOf(info)))
    {
        LogRPCError(
            FormatString("Failed to invoke arriving RPC method because the parameters didn't match the "
                         "function declaration. '%s' of '%s'.",
                         ScriptingMethodGetName(method), ScriptingClassGetName(behaviour.GetClass())),
            info.context);
        return false;
    }
    // Keeps a counted reference across the call, because the script may destroy its own behaviour
    // and the instance is still asked afterwards whether it lives.
    ScriptingObjectRef instance(behaviour.GetInstance());
    ScriptingExceptionRef exception;
    ScriptingObjectRef result =
        ScriptingInvokeMethod(method, instance.Get(), arguments.GetArguments(), &exception);
    // Comes before the exception test, so the release also happens after a method that raised.
    ReleaseInstancesKeptForScriptCalls();
    if (!exception.IsNull())
    {
        LogScriptingException(exception.Get(), ContextInstanceID(info.context), "");
        return false;
    }
    // A method that destroyed its behaviour leaves no owner for a coroutine.
    if (!result.IsNull() && ScriptInstanceLives(instance.Get()))
        StartCoroutineIfEnumerator(behaviour, method, result.Get());
    return true;
}

bool InvokeRPCOnGameObject(GameObject& gameObject, const char* name, netkit::BitStream& payload,
                           const NetworkCallInfo& info)
{
    // Each decode moves the cursor. If a first script reads an int and then fails, the next one
    // must start from this offset again, not 32 bits further on.
    const size_t start = payload.GetReadOffset();
    bool found = false;
    for (int32_t instanceID : ScriptComponentIDs(gameObject))
    {
        Object* component = FindLiveObject(instanceID);
        // A script called earlier in this loop may have destroyed the component since the ids were
        // collected.
        if (component == nullptr)
            continue;
        ScriptingMethodPtr method = nullptr;
        const RPCMethodLookup lookup = FindRPCMethod(*component, name, info.context, method);
        if (lookup == RPCMethodLookup::kFailed)
            return false;
        if (lookup == RPCMethodLookup::kNotInScript)
            continue;
        payload.SetReadOffset(start);
        // The static cast is sound because kFound is returned only after FindRPCMethod's dynamic
        // cast to MonoBehaviour succeeded.
        if (DecodeAndInvoke(static_cast<MonoBehaviour&>(*component), method, payload, info))
            return true;
        // The method existed but its call failed and was logged there; this keeps the misleading
        // "does not exist" error below from following.
        found = true;
    }
    if (!found)
        LogRPCError(
            FormatString("RPC call failed because the function '%s' does not exist in any script attached "
                         "to'%s'",
                         name, gameObject.GetName()),
            info.context);
    return false;
}
