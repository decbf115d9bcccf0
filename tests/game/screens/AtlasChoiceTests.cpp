/*
 * Drives the screen manager through changes of surface height and device tier and checks which
 * screen class, atlas tier and atlas family come out. The fixture adds a game controller whose
 * tier a test can set, so both inputs to the choice are under its control. Tests that call
 * ChooseAtlases set the height or tier first, since the choice is made from the values at that
 * moment.
 */
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "game/gameplay/RunController.h"
#include "scriptapi/Resources.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "toolkit/UIAtlas.h"

#include <gtest/gtest.h>

namespace
{
using Game::UIManager;

// The game controller of a chosen device tier.
class TierController : public Game::GameController
{
    BRISOL_CLASS(TierController, Game::GameController)

public:
    int32_t GetDeviceTier() override { return tier; }

    int32_t tier = 4;
};

BRISOL_REGISTER_NAMED(TierController, "Bilm", "ScreenTests", "TierController")
void TierController::Bind(brisol::ClassBuilder<TierController>&) {}

class AtlasChoiceTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<TierController>();
        ScreensFrameTest::SetUp();
        CreateScreenManager();
        m_Controller = Make("Game")->AddComponent<TierController>();
        Wake(false);
        m_Log.Take();
    }
    void TearDown() override
    {
        // Undone in the reverse of SetUp, so the screen manager goes before the base fixture does.
        ReleaseScreenManager();
        ScreensFrameTest::TearDown();
    }

    static void Height(int32_t height) { GetScreenManagerIPhone()->NotifySurfaceSizeChanged(640, height, 1); }

    // The manager's three name lists, one tier per entry.
    void Names(std::initializer_list<const char*> first, std::initializer_list<const char*> second,
               std::initializer_list<const char*> third)
    {
        for (const auto& [list, names] :
             {std::pair{m_Manager->atlasNames1, first}, std::pair{m_Manager->atlasNames2, second},
              std::pair{m_Manager->atlasNames3, third}})
        {
            for (const char* name : names)
                list->Add(Text(name));
        }
    }

    Ref<TierController> m_Controller;
};

TEST_F(AtlasChoiceTest, TheScreenHeightAndTheDeviceTierGiveTheScreenClass)
{
    struct Case
    {
        int32_t height;
        int32_t expected;
    };
    // The controller stays at its default tier of 4 here, so the height alone decides: 1136 and
    // 1334 share class 3, while 1024 is still class 2.
    for (const Case c : {Case{480, 0}, {768, 1}, {1024, 2}, {1136, 3}, {1334, 3}, {2048, 4}, {2208, 4}})
    {
        Height(c.height);
        EXPECT_EQ(UIManager::ScreenClass(), c.expected) << c.height;
    }
    // This height gave class 4 above, so a 0 shows that device tiers 1 and 2 override the height.
    Height(2048);
    for (const int32_t tier : {1, 2})
    {
        m_Controller->tier = tier;
        EXPECT_EQ(UIManager::ScreenClass(), 0) << tier;
    }
}

TEST_F(AtlasChoiceTest, TheTopDeviceTierTakesTheTopAtlasTierOrTwoAtLowQuality)
{
    m_Manager->referenceAtlas1 = Make("Reference")->AddComponent<Toolkit::UIAtlas>();
    m_Controller->tier = 7;
    Height(768);

    m_Manager->ChooseAtlases();
    EXPECT_EQ(m_Manager->atlasTier, 4);

    Game::GameController::SetQualityOverride(0);
    m_Manager->ChooseAtlases();
    EXPECT_EQ(m_Manager->atlasTier, 2);
    // The override is set through a static call, so a 0 left behind could carry over into later
    // tests.
    Game::GameController::SetQualityOverride(-1);
}

TEST_F(AtlasChoiceTest, AShortSecondListLeavesTheAtlasesAlone)
{
    m_Manager->referenceAtlas1 = Make("Reference")->AddComponent<Toolkit::UIAtlas>();
    Height(1024);
    // Height 1024 selects tier 2, but the second list ends at index 0. The tier is still stored,
    // while no replacement is set and no error is logged.
    Names({"a0", "a1", "a2"}, {"b0"}, {"c0", "c1", "c2"});

    m_Manager->ChooseAtlases();

    EXPECT_EQ(m_Manager->atlasTier, 2);
    EXPECT_TRUE(m_Manager->referenceAtlas1->get_replacement().IsNull());
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}

TEST_F(AtlasChoiceTest, TheFamilyFollowsTheChosenTiersFirstName)
{
    Names({"ui_sd", "ui_hd", "ui_xhd", "ui"}, {}, {});
    for (const auto& [tier, family] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 0}})
    {
        // Set directly, without ChooseAtlases; tier 1 reads "ui_hd" and gives 2, and a name with
        // no suffix gives 0.
        m_Manager->atlasTier = tier;
        EXPECT_EQ(m_Manager->AtlasFamily(), family) << tier;
    }
}
} // namespace
