#include "Runtime/Mono/Coroutine.h"

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Files/AsyncOperation.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Utilities/FormatString.h"

#include <cstring>

namespace
{
// Resumes in the passes after Update, never in the frame of the yield.
constexpr int32_t kNextFrameMode = kRunDynamicFrameRate | kWaitForNextFrame;

int32_t OwnerInstanceID(const Coroutine& coroutine)
{
    return coroutine.owner != nullptr ? coroutine.owner->GetInstanceID() : 0;
}

// Adds the wait's reference and registers the continue call.
void ScheduleContinue(Coroutine& coroutine, float delay, int32_t mode)
{
    ++coroutine.refCount;
    CallDelayed(&Coroutine::ContinueCallback, OwnerInstanceID(coroutine), delay, &coroutine, 0.0f,
                &Coroutine::ReleaseCallback, mode);
}

bool IsInstanceOf(ScriptingClassPtr klass, ScriptingClassPtr expected)
{
    return expected != nullptr && ScriptingClassIsSubclassOf(klass, expected, false);
}

// The seconds a WaitForSeconds carries: its class's first field.
float ReadWaitSeconds(brisol::Object* instruction, ScriptingClassPtr waitForSeconds)
{
    ScriptingFieldPtr field = ScriptingClassGetField(waitForSeconds, 0);
    if (field == nullptr)
        return 0.0f;
    float seconds = 0.0f;
    std::memcpy(&seconds, reinterpret_cast<const char*>(instruction) + ScriptingFieldGetOffset(field),
                sizeof(seconds));
    return seconds;
}

// Makes `waiter` continue when `awaited` finishes; the reference the caller
// added to `waiter` now belongs to the link.
void LinkWait(Coroutine& waiter, Coroutine& awaited)
{
    awaited.continueWhenFinished = &waiter;
    waiter.waitingFor = &awaited;
}

// The operation's completion: the wait is over once it starts, so a step it
// runs that stops the coroutine leaves the wait's reference to the clean-up.
void OperationCompleted(Object* owner, void* coroutine)
{
    static_cast<Coroutine*>(coroutine)->waitsOnOperation = false;
    Coroutine::ContinueCallback(owner, coroutine);
}

// The operation's clean-up, after its completion or when it is abandoned.
void OperationWaitReleased(void* coroutine)
{
    static_cast<Coroutine*>(coroutine)->waitsOnOperation = false;
    Coroutine::ReleaseCallback(coroutine);
}

// A yielded operation resumes the coroutine when it completes; one that is
// done already, or that another coroutine waits on, resumes it next frame.
void WaitForOperation(Coroutine& coroutine, AsyncOperation& operation)
{
    if (operation.IsDone())
    {
        ScheduleContinue(coroutine, 0.0f, kNextFrameMode);
        return;
    }
    if (operation.HasCoroutineCallback())
    {
        ReportLogMessage("This asynchronous operation is already being yielded from another coroutine. An "
                         "asynchronous operation can only be yielded once.",
                         0, "", 0, kLogModeError, OwnerInstanceID(coroutine));
        ScheduleContinue(coroutine, 0.0f, kNextFrameMode);
        return;
    }
    ++coroutine.refCount;
    operation.SetCoroutineCallback(&OperationCompleted, OwnerInstanceID(coroutine), &coroutine,
                                   &OperationWaitReleased);
    coroutine.waitsOnOperation = true;
    // Taken before the earlier one goes: the two may be the same operation.
    operation.Retain();
    if (coroutine.asyncOperation != nullptr)
        coroutine.asyncOperation->Release();
    coroutine.asyncOperation = &operation;
}

// A download resumes its coroutine the first frame after it is done: its
// request (held in the coroutine's operation slot) is looked at once a frame
// through the delayed calls; it calls nobody back itself, as its transfer
// ends on another thread.
void PollWebRequest(Object* owner, void* userData)
{
    auto* coroutine = static_cast<Coroutine*>(userData);
    if (coroutine->asyncOperation == nullptr || coroutine->asyncOperation->IsDone())
    {
        Coroutine::ContinueCallback(owner, coroutine);
        return;
    }
    ++coroutine->refCount;
    CallDelayed(&PollWebRequest, OwnerInstanceID(*coroutine), 0.0f, coroutine, 0.0f, &Coroutine::ReleaseCallback,
                kNextFrameMode);
}

void WaitForWebRequest(Coroutine& coroutine, AsyncOperation& request)
{
    // Taken before the earlier one goes: the two may be the same request.
    request.Retain();
    if (coroutine.asyncOperation != nullptr)
        coroutine.asyncOperation->Release();
    coroutine.asyncOperation = &request;
    ++coroutine.refCount;
    CallDelayed(&PollWebRequest, OwnerInstanceID(coroutine), 0.0f, &coroutine, 0.0f, &Coroutine::ReleaseCallback,
                kNextFrameMode);
}

// What the step yielded decides the wait. True when the coroutine goes on at
// once (it yielded a Coroutine that has finished).
bool ProcessYieldedValue(Coroutine& coroutine, brisol::Object* value)
{
    const CoreScriptingClassesReader core;
    ScriptingClassPtr klass = ScriptingObjectGetClass(value);
    if (IsInstanceOf(klass, core->waitForSeconds))
    {
        ScheduleContinue(coroutine, ReadWaitSeconds(value, core->waitForSeconds), kNextFrameMode);
        return false;
    }
    if (IsInstanceOf(klass, core->waitForFixedUpdate))
    {
        ScheduleContinue(coroutine, 0.0f, kRunFixedFrameRate);
        return false;
    }
    if (IsInstanceOf(klass, core->waitForEndOfFrame))
    {
        ScheduleContinue(coroutine, -1.0f, kEndOfFrame);
        return false;
    }
    if (ScriptingObjectIsInstanceOf(value, GetCommonScriptingClasses().iEnumerator))
    {
        ++coroutine.refCount;
        if (Coroutine* nested = CreateCoroutine(*coroutine.owner, value, nullptr))
            LinkWait(coroutine, *nested);
        else
            CallDelayed(&Coroutine::ContinueCallback, OwnerInstanceID(coroutine), 0.0f, &coroutine, 0.0f,
                        &Coroutine::ReleaseCallback, kNextFrameMode);
        return false;
    }
    if (IsInstanceOf(klass, core->coroutine))
    {
        if (auto* awaited = static_cast<Coroutine*>(ScriptingObjectGetNativeHandle(value)))
        {
            if (awaited->done)
                return true;
            if (awaited->continueWhenFinished != nullptr)
            {
                ReportLogMessage("Another coroutine is already waiting for this "
                                 "coroutine!\nCurrently only one "
                                 "coroutine can wait for another coroutine!",
                                 0, "", 0, kLogModeLog, OwnerInstanceID(coroutine));
                return false;
            }
            ++coroutine.refCount;
            LinkWait(coroutine, *awaited);
            return false;
        }
    }
    // A download without a native request (disposed) ends the coroutine.
    if (IsInstanceOf(klass, core->www))
    {
        if (auto* request = static_cast<AsyncOperation*>(ScriptingObjectGetNativeHandle(value)))
            WaitForWebRequest(coroutine, *request);
        return false;
    }
    if (IsInstanceOf(klass, core->asyncOperation))
    {
        if (auto* operation = static_cast<AsyncOperation*>(ScriptingObjectGetNativeHandle(value)))
        {
            WaitForOperation(coroutine, *operation);
            return false;
        }
    }
    ScheduleContinue(coroutine, 0.0f, kNextFrameMode);
    return false;
}

// True when the coroutine goes on at once.
bool ProcessCurrent(Coroutine& coroutine)
{
    ScriptingInvocation current(coroutine.current);
    current.SetTarget(coroutine.enumerator);
    current.SetContextInstanceID(OwnerInstanceID(coroutine));
    ScriptingExceptionRef exception;
    ScriptingObjectRef value = current.Invoke(&exception);
    if (exception.Get() != nullptr || coroutine.owner == nullptr)
        return false;
    if (value.Get() == nullptr)
    {
        ScheduleContinue(coroutine, 0.0f, kNextFrameMode);
        return false;
    }
    return ProcessYieldedValue(coroutine, value.Get());
}

// One MoveNext and its consequences. True when the coroutine goes on at once.
bool RunStep(Coroutine& coroutine)
{
    // The step may stop the coroutine and free its handle: the enumerator
    // (and with it the frame that is running) lives until the step returns.
    const ScriptingObjectRef enumerator(coroutine.enumerator);
    ++coroutine.refCount;
    ScriptingInvocation moveNext(coroutine.moveNext);
    moveNext.SetTarget(enumerator.Get());
    moveNext.SetContextInstanceID(OwnerInstanceID(coroutine));
    ScriptingExceptionRef exception;
    const bool more = moveNext.InvokeBool(&exception);
    const int32_t countRead = coroutine.refCount;
    Coroutine::Release(&coroutine);
    if (countRead == 1 || exception.Get() != nullptr)
        return false;
    if (more)
        return coroutine.owner != nullptr && ProcessCurrent(coroutine);
    if (Coroutine* waiter = coroutine.continueWhenFinished)
    {
        waiter->waitingFor = nullptr;
        coroutine.continueWhenFinished = nullptr;
        if (waiter->owner != nullptr)
            Coroutine::Run(waiter);
        Coroutine::Release(waiter);
    }
    return false;
}

// Unlinks the record from its behaviour and ends its wait for another
// coroutine; a delayed-call wait was cancelled before.
void StopOne(Coroutine& coroutine)
{
    if (coroutine.list != nullptr)
        coroutine.list->Remove(coroutine);
    coroutine.owner = nullptr;
    if (Coroutine* awaited = coroutine.waitingFor)
    {
        awaited->continueWhenFinished = nullptr;
        coroutine.waitingFor = nullptr;
        Coroutine::Release(&coroutine);
    }
    else if (coroutine.waitsOnOperation)
    {
        // The slot is emptied without its clean-up: the wait's reference goes here.
        coroutine.asyncOperation->SetCoroutineCallback(nullptr, 0, nullptr, nullptr);
        coroutine.waitsOnOperation = false;
        Coroutine::Release(&coroutine);
    }
}

void CancelContinueCalls(MonoBehaviour& behaviour, DelayedCallPredicate predicate, void* predicateData)
{
    if (DelayedCallManager* manager = GetDelayedCallManager())
    {
        manager->CancelCallDelayed(behaviour.GetInstanceID(), &Coroutine::ContinueCallback, predicate,
                                   predicateData);
        manager->CancelCallDelayed(behaviour.GetInstanceID(), &PollWebRequest, predicate, predicateData);
    }
}

bool HasMethodNamed(const Coroutine& coroutine, const char* name)
{
    return coroutine.method != nullptr && std::strcmp(ScriptingMethodGetName(coroutine.method), name) == 0;
}

bool CallIsForMethodNamed(void* callUserData, void* name)
{
    return HasMethodNamed(*static_cast<Coroutine*>(callUserData), static_cast<const char*>(name));
}

bool CallIsForEnumerator(void* callUserData, void* enumerator)
{
    return static_cast<Coroutine*>(callUserData)->enumerator == enumerator;
}

bool CallIsForRecord(void* callUserData, void* coroutine)
{
    return callUserData == coroutine;
}

template <class Matches>
Coroutine* FindFirstListed(MonoBehaviour& behaviour, Matches matches)
{
    for (Coroutine* coroutine = behaviour.GetActiveCoroutines().GetFirst(); coroutine != nullptr;
         coroutine = coroutine->next)
    {
        if (matches(*coroutine))
            return coroutine;
    }
    return nullptr;
}

// The script Coroutine object that stands for a waiting coroutine.
ScriptingObjectRef WrapForScript(Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return nullptr;
    const CoreScriptingClassesReader core;
    ScriptingObjectRef object = ScriptingObjectNew(core->coroutine);
    auto* handleObject = dynamic_cast<ScriptingHandleObject*>(object.Get());
    if (handleObject == nullptr)
        return nullptr;
    coroutine->heldByScript = true;
    handleObject->m_NativeHandle = coroutine;
    return object;
}

bool IsGameObjectActive(MonoBehaviour& behaviour)
{
    GameObject* gameObject = behaviour.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

} // namespace

CoroutineList::~CoroutineList()
{
    // The behaviour goes without having stopped them: a step still running
    // must find no owner to go on with.
    while (Coroutine* coroutine = m_First)
    {
        Remove(*coroutine);
        coroutine->owner = nullptr;
    }
}

void CoroutineList::Append(Coroutine& coroutine)
{
    coroutine.list = this;
    coroutine.previous = m_Last;
    coroutine.next = nullptr;
    if (m_Last != nullptr)
        m_Last->next = &coroutine;
    else
        m_First = &coroutine;
    m_Last = &coroutine;
}

void CoroutineList::Remove(Coroutine& coroutine)
{
    if (coroutine.list != this)
        return;
    if (coroutine.previous != nullptr)
        coroutine.previous->next = coroutine.next;
    else
        m_First = coroutine.next;
    if (coroutine.next != nullptr)
        coroutine.next->previous = coroutine.previous;
    else
        m_Last = coroutine.previous;
    coroutine.previous = nullptr;
    coroutine.next = nullptr;
    coroutine.list = nullptr;
}

void Coroutine::Run(Coroutine* coroutine)
{
    // A yielded Coroutine that has already finished continues here rather
    // than by a nested call, so any number of them in one step keeps the
    // stack flat.
    while (RunStep(*coroutine))
    {
    }
}

void Coroutine::ContinueCallback(Object* owner, void* userData)
{
    auto* coroutine = static_cast<Coroutine*>(userData);
    if (coroutine->owner == nullptr || static_cast<Object*>(coroutine->owner) != owner)
    {
        ReportLogMessage("Coroutine continue failure", 0, "", 0, kLogModeError);
        return;
    }
    Run(coroutine);
}

void Coroutine::Release(Coroutine* coroutine)
{
    // A record that ends releases the coroutine waiting for it: a chain of
    // waiters ends in this loop, never in nested calls.
    while (coroutine != nullptr)
    {
        if (--coroutine->refCount > 0)
            return;
        coroutine->done = true;
        Coroutine* waiter = coroutine->continueWhenFinished;
        coroutine->continueWhenFinished = nullptr;
        // A coroutine that yielded its own handle holds no second reference.
        if (waiter == coroutine)
            waiter = nullptr;
        if (waiter != nullptr)
            waiter->waitingFor = nullptr;
        if (Coroutine* awaited = coroutine->waitingFor)
        {
            if (awaited->continueWhenFinished == coroutine)
                awaited->continueWhenFinished = nullptr;
            coroutine->waitingFor = nullptr;
        }
        if (coroutine->list != nullptr)
            coroutine->list->Remove(*coroutine);
        // No completion of it is pending (that would hold a reference).
        if (AsyncOperation* operation = coroutine->asyncOperation)
        {
            coroutine->asyncOperation = nullptr;
            operation->Release();
        }
        const ScriptingGCHandle handle = coroutine->enumeratorHandle;
        coroutine->enumeratorHandle = 0;
        coroutine->enumerator = nullptr;
        if (!coroutine->heldByScript)
            delete coroutine;
        // Freed last: dropping the enumerator may run the destructors of its
        // frame's locals.
        ScriptingGCHandleFree(handle);
        coroutine = waiter;
    }
}

void Coroutine::ReleaseCallback(void* coroutine)
{
    Release(static_cast<Coroutine*>(coroutine));
}

void Coroutine::ReleaseFromScript(Coroutine* coroutine)
{
    if (coroutine == nullptr || !coroutine->heldByScript)
        return;
    if (coroutine->refCount > 0)
    {
        coroutine->heldByScript = false;
        return;
    }
    if (coroutine->IsInList())
    {
        ReportLogMessage("coroutine->IsInList()", 0, "", 0, kLogModeError);
        coroutine->list->Remove(*coroutine);
    }
    delete coroutine;
}

Coroutine* CreateCoroutine(MonoBehaviour& owner, brisol::Object* enumerator, ScriptingMethodPtr method)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    ScriptingMethodPtr moveNext = nullptr;
    ScriptingMethodPtr current = nullptr;
    if (enumerator != nullptr && ScriptingObjectIsInstanceOf(enumerator, common.iEnumerator))
    {
        moveNext = ScriptingObjectGetVirtualMethod(enumerator, common.iEnumeratorMoveNext);
        current = ScriptingObjectGetVirtualMethod(enumerator, common.iEnumeratorGetCurrent);
    }
    if (moveNext == nullptr || current == nullptr)
    {
        const std::string text = method != nullptr ? FormatString("Coroutine '%s' couldn't be started!",
                                                                  ScriptingMethodGetName(method))
                                                   : std::string("Coroutine couldn't be started!");
        ReportLogMessage(text.c_str(), 0, "", 0, kLogModeLog, owner.GetInstanceID());
        return nullptr;
    }
    auto* coroutine = new Coroutine();
    coroutine->enumerator = enumerator;
    coroutine->enumeratorHandle = ScriptingGCHandleNew(enumerator);
    coroutine->method = method;
    coroutine->moveNext = moveNext;
    coroutine->current = current;
    coroutine->owner = &owner;
    coroutine->refCount = 1;
    owner.GetActiveCoroutines().Append(*coroutine);
    Coroutine::Run(coroutine);
    const int32_t countRead = coroutine->refCount;
    Coroutine::Release(coroutine);
    return countRead >= 2 ? coroutine : nullptr;
}

