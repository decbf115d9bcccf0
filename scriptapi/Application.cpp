#include "scriptapi/Application.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/InternalCall.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace OrvexEngine
{

namespace
{
using brisol::Ref;

// Handlers are added and removed while any thread logs. A
// reference store is not atomic here (a counted pointer), so every read and
// write of a slot holds this lock; handlers are invoked outside it, and may
// subscribe or unsubscribe during the call.
std::mutex s_SlotsMutex;
brisol::ClassStatic<Ref<LogCallback>> s_MainThreadHandlers;
brisol::ClassStatic<Ref<LogCallback>> s_ThreadedHandlers;
// The one handler of RegisterLogCallback, fenced on every read and write.
brisol::ClassStatic<Ref<LogCallback>> s_RegisteredHandler;

Ref<LogCallback> Read(brisol::ClassStatic<Ref<LogCallback>>& slot)
{
    std::lock_guard<std::mutex> lock(s_SlotsMutex);
    return *slot;
}

void Store(brisol::ClassStatic<Ref<LogCallback>>& slot, Ref<LogCallback> value)
{
    std::lock_guard<std::mutex> lock(s_SlotsMutex);
    // Swapped out under the lock, released after it.
    std::swap(*slot, value);
}

Ref<LogCallback> AsLogCallback(Ref<brisol::Delegate> combined)
{
    return Ref<LogCallback>(static_cast<LogCallback*>(combined.Get()));
}

void AddTo(brisol::ClassStatic<Ref<LogCallback>>& slot, const Ref<LogCallback>& handler)
{
    Ref<LogCallback> previous;
    std::lock_guard<std::mutex> lock(s_SlotsMutex);
    previous = std::exchange(*slot, AsLogCallback(brisol::Delegate::Combine(*slot, handler)));
}

void RemoveFrom(brisol::ClassStatic<Ref<LogCallback>>& slot, const Ref<LogCallback>& handler)
{
    Ref<LogCallback> previous;
    std::lock_guard<std::mutex> lock(s_SlotsMutex);
    previous = std::exchange(*slot, AsLogCallback(brisol::Delegate::Remove(*slot, handler)));
}
} // namespace

BRISOL_REGISTER(LogCallback, "OrvexEngine", "OrvexEngine")
void LogCallback::Bind(brisol::ClassBuilder<LogCallback>&) {}

BRISOL_REGISTER(Application, "OrvexEngine", "OrvexEngine")
void Application::Bind(brisol::ClassBuilder<Application>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&Application::Quit>("Quit");
    c.Method<&Application::get_isPlaying>("get_isPlaying");
    c.Method<&Application::get_isEditor>("get_isEditor");
    c.Method<&Application::get_platform>("get_platform");
    c.Method<static_cast<void (*)(Ref<brisol::String>)>(&Application::CaptureScreenshot)>(
        "CaptureScreenshot");
    c.Method<static_cast<void (*)(Ref<brisol::String>, int32_t)>(&Application::CaptureScreenshot)>(
        "CaptureScreenshot");
    c.Method<&Application::get_dataPath>("get_dataPath");
    c.Method<&Application::get_streamingAssetsPath>("get_streamingAssetsPath");
    c.Method<&Application::get_persistentDataPath>("get_persistentDataPath");
    c.Method<&Application::OpenURL>("OpenURL");
    c.Method<&Application::get_targetFrameRate>("get_targetFrameRate");
    c.Method<&Application::set_targetFrameRate>("set_targetFrameRate");
    c.Method<&Application::get_systemLanguage>("get_systemLanguage");
    c.Method<&Application::get_internetReachability>("get_internetReachability");
    c.Method<&Application::add_logMessageReceived>("add_logMessageReceived");
    c.Method<&Application::remove_logMessageReceived>("remove_logMessageReceived");
    c.Method<&Application::add_logMessageReceivedThreaded>("add_logMessageReceivedThreaded");
    c.Method<&Application::remove_logMessageReceivedThreaded>("remove_logMessageReceivedThreaded");
    c.Method<static_cast<void (*)(Ref<LogCallback>)>(&Application::RegisterLogCallback)>(
        "RegisterLogCallback");
    c.Method<static_cast<void (*)(Ref<LogCallback>, bool)>(&Application::RegisterLogCallback)>(
        "RegisterLogCallback");
    c.Method<&Application::CallLogCallback>("CallLogCallback");
    c.Method<&Application::SetLogCallbackDefined>("SetLogCallbackDefined");
}

void Application::Quit()
{
    static InternalCall<void()> icall{"OrvexEngine.Application::Quit()"};
    icall();
}

bool Application::get_isPlaying()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.Application::get_isPlaying()"};
    return icall() != 0;
}

