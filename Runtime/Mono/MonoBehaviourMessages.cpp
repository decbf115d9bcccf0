/*
 * Delivers engine messages to script methods and runs script methods by name after a delay. A
 * message id picks a slot in the class's method table; HandleScriptMessage checks the behaviour,
 * turns the message's data into a script argument, invokes the method and hands a result on to the
 * coroutine code. Delayed calls go to the DelayedCallManager under one callback, InvokeCallback,
 * with a heap copy of the method name as user data, and the same callback and name find them again
 * for cancelling and querying.
 */
#include "Runtime/Mono/MonoBehaviourMessages.h"

#include "Runtime/Modules/IPhysics.h"

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Utilities/FormatString.h"

#include <cstring>

namespace
{

constexpr float kSmallestRepeatRate = 0.00001f;
// Invoked methods run in the fixed-step pass or after Update, whichever
// comes first once they are due.
constexpr int32_t kInvokeModes = kRunFixedFrameRate | kRunDynamicFrameRate;

bool CanHandleScriptMessage(Object* receiver, int messageID, MessageData&)
{
    const auto& behaviour = static_cast<const MonoBehaviour&>(*receiver);
    // Message slots follow the first kScriptMessageCount entries of the method table, so message
    // id 5 is looked up at kScriptMessageCount + 5.
    return behaviour.GetInstance() != nullptr &&
           behaviour.GetMethod(kScriptMessageCount + messageID) != nullptr;
}

// The message's argument for the method; false when it may not be called
// with it (logged).
bool AddMessageArgument(ScriptingInvocation& invocation, const MessageData& data, ScriptingObjectRef& held)
{
    ScriptingArguments& arguments = invocation.Arguments();
    switch (data.type)
    {
    case kMessageDataNone:
        return true;
    case kMessageDataInt:
        return arguments.AddInt(data.GetInt());
    case kMessageDataBool:
        return arguments.AddBoolean(data.GetBool());
    case kMessageDataFloat:
        return arguments.AddFloat(data.GetFloat());
    case kMessageDataScriptObject:
    {
        auto* object = static_cast<brisol::Object*>(data.scriptObject);
        ScriptingMethodPtr method = invocation.GetMethod();
        ScriptingClassPtr expected = ScriptingMethodGetParameterCount(method) > 0
                                         ? ScriptingMethodGetParameterType(method, 0)
                                         : nullptr;
        // A null object passes, as does a method without parameters; only an object of the wrong
        // class is refused.
        if (object != nullptr && expected != nullptr && !ScriptingObjectIsInstanceOf(object, expected))
        {
            ReportLogMessage(
                FormatString("%s couldn't be called because the expected parameter %s doesn't match %s.",
                             ScriptingMethodGetName(method), ScriptingClassGetName(expected),
                             ScriptingClassGetName(ScriptingObjectGetClass(object)))
                    .c_str(),
                0, "", 0, kLogModeError);
            return false;
        }
        return arguments.AddObject(object);
    }
    case kMessageDataCollision:
        // The physics module builds the script's view of the contact record;
        // without one the argument is null.
        if (IPhysics* physics = GetIPhysics())
            held = physics->CreateCollision(*reinterpret_cast<CollisionRecord*>(data.value));
        return arguments.AddObject(held.Get());
    case kMessageDataCollision2D:
        // No 2-D physics module builds collision objects: the argument is null.
        return arguments.AddObject(nullptr);
    default:
        // Whatever type is left is taken to carry a native Object in `value`.
        held = ScriptingWrapperFor(reinterpret_cast<Object*>(data.value));
        return arguments.AddObject(held.Get());
    }
}

void HandleScriptMessage(Object* receiver, int messageID, MessageData& data)
{
    auto& behaviour = static_cast<MonoBehaviour&>(*receiver);
    ScriptingObjectRef instance(behaviour.GetInstance());
    ScriptingMethodPtr method = behaviour.GetMethod(kScriptMessageCount + messageID);
    if (behaviour.IsSkippedTemplate() || instance.IsNull() || method == nullptr)
        return;
    const MessageIdentifier message = GetMessageHandler().GetMessageIdentifier(messageID);
    // A disabled behaviour still gets messages that lack this option.
    if (!behaviour.GetEnabled() && (message.options & MessageIdentifier::kDontSendToDisabledScripts) != 0)
        return;
    ScriptingInvocation invocation(method);
    invocation.SetTarget(instance.Get());
    invocation.SetContextInstanceID(behaviour.GetInstanceID());
    // Declared out here so that a wrapper or collision object made for the argument stays
    // referenced through Invoke.
    ScriptingObjectRef argument;
    if (!AddMessageArgument(invocation, data, argument))
        return;
    invocation.AdjustArgumentCount();
    ScriptingExceptionRef exception;
    ScriptingObjectRef result = invocation.Invoke(&exception);
    // The method may have destroyed its behaviour, so the held instance is checked before
    // `behaviour` is used again.
    if (!result.IsNull() && ScriptInstanceLives(instance.Get()))
        StartCoroutineIfEnumerator(behaviour, method, result.Get());
}

// ---- Delayed invocation by name -----------------------------------------------

void InvokeCallback(Object* object, void* userData)
{
    auto& behaviour = static_cast<MonoBehaviour&>(*object);
    // The instance may be gone by the time the call is due. A name that matches no method is
    // ignored, since CallMethodByName's answer is not used.
    if (behaviour.GetInstance() != nullptr)
        behaviour.CallMethodByName(static_cast<const char*>(userData));
}

void FreeInvokeName(void* userData)
{
    // Matches the new char[] in InvokeDelayed, so the array form of delete is needed.
    delete[] static_cast<char*>(userData);
}

bool InvokeNameEquals(void* callUserData, void* name)
{
    // Compares text, not pointers, because each pending call owns its own copy of the name.
    return std::strcmp(static_cast<const char*>(callUserData), static_cast<const char*>(name)) == 0;
}

} // namespace

