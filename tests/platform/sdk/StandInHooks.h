#pragma once
// The engine hooks as a native stand-in's tests need them: messages and pause
// changes recorded in order, the system log read, the device profile and
// the hooks put back afterwards.

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/SystemLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class StandInHooksTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedHooks = foundation::GetEngineHooks();
        m_SavedProfile = foundation::GetDeviceProfile();
        Events().clear();
        LogLines().clear();
        foundation::EngineHooks hooks;
        hooks.sendMessage = [](const char* gameObject, const char* method, const char* message)
        { Events().push_back(std::string(gameObject) + "." + method + "(" + message + ")"); };
        hooks.setPaused = [](bool paused) { Events().push_back(paused ? "paused" : "resumed"); };
        foundation::SetEngineHooks(hooks);
        foundation::SetSystemLogSink([](const std::string& line) { LogLines().push_back(line); });
    }
    void TearDown() override
    {
        while (foundation::GetOpenModalCount() > 0)
            foundation::EndModalPause();
        foundation::SetSystemLogSink(nullptr);
        foundation::SetEngineHooks(m_SavedHooks);
        foundation::SetDeviceProfile(m_SavedProfile);
    }

    void UseSystemVersion(const char* version)
    {
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.systemVersion = version;
        foundation::SetDeviceProfile(profile);
    }

    // Messages as "Object.method(text)", pauses as "paused" and "resumed".
    static std::vector<std::string>& Events()
    {
        static std::vector<std::string> events;
        return events;
    }
    static std::vector<std::string>& LogLines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    std::string AllLogLines() const
    {
        std::string all;
        for (const std::string& line : LogLines())
            all += line + "\n";
        return all;
    }

private:
    foundation::EngineHooks m_SavedHooks;
    foundation::DeviceProfile m_SavedProfile;
};
