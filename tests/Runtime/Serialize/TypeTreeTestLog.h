/*
 * Collects log messages in a static list while a TypeTreeTestLog lives, by hooking the log
 * callback and the console callback. The list and the hooks are shared by all instances, so
 * lifetimes must not overlap: a second instance clears the list, and its destructor resets the
 * console callback.
 */
#pragma once

#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"

#include <cstdarg>
#include <string>
#include <vector>

// Records the messages the log reports on this thread while it lives and keeps
// their console text off standard output.
class TypeTreeTestLog
{
public:
    TypeTreeTestLog()
    {
        Messages().clear();
        SetConsoleCallback(&Swallow);
        GetGlobalCallbacks().logMessage.Register(&Observe);
    }
    ~TypeTreeTestLog()
    {
        GetGlobalCallbacks().logMessage.Unregister(&Observe);
        SetConsoleCallback(nullptr);
    }
    TypeTreeTestLog(const TypeTreeTestLog&) = delete;
    TypeTreeTestLog& operator=(const TypeTreeTestLog&) = delete;

    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        // Swapping empties the shared list, so a later call returns just the messages reported
        // since.
        taken.swap(Messages());
        return taken;
    }

private:
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    static void Observe(const std::string& message, const std::string&, LogType, bool)
    {
        Messages().push_back(message);
    }
    static int Swallow(int, const char*, va_list) { return 0; }
};
