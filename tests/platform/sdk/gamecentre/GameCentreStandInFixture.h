#pragma once

// The game-centre stand-in with the engine's hooks recorded: every message as
// "Object.method(text)", every pause and resume, and the plugin's log lines,
// in a home folder of its own.

#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/SystemLog.h"
#include "platform/sdk/gamecentre/GameCenterPlugin.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

class GameCentreStandInTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gamecentre::ResetStandIn();
        m_SavedHooks = foundation::GetEngineHooks();
        foundation::EngineHooks hooks;
        hooks.sendMessage = [](const char* object, const char* method, const char* text) {
            void (*callback)() = nullptr;
            {
                std::lock_guard<std::mutex> lock(Mutex());
                Sent().push_back(std::string(object) + "." + method + "(" + text + ")");
                callback = OnSend();
            }
            if (callback != nullptr)
                callback();
        };
        hooks.setPaused = [](bool paused) {
            std::lock_guard<std::mutex> lock(Mutex());
            Pauses().push_back(paused);
        };
        foundation::SetEngineHooks(hooks);
        foundation::SetSystemLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(Mutex());
            m_LogLines.push_back(line);
        });
    }

    void TearDown() override
    {
        gamecentre::ResetStandIn();
        foundation::SetSystemLogSink(nullptr);
        foundation::SetEngineHooks(m_SavedHooks);
        Sent().clear();
        Pauses().clear();
        OnSend() = nullptr;
    }

    // Available, with the manager made, as after the game's first question.
    void MakeAvailable()
    {
        ASSERT_TRUE(gamecentre::Control("available", "1"));
        ASSERT_TRUE(GameCenterPluginIsAvailable());
        GameCenterPluginAuthenticateLocalPlayer();
    }

    std::vector<std::string> TakeSent()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        std::vector<std::string> sent;
        sent.swap(Sent());
        return sent;
    }

    std::vector<std::string> LogLines()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        return m_LogLines;
    }

    static std::string Taken(char* text)
    {
        const std::string copy = text != nullptr ? text : "(null)";
        std::free(text);
        return copy;
    }

    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& Sent()
    {
        static std::vector<std::string> sent;
        return sent;
    }
    static std::vector<bool>& Pauses()
    {
        static std::vector<bool> pauses;
        return pauses;
    }
    // Run inside the message hook, after the message is recorded.
    static void (*&OnSend())()
    {
        static void (*callback)() = nullptr;
        return callback;
    }

    TemporaryFolder m_Home;
    ScopedEnvironmentVariable m_HomeVariable{"ORVEX_HOME", m_Home.Path().c_str()};
    foundation::EngineHooks m_SavedHooks;
    std::vector<std::string> m_LogLines;
};
