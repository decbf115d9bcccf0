/*
 * Collects log messages in a static list guarded by a mutex, because the registered callbacks are
 * plain static functions without an object to write to. All instances share that list, so only one
 * should live at a time.
 */
#pragma once

#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"

#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

// Records the messages the log reports while it lives, from any thread, and
// keeps their console text off standard output.
class JobLogCapture
{
public:
    JobLogCapture()
    {
        // Drops what an earlier capture left untaken, before Observe can add to the list.
        Messages().clear();
        SetConsoleCallback(&Swallow);
        GetGlobalCallbacks().logMessage.Register(&Observe);
    }
    ~JobLogCapture()
    {
        GetGlobalCallbacks().logMessage.Unregister(&Observe);
        SetConsoleCallback(nullptr);
    }

    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(Lock());
        std::vector<std::string> taken;
        // Swapping also empties the shared list, so the next Take returns only newer messages.
        taken.swap(Messages());
        return taken;
    }

private:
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
    static void Observe(const std::string& message, const std::string&, LogType, bool)
    {
        std::lock_guard<std::mutex> lock(Lock());
        Messages().push_back(message);
    }
    static int Swallow(int, const char*, va_list) { return 0; }
};
