/*
 * Calls script methods by name, either at once or through a first-in, first-out queue. A queued
 * entry holds a method name and at most one integer, and its delivery goes through the same
 * InvokeGameCenterCallback overloads that direct callers use. Those overloads differ in the
 * arguments their lambdas add; InvokeStatic and InvokeInstance do the attaching, the lookup and
 * the call. The queue is the one piece of shared state, and its mutex guards each access.
 */
#include "Runtime/GameCenter/GameCenterCallbacks.h"

#include "Runtime/Mono/ScriptingInvocation.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/RuntimeThread.h"

#include <deque>
#include <mutex>

namespace
{
constexpr char kPlatformNamespace[] = "OrvexEngine.SocialPlatforms.GameCenter";
constexpr char kPlatformClass[] = "GameCenterPlatform";

struct QueuedCall
{
    // The pointer is stored, not the text, so the text must live until delivery.
    const char* method = nullptr;
    // The default doubles as the mark for no argument, so -1000 itself cannot be delivered as a
    // value.
    int32_t argument = kGameCenterNoArgument;
};

struct CallQueue
{
    std::recursive_mutex mutex;
    std::deque<QueuedCall> calls;
};

// Built on first use, which C++ makes thread-safe, so callers need no set-up step.
CallQueue& Queue()
{
    static CallQueue queue;
    return queue;
}

// The thread is attached before the class lookup and stays so until the call returns. If no image
// holds the class, the call is dropped silently.
template <typename AddArguments>
void InvokeStatic(const char* method, AddArguments addArguments)
{
    brisol::ScopedThreadAttach attach;
    const brisol::Class* platform = brisol::FindClassInAnyImage(kPlatformNamespace, kPlatformClass);
    if (platform == nullptr)
        return;
    ScriptingInvocation invocation(platform, method);
    addArguments(invocation.Arguments());
    ScriptingExceptionRef exception;
    invocation.Invoke(&exception);
}

// The method is looked up on the target's own class, so this serves objects of different script
// classes; a null target makes it a no-op.
template <typename AddArguments>
void InvokeInstance(brisol::Object* target, const char* method, AddArguments addArguments)
{
    if (target == nullptr)
        return;
    brisol::ScopedThreadAttach attach;
    ScriptingInvocation invocation(target->GetClass(), method);
    invocation.SetTarget(target);
    addArguments(invocation.Arguments());
    ScriptingExceptionRef exception;
    invocation.Invoke(&exception);
}
} // namespace

void QueueGameCenterCallback(const char* method, int32_t argument)
{
    CallQueue& queue = Queue();
    std::lock_guard<std::recursive_mutex> lock(queue.mutex);
    queue.calls.push_back({method, argument});
}

void DeliverGameCenterCallbacks()
{
    CallQueue& queue = Queue();
    std::lock_guard<std::recursive_mutex> lock(queue.mutex);
    if (queue.calls.empty())
        return;
    const QueuedCall call = queue.calls.front();
    if (call.method != nullptr)
    {
        // A queued 0 is a real argument and is passed on; the mark selects the overload without
        // one.
        if (call.argument == kGameCenterNoArgument)
            InvokeGameCenterCallback(call.method);
        else
            InvokeGameCenterCallback(call.method, call.argument);
    }
    // Taken out only now: a call the method queued went behind it.
    queue.calls.pop_front();
}

void ClearGameCenterCallbacks()
{
    CallQueue& queue = Queue();
    std::lock_guard<std::recursive_mutex> lock(queue.mutex);
    queue.calls.clear();
}

void InvokeGameCenterCallback(const char* method)
{
    InvokeStatic(method, [](ScriptingArguments&) {});
}

void InvokeGameCenterCallback(const char* method, int32_t argument)
{
    InvokeStatic(method, [argument](ScriptingArguments& arguments) { arguments.AddInt(argument); });
}

void InvokeGameCenterCallback(const char* method, brisol::Array* array)
{
    InvokeStatic(method, [array](ScriptingArguments& arguments) { arguments.AddArray(array); });
}

void InvokeGameCenterCallback(const char* method, brisol::Object* object, int32_t index)
{
    InvokeStatic(method, [object, index](ScriptingArguments& arguments) {
        arguments.AddObject(object);
        arguments.AddInt(index);
    });
}

// Overload choice decides how a pointer travels: a brisol::Object* matches the version above and
// goes as an object, while a plain void* lands here and is added as struct data.
void InvokeGameCenterCallback(const char* method, void* record, int32_t index)
{
    InvokeStatic(method, [record, index](ScriptingArguments& arguments) {
        arguments.AddStruct(record);
        arguments.AddInt(index);
    });
}

void InvokeGameCenterInstanceCallback(brisol::Object* target, const char* method, brisol::Object* argument)
{
    InvokeInstance(target, method, [argument](ScriptingArguments& arguments) { arguments.AddObject(argument); });
}

void InvokeGameCenterInstanceCallback(brisol::Object* target, const char* method, void* record)
{
    InvokeInstance(target, method, [record](ScriptingArguments& arguments) { arguments.AddStruct(record); });
}
