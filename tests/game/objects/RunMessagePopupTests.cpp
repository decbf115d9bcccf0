/*
 * Plays run messages through a popup frame by frame and checks what its label shows, in what order
 * and for how long. Each test builds a popup with the fixture's helper, feeds it by Show, distance
 * or world event, then steps game time and collects the label texts. The popups share static
 * state: a registry by id and the one screen that get_IsShowing reports on. Several tests
 * therefore check that a popup gives both back when it ends, is switched off or is destroyed.
 */
#include "game/gameplay/Environment.h"
#include "game/objects/RunMessagePopup.h"
#include "scriptapi/Time.h"
#include "tests/game/objects/PickupFrameFixture.h"

#include <gmock/gmock.h>
#include <climits>
#include <limits>
#include <gtest/gtest.h>

namespace
{
using Game::RunMessagePopup;
using testing::ElementsAre;

class RunMessagePopupTest : public PickupFrameTest
{
protected:
    // Builds the hierarchy the popup works with: a child named kLabelChildName carrying the text
    // label, and a background transform. The label child has to exist before the closing frame, as
    // the popup's Label is read from then on. Id is set before that frame too, so the popup
    // registers under the right number.
    Ref<RunMessagePopup> NewPopup(int32_t id)
    {
        Ref<OrvexEngine::GameObject> holder = Make("Popup");
        Ref<OrvexEngine::GameObject> label = Under(holder, RunMessagePopup::kLabelChildName);
        label->AddComponent<Toolkit::UITextLabel>();
        Ref<RunMessagePopup> popup = holder->AddComponent<RunMessagePopup>();
        popup->Id = id;
        popup->Background = Under(holder, "Background")->get_transform();
        Frame(0.02);
        return popup;
    }

    std::string Shown(const Ref<RunMessagePopup>& popup)
    {
        const Ref<brisol::String> text = popup->Label->get_text();
        return text.IsNull() ? "" : text->ToUTF8();
    }

