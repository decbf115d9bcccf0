/*
 * Delivers an animation event to the scripts on the component's game object.
 * DispatchAnimationEvent looks for a method named by the event on each MonoBehaviour,
 * ChooseArgument picks the payload that suits its single parameter, and CallHandler invokes it and
 * starts a coroutine if it returns an enumerator. The sender's state and records are lent to the
 * event only while one behaviour is being served, and NewScriptEvent copies them into the script's
 * own event object during that time.
 */
#include "Runtime/Animation/AnimationEventDispatch.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationScripting.h"
#include "Runtime/Animation/Clips/AnimationEvent.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingMethodSearch.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/Class.h"

#include <cstring>
#include <string>

namespace
{
// The animator's records carried inside a script event.
constexpr size_t kAnimatorStateInfoSize = 36;
// CopyEventRecord copies this many raw bytes, so both sizes must match the source record and the
// field in the script class.
constexpr size_t kAnimatorClipInfoSize = 8;

// Writes a field of the script event by name; fields the class lacks are skipped.
template <class T>
void SetEventField(brisol::Object& object, const char* name, const T& value)
{
    // The value goes to a raw offset without a type check, so T must have exactly the size and
    // representation of the script field.
    if (const brisol::Field* field = object.GetClass()->FindField(name))
        *reinterpret_cast<T*>(reinterpret_cast<char*>(&object) + field->offset) = value;
}

void CopyEventRecord(brisol::Object& object, const char* name, const void* record, size_t size)
{
    if (const brisol::Field* field = object.GetClass()->FindField(name))
    {
        char* destination = reinterpret_cast<char*>(&object) + field->offset;
        // Without a record the field is zeroed, so a script never reads leftover bytes from it.
        if (record != nullptr)
            std::memcpy(destination, record, size);
        else
            std::memset(destination, 0, size);
    }
}

// The object's script object, for a behaviour the one its script made.
brisol::Object* ScriptObjectOf(Object* object)
{
    if (object == nullptr)
        return nullptr;
    // The cached object is preferred, so scripts see the same instance each time; a wrapper is
    // asked for only when none is cached.
    if (brisol::Object* cached = static_cast<brisol::Object*>(object->GetCachedScriptingObject()))
        return cached;
    return ScriptingWrapperFor(object).Get();
}

ScriptingClassPtr ScriptClassOf(Object& object)
{
    // Scripts share the MonoBehaviour class id, so a lookup by id would lose the script's own
    // type, which ChooseArgument needs for its subclass test.
    if (object.IsDerivedFrom(ClassID::MonoBehaviour))
        return static_cast<MonoBehaviour&>(object).GetClass();
    const MonoManager* manager = GetMonoManager();
    return manager != nullptr ? manager->GetScriptingClassForClassID(object.GetClassID()) : nullptr;
}

ScriptingObjectRef NewScriptEvent(const AnimationEvent& event, Animation* animation)
{
    const ScriptingClassPtr klass = GetAnimationEventScriptClass();
    ScriptingObjectRef object = klass != nullptr ? ScriptingObjectNew(klass) : nullptr;
    // A missing script class and a failed creation both end here, and the handler is then called
    // with a null event.
    if (object.IsNull())
        return object;
    brisol::Object& script = *object;
    SetEventField(script, "m_Time", event.time);
    SetEventField(script, "m_FunctionName",
                  ScriptingObjectRef(ScriptingStringNew(event.functionName.c_str())));
    SetEventField(script, "m_StringParameter", ScriptingObjectRef(ScriptingStringNew(event.data.c_str())));
    SetEventField(script, "m_ObjectReferenceParameter",
                  ScriptingObjectRef(ScriptObjectOf(event.objectReferenceParameter.Dereference())));
    SetEventField(script, "m_FloatParameter", event.floatParameter);
    SetEventField(script, "m_IntParameter", event.intParameter);
    SetEventField(script, "m_MessageOptions", event.messageOptions);
    // 1 stands for a legacy state, 2 for an animator clip, 0 for neither; the legacy state wins if
    // both are set.
    const int32_t source = event.firingState != nullptr ? 1 : event.animatorClipInfo != nullptr ? 2 : 0;
    SetEventField(script, "m_Source", source);
    // State objects belong to an Animation, so for any other component the sender stays null.
    brisol::Object* state = event.firingState != nullptr && animation != nullptr
                                ? animation->GetStateScriptObject(*event.firingState)
                                : nullptr;
    SetEventField(script, "m_StateSender", ScriptingObjectRef(state));
    CopyEventRecord(script, "m_AnimatorStateInfo", event.animatorStateInfo, kAnimatorStateInfoSize);
    CopyEventRecord(script, "m_AnimatorClipInfo", event.animatorClipInfo, kAnimatorClipInfoSize);
    return object;
}

void ReportUnsupportedSignature(ScriptingMethodPtr method, MonoBehaviour& behaviour)
{
    const std::string message =
        std::string("Failed to call AnimationEvent ") + ScriptingMethodGetName(method) + " of class " +
        ScriptingClassGetName(behaviour.GetClass()) +
        ".\nThe function must have either 0 or 1 parameters and the parameter can only be: "
        "string, float, int, enum, Object and AnimationEvent.";
    // The behaviour's instance id ties the message to the object whose script has the wrong
    // signature.
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError, behaviour.GetInstanceID());
}