Coroutine* StartCoroutineIfEnumerator(MonoBehaviour& behaviour, ScriptingMethodPtr method,
                                      brisol::Object* result)
{
    if (ScriptingMethodGetReturnClass(method) != GetCommonScriptingClasses().iEnumerator)
        return nullptr;
    return CreateCoroutine(behaviour, result, method);
}

ScriptingObjectRef StartCoroutineByName(MonoBehaviour& behaviour, const char* name, brisol::Object* argument)
{
    if (!IsGameObjectActive(behaviour))
    {
        const std::string text = FormatString("Coroutine '%s' couldn't be started because the the game "
                                              "object '%s' is inactive!",
                                              name, behaviour.GetName());
        ReportLogMessage(text.c_str(), 0, "", 0, kLogModeError, behaviour.GetInstanceID());
        return nullptr;
    }
    ScriptingMethodPtr method = behaviour.FindMethodByName(name);
    if (method == nullptr)
    {
        const std::string text = FormatString("Coroutine '%s' couldn't be started!", name);
        ReportLogMessage(text.c_str(), 0, "", 0, kLogModeError, behaviour.GetInstanceID());
        return nullptr;
    }
    return WrapForScript(behaviour.CallMethodAllowingCoroutine(method, argument));
}

ScriptingObjectRef StartCoroutineFromEnumerator(MonoBehaviour& behaviour, brisol::Object* enumerator)
{
    if (!IsGameObjectActive(behaviour))
    {
        const std::string text = FormatString("Coroutine couldn't be started because the the game "
                                              "object '%s' is inactive!",
                                              behaviour.GetName());
        ReportLogMessage(text.c_str(), 0, "", 0, kLogModeError, behaviour.GetInstanceID());
        return nullptr;
    }
    return WrapForScript(CreateCoroutine(behaviour, enumerator, nullptr));
}

