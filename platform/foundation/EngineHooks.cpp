#include "platform/foundation/EngineHooks.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/ViewTree.h"

#include <map>
#include <mutex>

namespace foundation
{
namespace
{
std::mutex& HooksMutex()
{
    static std::mutex mutex;
    return mutex;
}

EngineHooks& StoredHooks()
{
    static EngineHooks hooks;
    return hooks;
}

// Held while an open or a close changes the count and tells the player, so
// a close on another thread cannot tell "resume" before the open's "pause"
// and leave the player paused with nothing open. Recursive: the player's
// pause runs scripts, which may open or close a view themselves.
std::recursive_mutex& ModalMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

int& ModalCount()
{
    static int count = 0;
    return count;
}

std::map<std::string, StandInControl>& Controls()
{
    static std::map<std::string, StandInControl> controls;
    return controls;
}
} // namespace

void SetEngineHooks(const EngineHooks& hooks)
{
    std::lock_guard<std::mutex> lock(HooksMutex());
    StoredHooks() = hooks;
}

EngineHooks GetEngineHooks()
{
    std::lock_guard<std::mutex> lock(HooksMutex());
    return StoredHooks();
}

void SendEngineMessage(const char* gameObject, const char* method, const char* message)
{
    const EngineHooks hooks = GetEngineHooks();
    if (hooks.sendMessage == nullptr)
        return;
    hooks.sendMessage(gameObject != nullptr ? gameObject : "", method != nullptr ? method : "",
                      message != nullptr ? message : "");
}

void SendEngineMessage(const std::string& gameObject, const std::string& method, const std::string& message)
{
    SendEngineMessage(gameObject.c_str(), method.c_str(), message.c_str());
}

void BeginModalPause()
{
    std::lock_guard<std::recursive_mutex> modal(ModalMutex());
    bool first = false;
    EngineHooks hooks;
    {
        std::lock_guard<std::mutex> lock(HooksMutex());
        first = ModalCount()++ == 0;
        hooks = StoredHooks();
    }
    if (first && hooks.setPaused != nullptr)
        hooks.setPaused(true);
}

void EndModalPause()
{
    std::lock_guard<std::recursive_mutex> modal(ModalMutex());
    bool last = false;
    EngineHooks hooks;
    {
        std::lock_guard<std::mutex> lock(HooksMutex());
        if (ModalCount() == 0)
            return;
        last = --ModalCount() == 0;
        hooks = StoredHooks();
    }
    if (last && hooks.setPaused != nullptr)
        hooks.setPaused(false);
}

int GetOpenModalCount()
{
    std::lock_guard<std::mutex> lock(HooksMutex());
    return ModalCount();
}

std::shared_ptr<ViewController> GetRootViewController()
{
    const std::shared_ptr<Window>& window = Application::Shared().GetKeyWindow();
    return window != nullptr ? window->GetRootViewController() : nullptr;
}

void RegisterStandInControl(const std::string& name, StandInControl control)
{
    std::lock_guard<std::mutex> lock(HooksMutex());
    if (control)
        Controls()[name] = std::move(control);
    else
        Controls().erase(name);
}

bool DriveStandIn(const std::string& name, std::string_view verb, std::string_view arguments)
{
    StandInControl control;
    {
        std::lock_guard<std::mutex> lock(HooksMutex());
        auto found = Controls().find(name);
        if (found == Controls().end())
            return false;
        // A copy, so the handler may register or remove controls itself.
        control = found->second;
    }
    return control(verb, arguments);
}
} // namespace foundation
