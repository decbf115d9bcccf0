#pragma once

#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"

#include <mutex>
#include <string>
#include <vector>

// Records the messages the log reports while it lives, from any thread, and
// keeps their console text off standard output.
class TempAllocatorLogCapture
{
public:
    TempAllocatorLogCapture()
    {
        Take();
        SetConsoleCallback(&SwallowConsole);
        GetGlobalCallbacks().logMessage.Register(&Observe);
    }
    ~TempAllocatorLogCapture()
    {
        GetGlobalCallbacks().logMessage.Unregister(&Observe);
        SetConsoleCallback(nullptr);
    }
    TempAllocatorLogCapture(const TempAllocatorLogCapture&) = delete;
    TempAllocatorLogCapture& operator=(const TempAllocatorLogCapture&) = delete;

    // The messages reported since the last call, errors prefixed "error: ".
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(Lock());
        std::vector<std::string> taken;
        taken.swap(Messages());
        return taken;
    }

private:
    static void Observe(const std::string& message, const std::string&, LogType type, bool)
    {
        std::lock_guard<std::mutex> lock(Lock());
        Messages().push_back(type == kLogTypeError ? "error: " + message : message);
    }
    static int SwallowConsole(int, const char*, va_list) { return 0; }
    static std::mutex& Lock()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
};
