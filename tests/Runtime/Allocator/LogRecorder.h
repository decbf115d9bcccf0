/*
 * Hooks the global log callback and the console callback on construction and unhooks both on
 * destruction. Instances share one list, which each constructor clears, so two recorders must not
 * live at the same time.
 */
#pragma once

#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"

#include <cstdarg>
#include <string>
#include <vector>

// Records what reaches the log while it lives and keeps the console quiet.
class LogRecorder
{
public:
    struct Entry
    {
        std::string message;
        LogType type;
    };

    LogRecorder()
    {
        s_Entries.clear();
        GetGlobalCallbacks().logMessage.Register(&Observe);
        SetConsoleCallback(&Silence);
    }
    ~LogRecorder()
    {
        SetConsoleCallback(nullptr);
        GetGlobalCallbacks().logMessage.Unregister(&Observe);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<Entry>& Entries() const { return s_Entries; }

private:
    static void Observe(const std::string& message, const std::string&, LogType type, bool)
    {
        s_Entries.push_back({message, type});
    }
    static int Silence(int, const char*, va_list) { return 0; }

    // Static because the callbacks are plain functions that receive no pointer to the recorder.
    static inline std::vector<Entry> s_Entries;
};
