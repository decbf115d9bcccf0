#pragma once

// Throw-away components that run one piece of work spanning frames on a game
// object of their own, hand its result to a callback and destroy the object.
// A task always calls back exactly once: its object survives scene loads, a
// raise inside the work ends it with the result it had reached, and an
// object destroyed from outside calls back as it goes. Otherwise a request
// the client marked in flight would stay marked for the rest of the process.

#include "platform/brisol/Array.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Enumerator.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class AnalyticsResultCallback : public brisol::DelegateType<void, brisol::Ref<brisol::Object>>
{
    BRISOL_CLASS(AnalyticsResultCallback, brisol::MulticastDelegate)
};

using TaskArguments = brisol::ArrayOf<brisol::Object>;

class TaskComponent : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TaskComponent, OrvexEngine::MonoBehaviour)

public:
    // The name of every task's game object.
    static constexpr char kTaskObjectName[] = "MeasurementTask";
    static constexpr char kLogTag[] = "MeasurementTask";

    // The work; the base has none and reports null.
    virtual brisol::Ref<brisol::IEnumerator> Run(brisol::Ref<TaskArguments> args);
    virtual void OnTaskStart() {}
    virtual void OnTaskEnd(brisol::Ref<brisol::Object>) {}

    // OnTaskStart, the work to its end, OnTaskEnd, the callback with
    // `result`, then the object goes. A null callback raises after
    // OnTaskEnd and leaves the object, as the work has nobody to tell.
    brisol::Ref<brisol::IEnumerator> RunWithCallback(brisol::Ref<AnalyticsResultCallback> callback, brisol::Ref<TaskArguments> args);

    void OnDestroy();

    brisol::Ref<brisol::Object> result;

private:
    void Report();

    brisol::Ref<AnalyticsResultCallback> pendingCallback;
};

// A new task of class T on a new game object kept across scene loads, its
// RunWithCallback started as a coroutine there.
void StartTask(const brisol::Ref<TaskComponent>& task, brisol::Ref<AnalyticsResultCallback> callback,
               brisol::Ref<TaskArguments> args);
brisol::Ref<OrvexEngine::GameObject> NewTaskObject();

template <typename T>
void RunTask(brisol::Ref<AnalyticsResultCallback> callback, brisol::Ref<TaskArguments> args)
{
    StartTask(NewTaskObject()->AddComponent<T>(), std::move(callback), std::move(args));
}
} // namespace Game
