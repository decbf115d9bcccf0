#pragma once
// The offer-wall stand-in with the engine recorded: messages and pause
// changes in order, the system log read, the plugin reset around each test.

#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/SystemLog.h"
#include "platform/sdk/offerwall/OfferwallPlugin.h"
#include "platform/sdk/offerwall/OfferwallState.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

// What the engine would get: "object.method text" and "pause 1"/"pause 0".
struct EngineRecord
{
    std::mutex mutex;
    std::vector<std::string> lines;
    void (*onMessage)() = nullptr;
    // Run as the player pauses, as a script the pause wakes would.
    void (*onPause)() = nullptr;
};

inline EngineRecord& Record()
{
    static EngineRecord record;
    return record;
}

inline void RecordMessage(const char* object, const char* method, const char* message)
{
    void (*onMessage)() = nullptr;
    {
        std::lock_guard<std::mutex> lock(Record().mutex);
        Record().lines.push_back(std::string(object) + "." + method + " " + message);
        onMessage = Record().onMessage;
    }
    if (onMessage != nullptr)
        onMessage();
}

inline void RecordPause(bool paused)
{
    void (*onPause)() = nullptr;
    {
        std::lock_guard<std::mutex> lock(Record().mutex);
        Record().lines.push_back(paused ? "pause 1" : "pause 0");
        onPause = paused ? Record().onPause : nullptr;
    }
    if (onPause != nullptr)
        onPause();
}

class OfferwallPluginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = foundation::GetEngineHooks();
        offerwall::ResetPlugin();
        Take();
        Record().onMessage = nullptr;
        Record().onPause = nullptr;
        foundation::EngineHooks hooks;
        hooks.sendMessage = RecordMessage;
        hooks.setPaused = RecordPause;
        foundation::SetEngineHooks(hooks);
        foundation::SetSystemLogSink([this](const std::string& line) { m_Logged.push_back(line); });
        OfferwallSetCallbackHandlerName("OfferjetPlugin");
    }
    void TearDown() override
    {
        offerwall::ResetPlugin();
        foundation::SetSystemLogSink({});
        foundation::SetEngineHooks(m_Saved);
        Record().onMessage = nullptr;
        Record().onPause = nullptr;
    }

    static std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(Record().mutex);
        std::vector<std::string> lines;
        lines.swap(Record().lines);
        return lines;
    }
    static void Connect()
    {
        OfferwallRequestConnect("app-1", "secret-1");
        Take();
    }
    static bool Drive(const char* verb, const char* arguments = "")
    {
        return foundation::DriveStandIn("offerwall", verb, arguments);
    }

    std::vector<std::string> m_Logged;
    foundation::EngineHooks m_Saved;
};
