#include "game/sdkclients/measurement/TaskComponent.h"

#include "game/sdkclients/measurement/SdkLogger.h"
#include "scriptapi/GameObject.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(AnalyticsResultCallback, "Bilm", "Game")
void AnalyticsResultCallback::Bind(brisol::ClassBuilder<AnalyticsResultCallback>&) {}

BRISOL_REGISTER(TaskComponent, "Bilm", "Game")
void TaskComponent::Bind(brisol::ClassBuilder<TaskComponent>& c)
{
    c.Field("result", &TaskComponent::result, brisol::kFieldPrivate);
    c.Field("pendingCallback", &TaskComponent::pendingCallback, brisol::kFieldPrivate);
    c.Method<&TaskComponent::Run>("Run");
    c.Method<&TaskComponent::OnTaskStart>("OnTaskStart");
    c.Method<&TaskComponent::OnTaskEnd>("OnTaskEnd");
    c.Method<&TaskComponent::RunWithCallback>("RunWithCallback");
}

Ref<brisol::IEnumerator> TaskComponent::Run(Ref<TaskArguments>)
{
    result = nullptr;
    return nullptr;
}

Ref<brisol::IEnumerator> TaskComponent::RunWithCallback(Ref<AnalyticsResultCallback> callback, Ref<TaskArguments> args)
{
    pendingCallback = std::move(callback);
    OnTaskStart();
    // The work is stepped here rather than as a coroutine of its own, so that
    // a raise inside it ends only the work and the callback still comes.
    brisol::FrameRef<brisol::IEnumerator> work;
    bool running = true;
    try
    {
        work = Run(args);
    }
    catch (const brisol::ScriptException& raised)
    {
        SdkLogger::Warning(kLogTag, "the task's work failed", raised.GetException());
        running = false;
    }
    while (running && work)
    {
        Ref<brisol::Object> yielded;
        try
        {
            running = work->MoveNext();
            if (running)
                yielded = work->get_Current();
        }
        catch (const brisol::ScriptException& raised)
        {
            SdkLogger::Warning(kLogTag, "the task's work failed", raised.GetException());
            running = false;
        }
        if (running)
            co_yield yielded;
    }
    OnTaskEnd(result);
    if (pendingCallback.IsNull())
        brisol::RaiseNullReference();
    const Ref<OrvexEngine::Object> host(get_gameObject().Get());
    try
    {
        Report();
    }
    catch (const brisol::ScriptException&)
    {
        // The callback's own fault: the task is over all the same.
        OrvexEngine::Object::Destroy(host);
        throw;
    }
    OrvexEngine::Object::Destroy(host);
}

void TaskComponent::Report()
{
    // Taken first: a callback that destroys this object must not call back again.
    const Ref<AnalyticsResultCallback> callback = std::move(pendingCallback);
    pendingCallback = nullptr;
    if (callback)
        callback->Invoke(result);
}

void TaskComponent::OnDestroy()
{
    Report();
}

Ref<OrvexEngine::GameObject> NewTaskObject()
{
    Ref<OrvexEngine::GameObject> host =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(TaskComponent::kTaskObjectName));
    OrvexEngine::Object::DontDestroyOnLoad(Ref<OrvexEngine::Object>(host.Get()));
    return host;
}

void StartTask(const Ref<TaskComponent>& task, Ref<AnalyticsResultCallback> callback, Ref<TaskArguments> args)
{
    task->StartCoroutine(task->RunWithCallback(std::move(callback), std::move(args)));
}
} // namespace Game
