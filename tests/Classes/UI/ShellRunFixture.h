/*
 * Gives tests a clean shell and a way to run the whole application inside the test process. SetUp
 * resets the state that outlives a single test and switches the main run loop to stepped mode. Run
 * then drives a controller and calls the test's actions at the chosen frames until it injects the
 * termination. The static helpers cut the recorder's calls down to what a test compares.
 */
#pragma once
// Runs the application in this process against the recording engine, on
// virtual time and offscreen, with actions after chosen display-link frames.

#include "Classes/UI/BilmAppController.h"
#include "Classes/UI/DisplayManager.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/MotionSensors.h"
#include "Classes/UI/ShellCallbacksInstaller.h"
#include "Classes/UI/ShellPlatform.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/engine/RecordingEngine.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/gles/EGLLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

// A derived fixture with its own SetUp and TearDown must call these, the base SetUp first and the
// base TearDown last.
class ShellRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recording_engine::Reset();
        KeyboardDelegate::Destroy();
        DisplayManager::Destroy();
        ResetShellState();
        StopMotionSensors();
        gles::SetHeadless(true);
        foundation::RunLoop::Main().SetStepped(true);
        InitShellPlatformFlags();
        InstallShellCallbacks();
    }

    void TearDown() override
    {
        // The shared application outlives the controller, which belongs to the test, and must not
        // keep pointing to it.
        foundation::Application::Shared().SetDelegate(nullptr);
        KeyboardDelegate::Destroy();
        DisplayManager::Destroy();
        ResetShellState();
        StopMotionSensors();
        foundation::RunLoop::Main().SetStepped(false);
    }

    // Runs until `frames` display-link callbacks have happened, then terminates.
    void Run(OrvexAppController& controller, uint64_t frames,
             std::map<uint64_t, std::function<void()>> actions = {})
    {
        controller.SetDisplayLinkObserver(
            [&, frames](uint64_t count)
            {
                // The action comes before the termination, so one set for the last frame still
                // runs.
                if (auto action = actions.find(count); action != actions.end())
                    action->second();
                if (count == frames)
                    foundation::Application::Shared().InjectTerminate();
            });
        foundation::Application::Shared().Run(controller);
    }

    // The recorded calls from the first one starting with `from` on.
    static std::vector<std::string> CallsFrom(const std::string& from)
    {
        const std::vector<std::string>& calls = recording_engine::GetCalls();
        auto start = std::find_if(calls.begin(), calls.end(),
                                  [&](const std::string& call) { return call.rfind(from, 0) == 0; });
        // Empty when no call starts that way.
        return std::vector<std::string>(start, calls.end());
    }

    // Pause, focus, frame and clean-up calls only, frames without their times.
    static std::vector<std::string> LifeCycleCalls(const std::vector<std::string>& calls)
    {
        static const char* const kNames[] = {"SetPlayerFocus",  "NotifyWillPause", "NotifyWillResume",
                                             "SetPlayerPaused", "PlayerFrame",     "CleanupApplication"};
        std::vector<std::string> kept;
        for (const std::string& call : calls)
        {
            // For a call without arguments find gives npos, and substr then takes the whole
            // string.
            const std::string name = call.substr(0, call.find(' '));
            if (std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames))
                kept.push_back(name == "PlayerFrame" ? name : call);
        }
        return kept;
    }

    // Declared before the variable that uses its path. Destruction runs the other way, so the
    // variable goes before the folder.
    TemporaryFolder home;
    ScopedEnvironmentVariable homeVariable{"ORVEX_HOME", home.Path().c_str()};
};