    // The texts the popup's label takes in turn over that many frames.
    std::vector<std::string> Texts(const Ref<RunMessagePopup>& popup, int frames)
    {
        // Empty texts are skipped and a text equal to the last one kept is dropped. A message on
        // screen for many frames counts once, and so does the same message shown again after a
        // blank gap.
        std::vector<std::string> texts;
        for (int frame = 0; frame < frames; ++frame)
        {
            Frame(0.05);
            const std::string text = Shown(popup);
            if (!text.empty() && (texts.empty() || texts.back() != text))
                texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(RunMessagePopupTest, ADistanceJumpIsCaughtUpOneMilestonePerCheckWithoutTwelveFifty)
{
    const Ref<RunMessagePopup> popup = NewPopup(0);
    m_Controller->set_Distance(1600.0f);
    std::vector<int32_t> milestones;
    std::vector<float> times;
    for (int frame = 0; frame < 60; ++frame)
    {
        Frame(0.1);
        // Records a milestone only in the frame where it changes. The starting value is 0, so the
        // first entry is the first real milestone.
        if (popup->LastMilestone != (milestones.empty() ? 0 : milestones.back()))
        {
            milestones.push_back(popup->LastMilestone);
            times.push_back(OrvexEngine::Time::get_time());
        }
    }
    // At 1600 the next milestone, 2000, is out of reach, and 1250 is left out between 1000 and
    // 1500. Sixty frames of 0.1 make six seconds, enough for five checks more than half a second
    // apart.
    EXPECT_THAT(milestones, ElementsAre(250, 500, 750, 1000, 1500));
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GT(times[i] - times[i - 1], 0.5f) << i;
}

TEST_F(RunMessagePopupTest, OfTwoLargeMessagesWaitingTheOlderGivesUp)
{
    const Ref<RunMessagePopup> popup = NewPopup(0);
    popup->Show(Text("first"), false);
    Frame(0.05);
    // "first" already holds the screen, so both large messages have to wait. Only one large
    // message can wait at a time: "newer" takes the place of "older", which is never shown.
    popup->Show(Text("older"), true);
    Frame(0.05);
    popup->Show(Text("newer"), true);
    // 150 frames of 0.05 are 7.5 seconds, long enough for both messages to run out and free the
    // screen. The popup puts the [FFFFFF] lead in front of the text itself.
    EXPECT_THAT(Texts(popup, 150), ElementsAre("[FFFFFF]first", "[FFFFFF]newer"));
    EXPECT_FALSE(RunMessagePopup::get_IsShowing());
}

TEST_F(RunMessagePopupTest, AnOverlayHidingTwiceNeedsTwoEndsAndMessagesWaitMeanwhile)
{
    const Ref<RunMessagePopup> popup = NewPopup(1);
    popup->Show(Text("holder"), false);
    Frame(0.05);
    popup->BeginHide();
    popup->BeginHide();
    popup->Show(Text("waiting"), false);
    // Hides are counted: two begins and one end leave one hide open, so the popup stays hidden.
    popup->EndHide();
    EXPECT_TRUE(popup->IsHidden);
    // Five seconds pass without "holder" giving way, so a hidden popup's message does not run out
    // and the waiting one stays queued.
    EXPECT_THAT(Texts(popup, 100), ElementsAre("[FFFFFF]holder"));
    popup->EndHide();
    EXPECT_FALSE(popup->IsHidden);
    EXPECT_THAT(Texts(popup, 100), ElementsAre("[FFFFFF]holder", "[FFFFFF]waiting"));
}

TEST_F(RunMessagePopupTest, TheBannerStretchesToTheLongestLine)
{
    const Ref<RunMessagePopup> popup = NewPopup(1);
    // The bar splits the message into lines. "a longer line" has 13 characters against 5 for
    // "short", so the banner's width is worked out from 13 at the label's scale of 40.
    popup->Show(Text("short|a longer line"), false);
    for (int frame = 0; frame < 3; ++frame)
        Frame(0.05);
    EXPECT_FLOAT_EQ(popup->Background->get_localScale().x, RunMessagePopup::BannerWidth(13, 40.0f));
    EXPECT_FLOAT_EQ(popup->Label->get_transform()->get_localScale().x, 40.0f);
}

// A destroyed run popup used to keep its piece-change subscription and its
// registry entry, so its replacement was refused and its message held the
// screen for good.
TEST_F(RunMessagePopupTest, ADestroyedPopupLetsGoOfItsEventsItsEntryAndTheScreen)
{
    const Ref<RunMessagePopup> first = NewPopup(0);
    EXPECT_EQ(RunMessagePopup::Find(0).Get(), first.Get());
    first->Show(Text("going"), false);
    Frame(0.05);
    ASSERT_TRUE(RunMessagePopup::get_IsShowing());
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(first->get_gameObject().Get()));
    EXPECT_FALSE(RunMessagePopup::get_IsShowing());
    // Reaches every handler still subscribed to the piece change, so a subscription left by the
    // destroyed popup would be called here.
    Game::RaisePieceChanged(nullptr, nullptr);
    const Ref<RunMessagePopup> second = NewPopup(0);
    EXPECT_EQ(RunMessagePopup::Find(0).Get(), second.Get());
    // An id belongs to the first living popup that claims it. The third popup asks for 0 while the
    // second holds it, and the registry keeps the second.
    const Ref<RunMessagePopup> third = NewPopup(0);
    EXPECT_EQ(RunMessagePopup::Find(0).Get(), second.Get());
    second->Show(Text("shown"), false);
    EXPECT_THAT(Texts(second, 5), ElementsAre("[FFFFFF]shown"));
}

// A popup switched off or destroyed in mid-message used to leave the run
// HUD hidden for good, and one switched off kept the screen from every later
// message.
TEST_F(RunMessagePopupTest, APopupGoingInMidMessageGivesBackTheHudAndTheScreen)
{
    for (bool destroy : {false, true})
    {
        const Ref<RunMessagePopup> popup = NewPopup(1);
        // Drops the calls of the earlier round, so that the exact lists below cover this round
        // alone.
        m_Hud->calls.clear();
        popup->Show(Text("going"), false);
        Frame(0.05);
        ASSERT_TRUE(RunMessagePopup::get_IsShowing()) << destroy;
        if (destroy)
            OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(popup->get_gameObject().Get()));
        else
            popup->get_gameObject()->SetActive(false);
        for (int frame = 0; frame < 60; ++frame)
            Frame(0.05);
        EXPECT_FALSE(RunMessagePopup::get_IsShowing()) << destroy;
        // One begin and one end over the three seconds of frames: going away ends the hide exactly
        // once, and no later frame repeats it.
        EXPECT_THAT(m_Hud->calls, ElementsAre("BeginHide", "EndHide")) << destroy;
        if (!destroy)
            popup->get_gameObject()->SetActive(true);
        // A popup switched off is used again once it is active, while a destroyed one needs a
        // successor with the same id. Either must be able to show a message and hide the HUD anew.
        const Ref<RunMessagePopup> next = destroy ? NewPopup(1) : popup;
        next->Show(Text("next"), false);
        EXPECT_THAT(Texts(next, 60), ElementsAre("[FFFFFF]next")) << destroy;
        EXPECT_THAT(m_Hud->calls, ElementsAre("BeginHide", "EndHide", "BeginHide", "EndHide")) << destroy;
    }
}

TEST_F(RunMessagePopupTest, WithMessagesOffNothingNewShows)
{
    const Ref<RunMessagePopup> popup = NewPopup(0);
    RunMessagePopup::set_MessagesEnabled(false);
    popup->Show(Text("muted"), false);
    EXPECT_TRUE(Texts(popup, 10).empty());
    EXPECT_FALSE(RunMessagePopup::get_IsShowing());
}
} // namespace

namespace
{
TEST_F(RunMessagePopupTest, DistancesOutOfAnyRangeAnnounceNothingOdd)
{
    const Ref<RunMessagePopup> popup = NewPopup(0);
    // Not a number fails every ordered comparison, and the negative values lie below the first
    // milestone, so none of the three may move LastMilestone from 0.
    for (float distance : {std::numeric_limits<float>::quiet_NaN(), -1.0e30f, -0.0f})
    {
        m_Controller->set_Distance(distance);
        popup->CheckMilestones();
        EXPECT_EQ(popup->LastMilestone, 0) << distance;
    }
    m_Controller->set_Distance(std::numeric_limits<float>::infinity());
    // An infinite distance lies beyond every milestone, so only the range of the integer can stop
    // the count. A further step of 250 from INT32_MAX - 100 would overflow, and the value has to
    // stay as it is.
    popup->LastMilestone = INT32_MAX - 100;
    popup->CheckMilestones();
    EXPECT_EQ(popup->LastMilestone, INT32_MAX - 100);
}
} // namespace

namespace
{
TEST_F(RunMessagePopupTest, WorldEventsOfKindsOneAndSixNameTheirEnvironment)
{
    const Ref<RunMessagePopup> popup = NewPopup(0);
    Ref<Game::EnvironmentManager> manager = Make("Environments")->AddComponent<Game::EnvironmentManager>();
    Game::EnvironmentManager::SetInstance(manager);
    Ref<Game::EnvironmentDefinition> snow = brisol::New<Game::EnvironmentDefinition>();
    snow->displayName = Text("Snow");
    manager->definitionsByIndex->Add(2, snow);
    popup->WorldEventText6 = "Next: ";
    // Only the last of these calls shows a text: kind 3 announces no environment, and index 9 has
    // no definition. Kind 6 with index 2 joins its lead to "Snow".
    popup->OnWorldEvent(3, 2);
    popup->OnWorldEvent(6, 9);
    popup->OnWorldEvent(6, 2);
    EXPECT_THAT(Texts(popup, 10), ElementsAre("[FFFFFF]Next: Snow"));
}

// The language tables hand their texts over trimmed: "Back in:" and the
// environment's name must not run together.
TEST_F(RunMessagePopupTest, ATrimmedLeadIsKeptApartFromTheEnvironmentsName)
{
    const Ref<RunMessagePopup> popup = NewPopup(0);
    Ref<Game::EnvironmentManager> manager = Make("Environments")->AddComponent<Game::EnvironmentManager>();
    Game::EnvironmentManager::SetInstance(manager);
    Ref<Game::EnvironmentDefinition> snow = brisol::New<Game::EnvironmentDefinition>();
    snow->displayName = Text("Snow");
    manager->definitionsByIndex->Add(2, snow);
    // This lead ends without a space, unlike "Next: " above. The popup puts one in only where it
    // is lacking, so both leads end up with a single space before the name.
    popup->WorldEventText1 = "Entering:";
    popup->OnWorldEvent(1, 2);
    EXPECT_THAT(Texts(popup, 10), ElementsAre("[FFFFFF]Entering: Snow"));
}
} // namespace
