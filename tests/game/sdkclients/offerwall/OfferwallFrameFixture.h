#pragma once

// The offer-wall plugin component on a stepped player, its native half the
// real stand-in answering through the engine's message queue, as the shell
// connects them. Pauses the stand-in asks for are recorded, not applied.

#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "game/sdkclients/offerwall/OfferjetPlugin.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/sdk/offerwall/OfferwallState.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <optional>
#include <string>
#include <vector>

// While it lives: the stand-in fresh, its answers queued for the scripts,
// its pauses recorded. Made after the player is up, gone before it goes.
class OfferwallHooks
{
public:
    OfferwallHooks() : m_Saved(foundation::GetEngineHooks())
    {
        offerwall::ResetPlugin();
        Pauses().clear();
        foundation::EngineHooks hooks;
        hooks.sendMessage = QueueNativeSendMessage;
        hooks.setPaused = [](bool paused) { Pauses().push_back(paused); };
        foundation::SetEngineHooks(hooks);
    }
    ~OfferwallHooks()
    {
        offerwall::ResetPlugin();
        foundation::SetEngineHooks(m_Saved);
    }
    OfferwallHooks(const OfferwallHooks&) = delete;
    OfferwallHooks& operator=(const OfferwallHooks&) = delete;

    static std::vector<bool>& Pauses()
    {
        static std::vector<bool> pauses;
        return pauses;
    }
    static bool Drive(const char* verb, const std::string& arguments = std::string())
    {
        return foundation::DriveStandIn("offerwall", verb, arguments);
    }

private:
    foundation::EngineHooks m_Saved;
};

class OfferwallFrameTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        // The native queue is the process's: answers an earlier test left
        // undelivered go now, before this test's plugin and listeners exist.
        GetNativeSendMessageQueue().Dispatch();
        m_Hooks.emplace();
    }
    void TearDown() override
    {
        m_Hooks.reset();
        GameFrameTest::TearDown();
    }

    brisol::Ref<Game::OfferjetPlugin> MakePlugin()
    {
        return Make("plugin")->AddComponent<Game::OfferjetPlugin>();
    }
    // The native plugin's answer as it would send it, seen at the next frame.
    void Answer(const char* method, const std::string& text)
    {
        QueueNativeSendMessage("Game.OfferjetPlugin", method, text.c_str());
        Frame(0.02);
    }
    static bool Drive(const char* verb, const std::string& arguments = std::string())
    {
        return OfferwallHooks::Drive(verb, arguments);
    }
    static std::vector<bool>& Pauses() { return OfferwallHooks::Pauses(); }

    std::optional<OfferwallHooks> m_Hooks;
};
