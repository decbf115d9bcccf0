#pragma once

#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

// Records the messages and types the log reports while it lives, from any
// thread, and the text written to the console instead of standard output. One
// capture at a time: the records are shared by every instance.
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
        TakeConsoleText();
        SetConsoleCallback(&RecordConsole);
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

    // What was written to the console since the last call.
    std::string TakeConsoleText()
    {
        std::lock_guard<std::mutex> lock(Lock());
        std::string taken;
        taken.swap(ConsoleText());
        return taken;
    }

private:
    static void Observe(const std::string& message, const std::string&, LogType type, bool)
    {
        std::lock_guard<std::mutex> lock(Lock());
        Entries().push_back({message, type});
    }
    // Any answer but 1 keeps the text off standard output.
    static int RecordConsole(int, const char* format, va_list arguments)
    {
        va_list measuring;
        va_copy(measuring, arguments);
        const int length = std::vsnprintf(nullptr, 0, format, measuring);
        va_end(measuring);
        if (length <= 0)
            return 0;
        std::string text(static_cast<size_t>(length), '\0');
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
        std::lock_guard<std::mutex> lock(Lock());
        ConsoleText() += text;
        return 0;
    }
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
    static std::string& ConsoleText()
    {
        static std::string text;
        return text;
    }
};

inline void PrintTo(const LogCapture::Entry& entry, std::ostream* out)
{
    *out << "{\"" << entry.message << "\", type " << entry.type << "}";
}
