#include "tests/game/screens/HudFrameFixture.h"
#include "toolkit/UISprite.h"

#include <gtest/gtest.h>

namespace
{
// The HUD's auxiliary part lives only while a run goes on: the controller
// switches it on at a run's start and off on the way back to the menu.
class RunHudInRunPartTest : public HudFrameTest
{
};

TEST_F(RunHudInRunPartTest, TheAuxiliaryPartIsOnFromARunsStartUntilTheMenu)
{
    const Ref<Toolkit::UISprite> part =
        Child(hud->get_gameObject(), "Glow")->AddComponent<Toolkit::UISprite>();
    part->set_enabled(false);
    hud->auxBehaviour = part;
    controller->StartRun();
    EXPECT_TRUE(part->get_enabled());
    controller->ReturnToMenu();
    EXPECT_FALSE(part->get_enabled());

    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(part.Get()));
    controller->runStarted = false;
    controller->StartRun();
    controller->ReturnToMenu();
    EXPECT_EQ(controller->runState, 3) << "a part gone from the scene is passed over";
}
} // namespace