// The argument block of a one-parameter call; false for a parameter class
// an event cannot fill.
struct EventArgument
{
    float floatValue = 0.0f;
    int32_t intValue = 0;
    ScriptingObjectRef object;
    // For a float, int or enum this points into the struct itself, so the struct must stay in
    // place until the call is over. For a reference type it is the object pointer, not the address
    // of one.
    void* slot = nullptr;
};

bool ChooseArgument(ScriptingClassPtr parameter, const AnimationEvent& event, Animation* animation,
                    EventArgument& argument)
{
    // Exact matches are tried first, then engine object types, then enums. The first match decides
    // which of the event's payloads is passed on.
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    if (parameter == common.floatSingle)
    {
        argument.floatValue = event.floatParameter;
        argument.slot = &argument.floatValue;
        return true;
    }
    if (parameter == common.int32)
    {
        argument.intValue = event.intParameter;
        argument.slot = &argument.intValue;
        return true;
    }
    if (parameter == common.string)
    {
        argument.object = ScriptingObjectRef(ScriptingStringNew(event.data.c_str()));
        argument.slot = argument.object.Get();
        return true;
    }
    // The null test matters: if the event class is not available, a null parameter class would
    // otherwise compare equal to it.
    if (parameter != nullptr && parameter == GetAnimationEventScriptClass())
    {
        argument.object = NewScriptEvent(event, animation);
        argument.slot = argument.object.Get();
        return true;
    }
    const ScriptingClassPtr engineObject = GetCoreScriptingClasses()->object;
    if (engineObject != nullptr && ScriptingClassIsSubclassOf(parameter, engineObject, false))
    {
        Object* referenced = event.objectReferenceParameter.Dereference();
        // An empty or dead reference still counts as a match: the handler runs and receives null.
        if (referenced == nullptr)
        {
            argument.slot = nullptr;
            return true;
        }
        // The reference must be of the parameter's class or derived from it. If it is not, no
        // argument is chosen here and the function goes on to answer false, so the call is
        // reported instead of made with a wrong type.
        const ScriptingClassPtr referencedClass = ScriptClassOf(*referenced);
        if (referencedClass != nullptr && ScriptingClassIsSubclassOf(referencedClass, parameter, false))
        {
            argument.object = ScriptingObjectRef(ScriptObjectOf(referenced));
            argument.slot = argument.object.Get();
            return true;
        }
    }
    // An enum has a class of its own and so fails the int32 comparison above, though it takes the
    // same integer payload.
    if (ScriptingClassIsEnum(parameter))
    {
        argument.intValue = event.intParameter;
        argument.slot = &argument.intValue;
        return true;
    }
    return false;
}

