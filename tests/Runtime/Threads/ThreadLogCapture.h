/*
 * Hooks the engine's log and console callbacks for the lifetime of one object and gathers what is
 * logged in a list. The hooks are static functions that know no object, so the list and its mutex
 * are static as well and shared by all instances. Only one capture should therefore live at a
 * time, since creating another empties the list.
 */
#pragma once

#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

// Records the messages and types the log reports while it lives, from any
// thread, and keeps their console text off standard output.
class ThreadLogCapture
{
public:
    struct Entry
    {
        std::string message;
        LogType type;

        // Lets matchers such as ElementsAre compare whole entries.
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    ThreadLogCapture()
    {
        Entries().clear();
        SetConsoleCallback(&SwallowConsole);
        // Registered last, after the list has been emptied, so a test does not see entries of an
        // earlier capture.
        GetGlobalCallbacks().logMessage.Register(&Observe);
    }
    ~ThreadLogCapture()
    {
        GetGlobalCallbacks().logMessage.Unregister(&Observe);
        SetConsoleCallback(nullptr);
    }
    // A copy would unhook the callbacks a second time when destroyed.
    ThreadLogCapture(const ThreadLogCapture&) = delete;
    ThreadLogCapture& operator=(const ThreadLogCapture&) = delete;

    std::vector<Entry> Take()
    {
        // Held until the result has been built, so no thread can append while the list is moved
        // out.
        std::lock_guard<std::mutex> lock(Lock());
        return std::move(Entries());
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

// GoogleTest finds this overload by the argument's type and prints a readable entry when a
// comparison fails.
inline void PrintTo(const ThreadLogCapture::Entry& entry, std::ostream* out)
{
    *out << "{\"" << entry.message << "\", type " << entry.type << "}";
}