void RegisterMonoBehaviourMessageHandler()
{
    RegisterAllMessagesHandler(ClassID::MonoBehaviour, &HandleScriptMessage, &CanHandleScriptMessage);
}

void MonoBehaviour::InvokeDelayed(const char* methodName, float delay, float repeatRate)
{
    // The negated form also refuses NaN. Rates of 0 and 0.5 pass; 0.000005 and -1 raise. This runs
    // before the allocation, so a refused call leaves no name behind.
    if (!(repeatRate > kSmallestRepeatRate || repeatRate == 0.0f))
        RaiseOrvexException("Invoke repeat rate has to be larger than 0.00001F)");
    const size_t length = std::strlen(methodName);
    // The caller's string may be a temporary, so the pending call gets a copy, terminator
    // included; FreeInvokeName goes along to delete it.
    char* name = new char[length + 1];
    std::memcpy(name, methodName, length + 1);
    CallDelayed(&InvokeCallback, GetInstanceID(), delay, name, repeatRate, &FreeInvokeName, kInvokeModes);
}

void MonoBehaviour::CancelInvoke(const char* methodName)
{
    // Matching on InvokeCallback leaves the object's other delayed calls alone. With a null name
    // no comparison is passed, so the name does not narrow the match.
    if (DelayedCallManager* manager = GetDelayedCallManager())
        manager->CancelCallDelayed(GetInstanceID(), &InvokeCallback,
                                   methodName != nullptr ? &InvokeNameEquals : nullptr,
                                   const_cast<char*>(methodName));
}

bool MonoBehaviour::IsInvoking(const char* methodName) const
{
    const DelayedCallManager* manager = GetDelayedCallManager();
    // No manager means nothing is pending. The const_cast only fits the void* parameter;
    // InvokeNameEquals does not write to the name.
    return manager != nullptr && manager->HasDelayedCall(GetInstanceID(), &InvokeCallback,
                                                         methodName != nullptr ? &InvokeNameEquals : nullptr,
                                                         const_cast<char*>(methodName));
}
