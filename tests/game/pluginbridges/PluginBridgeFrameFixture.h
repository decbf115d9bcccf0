#pragma once

// A plugin bridge on the stepped player with its native stand-in behind it:
// the stand-in's messages go through the engine's queue (delivered at the
// next frame's drain), its pauses are recorded, and the device profile's
// platform can be changed for a test and is put back afterwards.

#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EngineHooks.h"
#include "scriptapi/Object.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <string>
#include <vector>

class PluginBridgeFrameTest : public GameFrameTest
{
protected:
    static constexpr int32_t kPhonePlayer = 8;

    void SetUp() override
    {
        GameFrameTest::SetUp();
        m_SavedHooks = foundation::GetEngineHooks();
        m_SavedProfile = foundation::GetDeviceProfile();
        Pauses().clear();
        foundation::EngineHooks hooks;
        hooks.sendMessage = QueueNativeSendMessage;
        hooks.setPaused = [](bool paused) { Pauses().push_back(paused); };
        foundation::SetEngineHooks(hooks);
        UsePlatform(kPhonePlayer);
    }
    void TearDown() override
    {
        while (foundation::GetOpenModalCount() > 0)
            foundation::EndModalPause();
        foundation::SetEngineHooks(m_SavedHooks);
        foundation::SetDeviceProfile(m_SavedProfile);
        GameFrameTest::TearDown();
    }

    static void UsePlatform(int32_t platform)
    {
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.platform = platform;
        foundation::SetDeviceProfile(profile);
    }

    // The native half's messages reach their receivers at the next frame.
    void Deliver() { Frame(0.02); }

    template <typename T>
    static size_t CountOf()
    {
        return OrvexEngine::Object::FindSceneObjectsOfType(brisol::TypeOf<T>())->GetLength();
    }

    // True for each pause, false for each resume, in order.
    static std::vector<bool>& Pauses()
    {
        static std::vector<bool> pauses;
        return pauses;
    }

    static std::string Utf8(const brisol::Ref<brisol::String>& text)
    {
        return text.IsNull() ? "(null)" : brisol::StringToUTF8(text.Get());
    }

private:
    foundation::EngineHooks m_SavedHooks;
    foundation::DeviceProfile m_SavedProfile;
};
