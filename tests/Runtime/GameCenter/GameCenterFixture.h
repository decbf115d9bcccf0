/*
 * Builds a scripted scene with a recording graphics device and takes it down again around each
 * test. A request moves in two stages: Drain() runs the completions, which may call scripts
 * directly or queue an answer, and Frames() then hands over the queued answers. Calls() takes what
 * the scripts received, and Settle() does all three steps for tests that don't check the timing.
 */
#pragma once

// The game-centre layer over the framework stand-in, with the script side's
// doubles: the service is there, the main queue runs on Drain() and each
// Frame() is the player loop's delivery step.

#include "Runtime/GameCenter/GameCenterCallbacks.h"
#include "Runtime/GameCenter/GameCenterPlatform.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SystemLog.h"
#include "platform/sdk/gamecentre/GameCenterPlugin.h"
#include "platform/sdk/gamecentre/SocialKit.h"
#include "tests/Runtime/GameCenter/GameCenterScriptDoubles.h"
#include "tests/support/RecordingGfxDevice.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GameCenterTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        GameCenterDoubles::RegisterGameCenterDoubles();
        ScriptedSceneTest::SetUp();
        ::Texture::InitializeClass();
        SetGfxDevice(&m_Device);
        m_Caps->maxTextureSize = 4096;
        m_Caps->npotSupport = 2;
        for (bool& supported : m_Caps->supportsTextureFormat)
            supported = true;
        gamecentre::ResetStandIn();
        ResetGameCenterState();
        // The sink captures this fixture, so TearDown() has to remove it before the fixture is
        // destroyed.
        foundation::SetSystemLogSink([this](const std::string& line) { m_Log.push_back(line); });
        ASSERT_TRUE(gamecentre::Control("available", "1"));
        // Discards anything recorded during setup, so a test's first Calls() holds just its own
        // calls.
        GameCenterDoubles::TakeCalls();
    }

    void TearDown() override
    {
        // Completions still pending run here, while the device and the log they may use exist.
        Drain();
        ResetGameCenterState();
        gamecentre::ResetStandIn();
        foundation::SetSystemLogSink(nullptr);
        GameCenterDoubles::TakeCalls();
        ScriptedSceneTest::TearDown();
        // The device is a member, so the global pointer must not outlive it. It goes last because
        // the scene's teardown comes before it.
        SetGfxDevice(nullptr);
    }

    void RegisterScriptedSceneClasses() override { RegisterTextureClasses(); }

    static void Control(const std::string& verb, const std::string& arguments)
    {
        // A fatal failure leaves only this helper. The test is marked as failed but carries on.
        ASSERT_TRUE(gamecentre::Control(verb, arguments)) << verb << " " << arguments;
    }

    // The framework's completions, and what they start, run.
    static void Drain()
    {
        foundation::RunLoop& loop = foundation::RunLoop::Main();
        // The limit ends the loop even if completions keep queueing more work.
        for (int turn = 0; turn < 100 && loop.HasQueuedWork(); ++turn)
            loop.RunTurn();
    }

    // The player loop's delivery step, `count` times.
    static void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            DeliverGameCenterCallbacks();
    }

    static std::vector<std::string> Calls() { return GameCenterDoubles::TakeCalls(); }

    // Completions run and every queued call delivered, each on its frame.
    static std::vector<std::string> Settle()
    {
        Drain();
        // One call is delivered a frame, so this is enough for twenty queued calls.
        Frames(20);
        return Calls();
    }

    // Leaves the call record empty: the result of Settle(), with the sign-in answer in it, is
    // dropped.
    void SignIn(const std::string& alias = "Runner", const std::string& id = "G:1")
    {
        Control("authenticate", alias + " " + id);
        GameCenterAuthenticate();
        Settle();
    }

    ScopedGraphicsCaps m_Caps;
    RecordingGfxDevice m_Device;
    // Collects lines for the whole test, so tests search it and don't compare it whole.
    std::vector<std::string> m_Log;
};
