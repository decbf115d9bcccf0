#include "Runtime/Modules/ModuleInterfaces.h"

#include <gtest/gtest.h>

// Concrete modules live in their own libraries; any object will do to show
// that a slot hands back what was published.
class IAudio
{
};
class IPhysics
{
};

TEST(ModuleInterfaces, SlotsHoldWhatTheirModulePublishesUntilCleared)
{
    EXPECT_EQ(GetIAudio(), nullptr);
    EXPECT_EQ(GetIPhysics(), nullptr);

    IAudio audio;
    SetIAudio(&audio);
    EXPECT_EQ(GetIAudio(), &audio);
    EXPECT_EQ(GetIPhysics(), nullptr) << "slots are independent";

    SetIAudio(nullptr);
    EXPECT_EQ(GetIAudio(), nullptr);
}

TEST(ModuleInterfaces, SlotsNoModulePublishesReadNull)
{
    EXPECT_EQ(GetLightmapModule(), nullptr);
    EXPECT_EQ(GetSceneCullingModule(), nullptr);
    EXPECT_EQ(GetCameraRenderingModule(), nullptr);
    EXPECT_EQ(GetIPhysics2D(), nullptr);
    EXPECT_EQ(GetPlayerStartupModule(), nullptr);
    EXPECT_EQ(GetPlayerLoopModule(), nullptr);
}
