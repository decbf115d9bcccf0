/*
 * These tests run AudioModule with no AudioManager in the manager table. They check when its
 * interface is published, which file extensions it accepts and what its calls answer when there is
 * nothing to forward to.
 */
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Modules/IAudio.h"
#include "Runtime/Modules/ModuleCallbacks.h"

#include <gtest/gtest.h>

namespace
{
TEST(AudioModuleTest, TheModulePublishesItsInterfaceFromCreationToDestruction)
{
    // The interface is global, so this also requires that nothing run earlier has left it
    // published.
    EXPECT_EQ(GetIAudio(), nullptr);
    RunModuleCreationCallbacks();
    ASSERT_NE(GetIAudio(), nullptr);
    RunModuleDestructionCallbacks();
    EXPECT_EQ(GetIAudio(), nullptr);
}

TEST(AudioModuleTest, OnlyTheKitsFormatsAreSupported)
{
    AudioModule module;
    // Letter case does not matter, but the whole extension must match: "wav2" is refused, as are
    // an empty and a null extension.
    for (const char* extension : {"mp2", "MP3", "wav", "it", "xm", "s3m", "Mod"})
        EXPECT_TRUE(module.IsFormatSupported(extension)) << extension;
    for (const char* extension : {"ogg", "aiff", "", "wav2"})
        EXPECT_FALSE(module.IsFormatSupported(extension)) << extension;
    EXPECT_FALSE(module.IsFormatSupported(nullptr));
}

TEST(AudioModuleTest, WithoutAnAudioManagerTheModuleAnswersDefaults)
{
    // A manager left in the table by another test would make the defaults below meaningless, so
    // the test stops here.
    ASSERT_EQ(GetManagerByIndex(kAudioManager), nullptr);
    AudioModule module;
    const uint8_t identifier[16] = {1, 2, 3};
    EXPECT_EQ(module.SetOutputDeviceGUID(identifier), nullptr);
    EXPECT_FALSE(module.SetOutputDriverByGUID(identifier));
    module.Update();
    module.FixedUpdate();
    module.SetApplicationPause(true);
    EXPECT_EQ(module.CreateAudioClipFromStream(nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(module.GetFilterDSP(nullptr), nullptr);
}
} // namespace
