/*
 * The tests start an AudioManager on the virtual clock and check how often, and with which
 * argument, a configuration change calls the scripts' AudioSettings class. Changes arrive from
 * another thread, from new settings applied by AwakeFromLoad, and from a direct notification. The
 * calls gather in static fields of AudioSettings, which SetUp clears so that no test sees
 * another's calls.
 */
#include "Runtime/Audio/AudioClassList.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioOutputChoice.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/ScriptedSceneFixture.h"

#include "platform/audiokit/KitSystem.h"
#include "platform/brisol/ClassLibrary.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// The scripts' side of a configuration change: it records each call and,
// when asked, applies new settings from inside the callback, as a script
// that answers every change with a new configuration does.
class AudioSettings : public brisol::Object
{
    BRISOL_CLASS(AudioSettings, brisol::Object)

public:
    static void InvokeOnAudioConfigurationChanged(bool deviceWasChanged)
    {
        // The call is recorded before the nested one is made, so s_Calls lists an outer call ahead
        // of the calls inside it.
        s_Calls.push_back(deviceWasChanged);
        if (s_ReapplyInside && GetAudioManagerPtr() != nullptr)
            GetAudioManagerPtr()->MarkConfigurationChangedAndNotify(false);
    }
    static inline std::vector<bool> s_Calls;
    static inline bool s_ReapplyInside = false;
};

BRISOL_REGISTER(AudioSettings, "OrvexEngine", "OrvexEngine")
void AudioSettings::Bind(brisol::ClassBuilder<AudioSettings>& c)
{
    c.Method<&AudioSettings::InvokeOnAudioConfigurationChanged>("InvokeOnAudioConfigurationChanged");
}

class AudioConfigurationTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<AudioSettings>();
        AudioSettings::s_Calls.clear();
        AudioSettings::s_ReapplyInside = false;
        CreateFileSystem();
        ScriptedSceneTest::SetUp();
        AudioOutputChoice choice;
        choice.virtualClock = true;
        // The output is chosen before AwakeFromLoad, because that call starts the kit.
        SetAudioOutputChoice(choice);
        m_Audio = &Produce<AudioManager>();
        m_Audio->Reset();
        SetManagerInTable(kAudioManager, m_Audio);
        m_Audio->AwakeFromLoad(kDidLoadFromDisk);
        ASSERT_NE(m_Audio->GetFMODSystem(), nullptr);
    }
    void TearDown() override
    {
        // The manager is cleaned up while the scene and the file system still exist; afterwards
        // the default output choice is put back for later tests.
        m_Audio->Cleanup();
        ScriptedSceneTest::TearDown();
        SetAudioOutputChoice(AudioOutputChoice());
        DestroyFileSystem();
    }
    void RegisterScriptedSceneClasses() override { RegisterAudioClasses(); }

    AudioManager* m_Audio = nullptr;
};

TEST_F(AudioConfigurationTest, ADeviceChangeOnAKitThreadReachesTheScriptsOnceInTheNextFrame)
{
    std::thread kitThread([this] { m_Audio->GetFMODSystem()->NotifyDeviceListChanged(); });
    // Once the thread has joined, the notification is complete, so an empty call list proves that
    // nothing reached the scripts from the kit thread.
    kitThread.join();
    EXPECT_TRUE(AudioSettings::s_Calls.empty());
    m_Audio->Update();
    EXPECT_EQ(AudioSettings::s_Calls, std::vector<bool>{true});
    m_Audio->Update();
    EXPECT_EQ(AudioSettings::s_Calls.size(), 1u);
}

TEST_F(AudioConfigurationTest, ARestartForNewSettingsTellsTheScriptsTheDeviceStayed)
{
    m_Audio->SetDSPBufferSize(512);
    // Applying the changed buffer size restarts the kit, and the scripts hear of it with false
    // because no device changed.
    m_Audio->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(AudioSettings::s_Calls, std::vector<bool>{false});
}

TEST_F(AudioConfigurationTest, AThirdNestedConfigurationCallIsRefusedWithTheRecursionMessage)
{
    AudioSettings::s_ReapplyInside = true;
    LogCapture log;
    m_Audio->MarkConfigurationChangedAndNotify(true);
    // The outer call passes true and its callback asks for a second with false. That one's
    // callback asks for a third, which is refused with the message below, so only two calls are
    // recorded.
    EXPECT_EQ(AudioSettings::s_Calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{
                  "It appears that OnAudioConfigurationChanged is being called recursively and therefore the calls "
                  "have been aborted after two recursions. Use the deviceWasChanged argument to only call "
                  "AudioSettings.SetConfiguration in response to device changes."});
}
} // namespace
