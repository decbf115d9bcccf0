#pragma once

#include "Runtime/Logging/Console.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// Collects everything printed to the console while it lives, from any
// thread, and keeps it off standard output (the sink answers `sinkResult`, 0
// by default). Read the prints once the printing threads are done.
class ConsoleCapture
{
public:
    struct Print
    {
        int channel;
        std::string format;
        std::string text;
    };

    explicit ConsoleCapture(int sinkResult = 0)
    {
        s_Current = this;
        m_SinkResult = sinkResult;
        SetConsoleCallback(&Sink);
    }
    ~ConsoleCapture()
    {
        SetConsoleCallback(nullptr);
        s_Current = nullptr;
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<Print>& Prints() const { return m_Prints; }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Print& print : m_Prints)
            texts.push_back(print.text);
        return texts;
    }

private:
    static int Sink(int channel, const char* format, va_list args)
    {
        char buffer[8192];
        vsnprintf(buffer, sizeof(buffer), format, args);
        std::lock_guard<std::mutex> lock(s_Current->m_Mutex);
        s_Current->m_Prints.push_back({channel, format, buffer});
        return s_Current->m_SinkResult;
    }

    static inline ConsoleCapture* s_Current = nullptr;
    int m_SinkResult = 0;
    std::mutex m_Mutex;
    std::vector<Print> m_Prints;
};
