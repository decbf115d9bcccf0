/*
 * Swaps the analytics rows and the machine name row of the publisher bridge table for lambdas that
 * append one line per call to a shared list. The lambdas capture nothing, so the list and the
 * machine name are function-local statics and not members. A test sets Machine() if it needs
 * another device, runs the game code and reads the calls with Take().
 */
#pragma once

// The publisher analytics rows of the bridge table, recorded while an
// instance lives as "<entry point>|<argument>|...", and the machine name the
// device query answers (null: none). The other rows stay as they were.

#include "publisher/bridges/PublisherBridges.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

class AnalyticsBridgeRecorder
{
public:
    AnalyticsBridgeRecorder()
    {
        // The statics outlive an instance, so what an earlier one left behind is reset here.
        Calls().clear();
        Machine() = "iPhone7,2";
        publisher::PublisherBridgeTable rows = publisher::NativePublisherBridgeTable();
        rows.AnalyticsBridgeInit = [](const char* key, const char* secret)
        { Record("Init|" + Text(key) + "|" + Text(secret)); };
        rows.AnalyticsBridgeLogEvent = [](const char* name) { Record("LogEvent|" + Text(name)); };
        rows.AnalyticsBridgeLogAppStart = [] { Record("LogAppStart"); };
        rows.AnalyticsBridgeFlushQueue = [] { Record("FlushQueue"); };
        rows.AnalyticsBridgeLogEventWithJSON = [](const char* name, const char* json)
        { Record("LogEventWithJSON|" + Text(name) + "|" + Text(json)); };
        rows.AnalyticsBridgeSetDebugLogging = [](int32_t on)
        { Record("SetDebugLogging|" + std::to_string(on)); };
        rows.AnalyticsBridgeSetCanUseNetwork = [](int32_t allowed)
        { Record("SetCanUseNetwork|" + std::to_string(allowed)); };
        // The answer is a fresh strdup copy that nothing here frees: it belongs to the caller.
        rows.GetHardwareMachineCopy = []() -> char*
        { return Machine() ? strdup(Machine()->c_str()) : nullptr; };
        // The table handed back by the swap is kept for the destructor, so nested recorders have
        // to end in reverse order.
        m_Saved = publisher::SwapPublisherBridgeTable(rows);
    }
    ~AnalyticsBridgeRecorder() { publisher::SwapPublisherBridgeTable(m_Saved); }
    // A copy would install the saved table a second time when destroyed.
    AnalyticsBridgeRecorder(const AnalyticsBridgeRecorder&) = delete;
    AnalyticsBridgeRecorder& operator=(const AnalyticsBridgeRecorder&) = delete;

    // What was called since the last take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(Calls());
        return taken;
    }

    static std::optional<std::string>& Machine()
    {
        static std::optional<std::string> machine;
        return machine;
    }

private:
    // A null argument stays distinguishable from an empty one.
    static std::string Text(const char* text) { return text == nullptr ? "<null>" : text; }
    static void Record(std::string call) { Calls().push_back(std::move(call)); }
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }

    publisher::PublisherBridgeTable m_Saved;
};