bool Application::get_isEditor()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.Application::get_isEditor()"};
    return icall() != 0;
}

int32_t Application::get_platform()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.Application::get_platform()"};
    return icall();
}

void Application::CaptureScreenshot(Ref<brisol::String> fileName)
{
    CaptureScreenshot(std::move(fileName), 0);
}

void Application::CaptureScreenshot(Ref<brisol::String> fileName, int32_t superSize)
{
    static InternalCall<void(brisol::String*, int32_t)> icall{
        "OrvexEngine.Application::CaptureScreenshot(System.String,System.Int32)"};
    icall(fileName.Get(), superSize);
}

Ref<brisol::String> Application::get_dataPath()
{
    static InternalCall<ScriptingStringRef()> icall{"OrvexEngine.Application::get_dataPath()"};
    return icall();
}

Ref<brisol::String> Application::get_streamingAssetsPath()
{
    static InternalCall<ScriptingStringRef()> icall{"OrvexEngine.Application::get_streamingAssetsPath()"};
    return icall();
}

Ref<brisol::String> Application::get_persistentDataPath()
{
    static InternalCall<ScriptingStringRef()> icall{"OrvexEngine.Application::get_persistentDataPath()"};
    return icall();
}

void Application::OpenURL(Ref<brisol::String> url)
{
    static InternalCall<void(brisol::String*)> icall{"OrvexEngine.Application::OpenURL(System.String)"};
    icall(url.Get());
}

int32_t Application::get_targetFrameRate()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.Application::get_targetFrameRate()"};
    return icall();
}

void Application::set_targetFrameRate(int32_t rate)
{
    static InternalCall<void(int32_t)> icall{"OrvexEngine.Application::set_targetFrameRate(System.Int32)"};
    icall(rate);
}

int32_t Application::get_systemLanguage()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.Application::get_systemLanguage()"};
    return icall();
}

int32_t Application::get_internetReachability()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.Application::get_internetReachability()"};
    return icall();
}

void Application::SetLogCallbackDefined(bool defined)
{
    static InternalCall<void(int32_t)> icall{
        "OrvexEngine.Application::SetLogCallbackDefined(System.Boolean)"};
    icall(defined ? 1 : 0);
}

void Application::add_logMessageReceived(Ref<LogCallback> handler)
{
    AddTo(s_MainThreadHandlers, handler);
    SetLogCallbackDefined(true);
}

void Application::remove_logMessageReceived(Ref<LogCallback> handler)
{
    RemoveFrom(s_MainThreadHandlers, handler);
}

void Application::add_logMessageReceivedThreaded(Ref<LogCallback> handler)
{
    AddTo(s_ThreadedHandlers, handler);
    SetLogCallbackDefined(true);
}

void Application::remove_logMessageReceivedThreaded(Ref<LogCallback> handler)
{
    RemoveFrom(s_ThreadedHandlers, handler);
}

void Application::RegisterLogCallback(Ref<LogCallback> handler)
{
    RegisterLogCallback(std::move(handler), false);
}

void Application::RegisterLogCallback(Ref<LogCallback> handler, bool threaded)
{
    Ref<LogCallback> previous = Read(s_RegisteredHandler);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (!previous.IsNull())
    {
        remove_logMessageReceived(previous);
        remove_logMessageReceivedThreaded(previous);
    }
    std::atomic_thread_fence(std::memory_order_seq_cst);
    Store(s_RegisteredHandler, handler);
    if (handler.IsNull())
        return;
    if (threaded)
        add_logMessageReceivedThreaded(handler);
    else
        add_logMessageReceived(handler);
}

void Application::CallLogCallback(Ref<brisol::String> message, Ref<brisol::String> stackTrace,
                                  int32_t logType, bool invokedOnMainThread)
{
    if (invokedOnMainThread)
    {
        Ref<LogCallback> handlers = Read(s_MainThreadHandlers);
        if (!handlers.IsNull())
            handlers->Invoke(message, stackTrace, logType);
    }
    Ref<LogCallback> threaded = Read(s_ThreadedHandlers);
    if (!threaded.IsNull())
        threaded->Invoke(message, stackTrace, logType);
}

} // namespace OrvexEngine
