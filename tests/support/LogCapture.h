#pragma once

#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"

#include <cstdarg>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

// Records the messages and types the log reports while it lives, from any
// thread, and keeps their console text off standard output. One capture at a
// time: the records are shared by every instance.
class LogCapture
{
public:
    struct Entry
    {
        std::string message;
        LogType type;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    LogCapture()
    {
        Take();
        SetConsoleCallback(&SwallowConsole);
        GetGlobalCallbacks().logMessage.Register(&Observe);
    }
    ~LogCapture()
    {
        GetGlobalCallbacks().logMessage.Unregister(&Observe);
        SetConsoleCallback(nullptr);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // What was reported since the last call.
    std::vector<Entry> Take()
    {
        std::lock_guard<std::mutex> lock(Lock());
        std::vector<Entry> taken;
        taken.swap(Entries());
        return taken;
    }

    std::vector<std::string> TakeMessages()
    {
        std::vector<std::string> messages;
        for (Entry& entry : Take())
            messages.push_back(std::move(entry.message));
        return messages;
    }

private:
    static void Observe(const std::string& message, const std::string&, LogType type, bool)
    {
        std::lock_guard<std::mutex> lock(Lock());
        Entries().push_back({message, type});
    }
    static int SwallowConsole(int, const char*, va_list) { return 0; }
    static std::mutex& Lock()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<Entry>& Entries()
    {
        static std::vector<Entry> entries;
        return entries;
    }
};

inline void PrintTo(const LogCapture::Entry& entry, std::ostream* out)
{
    *out << "{\"" << entry.message << "\", type " << entry.type << "}";
}