void StopCoroutineByName(MonoBehaviour& behaviour, const char* name)
{
    if (name == nullptr)
        return;
    CancelContinueCalls(behaviour, &CallIsForMethodNamed, const_cast<char*>(name));
    if (Coroutine* coroutine =
            FindFirstListed(behaviour, [name](const Coroutine& each) { return HasMethodNamed(each, name); }))
        StopOne(*coroutine);
}

void StopCoroutineByEnumerator(MonoBehaviour& behaviour, brisol::Object* enumerator)
{
    if (enumerator == nullptr)
        return;
    CancelContinueCalls(behaviour, &CallIsForEnumerator, enumerator);
    if (Coroutine* coroutine = FindFirstListed(behaviour, [enumerator](const Coroutine& each)
                                               { return each.enumerator == enumerator; }))
        StopOne(*coroutine);
}

void StopCoroutineByHandle(MonoBehaviour& behaviour, Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return;
    // Held across the cancellation, whose clean-up may drop the last wait.
    ++coroutine->refCount;
    CancelContinueCalls(behaviour, &CallIsForRecord, coroutine);
    StopOne(*coroutine);
    Coroutine::Release(coroutine);
}

void StopAllCoroutines(MonoBehaviour& behaviour)
{
    CoroutineList& list = behaviour.GetActiveCoroutines();
    if (list.IsEmpty())
        return;
    CancelContinueCalls(behaviour, nullptr, nullptr);
    while (Coroutine* coroutine = list.GetFirst())
        StopOne(*coroutine);
}
