#pragma once

// The utility plugin on the stepped player: the manager on its object, a
// listener on every event, the native stand-in reset around each test and
// driven as a user would through its control.

#include "game/pluginbridges/utility/UtilixBinding.h"
#include "platform/sdk/utility/Utility.h"
#include "platform/sdk/utility/UtilitySheets.h"
#include "tests/game/pluginbridges/PluginBridgeFrameFixture.h"
#include "tests/game/pluginbridges/utility/UtilixListener.h"
#include "tests/support/ProgramHome.h"

#include <chrono>
#include <thread>

class UtilixFrameTest : public PluginBridgeFrameTest
{
protected:
    void SetUp() override
    {
        ProgramHome();
        PluginBridgeFrameTest::SetUp();
        utility::Reset();
        utility::RegisterControl();
        manager = Make("UtilixManager")->AddComponent<Game::UtilixManager>();
        listener = brisol::New<UtilityTests::UtilixListener>();
        listener->Subscribe();
    }
    void TearDown() override
    {
        listener->Unsubscribe();
        utility::Reset();
        PluginBridgeFrameTest::TearDown();
    }

    static bool Drive(const char* verb, const std::string& arguments = "")
    {
        return foundation::DriveStandIn(utility::kControlName, verb, arguments);
    }

    // Steps frames until the condition holds; real transfers finish on
    // their own threads.
    template <typename Condition>
    bool StepUntil(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
        {
            Frame(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    brisol::Ref<Game::UtilixManager> manager;
    brisol::Ref<UtilityTests::UtilixListener> listener;
};