void CallHandler(MonoBehaviour& behaviour, ScriptingMethodPtr method, void* const* arguments)
{
    brisol::Object* instance = behaviour.GetInstance();
    // The earlier value is saved and put back rather than cleared, so a handler that sets off
    // another event keeps the ban on immediate destruction after the inner call returns.
    const int32_t guard = IsImmediateDestroyForbidden();
    SetImmediateDestroyForbidden(1);
    ScriptingExceptionRef exception;
    ScriptingObjectRef result = ScriptingInvokeMethod(method, instance, arguments, &exception);
    // Script exceptions come back through the out parameter, so this line is reached when the
    // handler fails too.
    SetImmediateDestroyForbidden(guard);
    if (!exception.IsNull())
    {
        LogScriptingException(exception.Get(), behaviour.GetInstanceID(), std::string());
        return;
    }
    // The declared return type decides, not the type of the result: a method declared to return a
    // plain object starts no coroutine even if it hands back an enumerator.
    const ScriptingClassPtr enumerator = GetCommonScriptingClasses().iEnumerator;
    if (!result.IsNull() && enumerator != nullptr && ScriptingMethodGetReturnClass(method) == enumerator)
        CreateCoroutine(behaviour, result.Get(), method);
}
} // namespace

bool DispatchAnimationEvent(AnimationEvent& event, Component& component, AnimationState* firingState,
                            const void* animatorStateInfo, const void* animatorClipInfo)
{
    // False means the object is missing or inactive. True only means the components were searched,
    // even if none had a matching method.
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return false;
    Animation* animation =
        component.IsDerivedFrom(ClassID::Animation) ? static_cast<Animation*>(&component) : nullptr;
    // The count is read on each pass because a handler may add or remove components while the loop
    // runs.
    for (int index = 0; index < gameObject->GetComponentCount(); ++index)
    {
        Component& candidate = gameObject->GetComponentAtIndex(index);
        if (!candidate.IsDerivedFrom(ClassID::MonoBehaviour))
            continue;
        MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(candidate);
        // A behaviour without a script instance or class has nothing to call and is passed over
        // silently.
        if (behaviour.GetInstance() == nullptr || behaviour.GetClass() == nullptr)
            continue;
        // Any parameter count is accepted here so that a method with, say, two parameters is found
        // and reported below rather than skipped as if it did not exist.
        const ScriptingMethodPtr method = FindScriptingMethod(
            behaviour.GetClass(), event.functionName.c_str(), kScriptingAnyParameterCount);
        if (method == nullptr)
            continue;
        // Set before ChooseArgument, because building a script event reads all three.
        event.firingState = firingState;
        event.animatorStateInfo = animatorStateInfo;
        event.animatorClipInfo = animatorClipInfo;
        const int parameterCount = ScriptingMethodGetParameterCount(method);
        EventArgument argument;
        if (parameterCount == 0)
        {
            CallHandler(behaviour, method, nullptr);
        }
        else if (parameterCount == 1 &&
                 ChooseArgument(ScriptingMethodGetParameterType(method, 0), event, animation, argument))
        {
            // The argument lives until the end of this pass, so the slot stays valid throughout
            // the call.
            void* arguments[] = {argument.slot};
            CallHandler(behaviour, method, arguments);
        }
        else
        {
            ReportUnsupportedSignature(method, behaviour);
        }
        // The pointers belong to the caller, so they are cleared after each handler and the event
        // does not keep them beyond the dispatch.
        event.firingState = nullptr;
        event.animatorStateInfo = nullptr;
        event.animatorClipInfo = nullptr;
    }
    return true;
}
