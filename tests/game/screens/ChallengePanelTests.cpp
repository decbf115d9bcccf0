/*
 * Steps the end-of-run challenge page through frames and checks what it displays, what it pays and
 * when. The base fixture puts the panel over a content service registered by class name, and the
 * tests feed it by appending challenges to that service's cache. A showing moves cards along x,
 * marks complete challenges in the player record and pays rewards still waiting there, so the
 * checks read the record and the card positions afterwards. Card binding, the icon tables and the
 * countdown are also exercised directly, without a showing. A derived fixture adds ticks, two
 * switched parts and recorded audio for the timing checks.
 */
#include "Runtime/Audio/AudioClassList.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/ServiceRegistry.h"
#include "game/hud/PowerUpPanel.h"
#include "game/screens/ChallengeIcons.h"
#include "game/screens/ChallengePanel.h"
#include "game/screens/PrizePickScreen.h"
#include "game/screens/ItemCard.h"
#include "game/screens/RunHud.h"
#include "game/services/GameAudio.h"
#include "game/services/ItemCatalog.h"
#include "scriptapi/AudioClip.h"
#include "tests/game/services/Frames/RecordedAudio.h"
#include "tests/game/data/RecordTestSupport.h"
#include "tests/game/screens/EndOfRunFixture.h"

#include "platform/brisol/ClassOf.h"
#include <gtest/gtest.h>
#include <iterator>

#include <ctime>
#include <limits>
#include <set>
#include <string>

namespace
{
using Game::ChallengeDefinition;
using Game::ChallengePanel;

// The challenge page with three cards over the content service's current
// challenges, and the run HUD's power-up panel whose item slot 0 holds item 2.
class ChallengePanelTest : public EndOfRunTest
{
protected:
    static constexpr int32_t kSlot0Item = 2;

    // The panel is created before the content service, and the challenges are added later still
    // through Challenge, so the panel has to read the cache when it is shown and not when it is
    // created.
    void AddParts() override
    {
        // Ids 0 to 2 cover the item kinds that the slots below refer to.
        ASSERT_TRUE(Game::ItemCatalog::LoadFromText(WrappedTable("[{\"id\": \"0\"}, {\"id\": \"1\"}, {\"id\": \"2\"}]")));
        const Ref<Game::RunHud> hud = AddPart<Game::RunHud>("Hud");
        const Ref<OrvexEngine::GameObject> panelObject = Make("PowerUps");
        panelObject->get_transform()->set_parent(hud->get_transform());
        const Ref<Game::PowerUpPanel> items = panelObject->AddComponent<Game::PowerUpPanel>();
        // Item 2 is in slot 0 and in none of the other four, so a reward of item 2 can only come
        // from reading the first slot.
        const int32_t kinds[] = {kSlot0Item, 1, 0, 1, 0};
        items->itemKinds = brisol::NewArray(brisol::ClassOf<int32_t>(), std::size(kinds));
        for (size_t slot = 0; slot < std::size(kinds); ++slot)
            items->itemKinds->At<int32_t>(slot) = kinds[slot];
        m_Panel = m_GameOver->challengePage->AddComponent<ChallengePanel>();
        // Cards and stamps are parallel lists of three, and the tests address both cards and ticks
        // by this same index.
        for (int index = 0; index < 3; ++index)
        {
            const Ref<OrvexEngine::GameObject> card = Page(("Card" + std::to_string(index)).c_str());
            card->AddComponent<Game::ItemCard>();
            m_Panel->cards->Add(card);
            m_Panel->stamps->Add(Page(("Stamp" + std::to_string(index)).c_str()));
        }
        const Ref<OrvexEngine::GameObject> content = Make("Content");
        m_Cache = content->AddComponent<Game::ChallengeCache>();
        m_Content = content->AddComponent<Game::ContentManager>();
        m_Content->DownloadCache = m_Cache;
        // The key is the class's full name. The fixture hands the panel no reference to the
        // service, so this registration is its way to the challenges.
        Game::ServiceRegistry::Register(Game::ContentManager::StaticClass()->GetFullName(), m_Content);
    }

    // A challenge whose one goal stands at progress of target.
    Ref<ChallengeDefinition> Challenge(int32_t id, int32_t progress, int32_t target, int32_t rewardKind = 0)
    {
        // An empty JSON reference is passed, so the fields the tests rely on are filled in by hand
        // below.
        const Ref<ChallengeDefinition> entry = brisol::New<ChallengeDefinition>(Ref<Game::JsonObject>());
        entry->ChallengeId = id;
        entry->Title = Text("challenge." + std::to_string(id));
        entry->RewardKind = static_cast<Game::ChallengeReward>(rewardKind);
        entry->RewardAmount = 3;
        const Ref<Game::ObjectiveDefinition> goal = brisol::New<Game::ObjectiveDefinition>();
        // Whatever its name suggests, targetId carries the amount to reach: count 5 with targetId
        // 5 is a finished goal, count 1 with targetId 5 is not.
        goal->count = progress;
        goal->targetId = target;
        entry->Goals->Add(goal);
        // Appends even when the id is already present, which is how the repeated-id test gets its
        // duplicate.
        m_Cache->MainChallenges->Add(entry);
        return entry;
    }

    // The page shown until the level page follows it.
    void Present()
    {
        m_GameOver->Show();
        m_GameOver->ShowChallengePage();
        // A failed assertion leaves just this helper, not the calling test, whose own checks still
        // run.
        ASSERT_TRUE(FramesUntil([&] { return m_GameOver->levelPage->get_activeSelf(); }, 1500));
    }

    // The local x tells a card's state: 10 once it has slid in, -790 while it is parked.
    float CardX(int index) { return m_Panel->cards->get_Item(index)->get_transform()->get_localPosition().x; }

    Ref<ChallengePanel> m_Panel;
    Ref<Game::ChallengeCache> m_Cache;
    Ref<Game::ContentManager> m_Content;
};

TEST_F(ChallengePanelTest, MissingChallengesStayParkedWithOneWarningEachAndARepeatedIdSlidesInOnce)
{
    // Card 0 takes id 7 and slides in. Card 1 gets the same id and stays parked without this
    // warning. Card 2 has no third entry in the cache, so it accounts for the single warning.
    Challenge(7, 1, 5);
    Challenge(7, 1, 5);
    Present();
    EXPECT_EQ(CardX(0), 10.0f);
    EXPECT_EQ(CardX(1), -790.0f);
    EXPECT_EQ(CardX(2), -790.0f);
    int missing = 0;
    for (const std::string& warning : MessagesOfType(kLogTypeWarning))
        missing += warning.find("No challenge at card") != std::string::npos ? 1 : 0;
    EXPECT_EQ(missing, 1);
}

TEST_F(ChallengePanelTest, ACompleteChallengeShownTwiceCountsOnceAndPaysItsItemRewardOnce)
{
    // Reward kind 3 pays the item in power-up slot 0, here item 2, and the amount is the 3 set by
    // Challenge. Paying at both showings would leave 6 in the record.
    const Ref<ChallengeDefinition> done = Challenge(9, 5, 5, 3);
    Challenge(10, 2, 5);
    // ClaimedRewards holds the ids whose reward is still to be collected, despite its name. Paying
    // takes the id out, and once it is gone a further showing or claim pays nothing.
    m_Record->ClaimedRewards->Add(9);
    for (int showing = 0; showing < 2; ++showing)
        Present();
    int times = 0;
    // Contains would not notice a duplicate, so the entries with id 9 are counted one by one.
    for (const int32_t id : *m_Record->CompletedObjectives)
        times += id == 9 ? 1 : 0;
    EXPECT_EQ(times, 1);
    EXPECT_FALSE(m_Record->CompletedObjectives->Contains(10));
    EXPECT_EQ(m_Record->GetConsumableCount(kSlot0Item), done->RewardAmount);
    EXPECT_FALSE(m_Record->ClaimedRewards->Contains(9));
}

TEST_F(ChallengePanelTest, AMenuClaimCreditsTheRecordAndOnlyOnce)
{
    const Ref<ChallengeDefinition> entry = Challenge(4, 5, 5, 0);
    const Ref<Game::ItemCard> card = m_Panel->cards->get_Item(0)->GetComponent<Game::ItemCard>();
    // The page is not shown in this test, so the whole credit comes from Claim and none from the
    // panel's own payment.
    card->Bind(entry, Text("menu"));
    m_Record->ClaimedRewards->Add(4);
    const int32_t coins = m_Record->Coins;
    // The first call adds 3 coins and takes id 4 out of the list; the second finds it gone and
    // adds nothing.
    card->Claim();
    card->Claim();
    EXPECT_EQ(m_Record->Coins, coins + entry->RewardAmount);
    EXPECT_FALSE(m_Record->ClaimedRewards->Contains(4));
}
} // namespace

namespace
{
TEST_F(ChallengePanelTest, AHugeRewardFillsTheBalanceWithoutWrappingIt)
{
    // Kind 0 pays coins and kind 1 pays gems, so both balances go through the limit.
    for (const int32_t kind : {0, 1})
    {
        const Ref<ChallengeDefinition> entry = Challenge(20 + kind, 5, 5, kind);
        // The largest int32. Added to a balance above zero it would wrap to a negative number, so
        // the sum has to stop at this value.
        entry->RewardAmount = 2147483647;
        // The id is not in ClaimedRewards and the reward is still paid, so the guard against
        // paying twice lies with the callers of GrantReward.
        ChallengePanel::GrantReward(entry);
        EXPECT_EQ(kind == 0 ? m_Record->Coins : m_Record->Gems, 2147483647) << kind;
    }
}
} // namespace

namespace
{
TEST_F(ChallengePanelTest, TheCountdownCountsOnTheUtcClockWhateverTheTimeZone)
{
    // Tokyo is nine hours ahead of UTC all year, so a countdown taken from the local clock would
    // be nine hours out.
    const ScopedEnvironmentVariable zone("TZ", "Asia/Tokyo");
    // The C library keeps the zone it last read; tzset makes it take up the changed variable.
    tzset();
    m_Panel->countdownLabel = Page("Countdown")->AddComponent<Toolkit::UITextLabel>();
    // 1 day, 2 hours, 3 minutes and 4.5 seconds, or 93784.5 seconds. The spare half second lets a
    // little real time pass before the label is written and still gives 04.
    const brisol::TimeSpan left = brisol::TimeSpan::FromSeconds(((1 * 24 + 2) * 60 + 3) * 60 + 4.5);
    const struct
    {
        brisol::TimeSpan span;
        const char* shown;
    } cases[] = {{left, "01:02:03:04"}, {brisol::TimeSpan::FromSeconds(-30), ChallengePanel::kExpiredText}};
    for (const auto& c : cases)
    {
        // In the second case the deadline lies 30 seconds in the past, which must give the expired
        // text and not a negative time.
        m_Panel->StartCountdown(brisol::DateTime::get_UtcNow().Add(c.span));
        EXPECT_EQ(m_Panel->countdownLabel->get_text()->ToUTF8(), c.shown);
    }
    // The variable has to go before tzset runs again, or the library would read Tokyo once more.
    unsetenv("TZ");
    tzset();
}
// A card bound to another challenge while its trailing bar still runs (the
// list rebuilt under it) shows the new challenge and is not animating.
TEST_F(ChallengePanelTest, ACardBoundAnewWhileItsTrailRunsShowsItsNewChallenge)
{
    const Ref<OrvexEngine::GameObject> cardObject = Page("TrailCard");
    Ref<Toolkit::UIFilledSprite> trail;
    // The variable trail is overwritten on each pass and ends as the bar at kTrailPath, which the
    // last checks read.
    for (const char* name : {Game::ItemCard::kProgressPath, Game::ItemCard::kTrailPath})
    {
        const Ref<OrvexEngine::GameObject> bar = Make(name);
        bar->get_transform()->set_parent(cardObject->get_transform());
        trail = bar->AddComponent<Toolkit::UIFilledSprite>();
    }
    const Ref<Game::ItemCard> card = cardObject->AddComponent<Game::ItemCard>();
    card->Bind(Challenge(11, 2, 10), Text("first"));
    // One frame of 0.1 seconds leaves the animation unfinished, and the assertion on get_Animating
    // confirms that before the card is bound again.
    card->AnimateProgress(8);
    Frame(0.1);
    ASSERT_TRUE(card->get_Animating());
    // Challenge 12 stands at 0 of 10, so the fill must be 0. Had the first animation survived, the
    // 60 frames below, 1.2 seconds in all, would let it move the bar again.
    card->Bind(Challenge(12, 0, 10), Text("second"));
    for (int frame = 0; frame < 60; ++frame)
        Frame(0.02);
    EXPECT_FLOAT_EQ(trail->get_fillAmount(), 0.0f);
    EXPECT_FALSE(card->get_Animating());
}
} // namespace

namespace
{
namespace Icons = Game::ChallengeIcons;

TEST(ChallengeIconsTest, KindsShareOnlyWhereTheTablesSayAndAKindOutsideGivesTheEmptyName)
{
    // A set keeps equal names once, so its size of 8 is the number of distinct icons, with kinds 4
    // and 6 falling together.
    std::set<std::string> objectiveNames;
    for (int32_t kind = 0; kind < Icons::kObjectiveKinds; ++kind)
    {
        EXPECT_STRNE(Icons::ObjectiveIconName(kind), "") << kind;
        objectiveNames.insert(Icons::ObjectiveIconName(kind));
    }
    EXPECT_EQ(objectiveNames.size(), 8u);
    EXPECT_STREQ(Icons::ObjectiveIconName(4), Icons::ObjectiveIconName(6));
    EXPECT_STREQ(Icons::RewardIconNameForCard(0), Game::PrizePickScreen::kCoinSprite);
    // For kinds 0 to 2 the two name tables must differ, and from 3 on they must agree. The
    // std::string makes that a comparison of text and not of pointers.
    for (int32_t kind = 0; kind < Icons::kRewardKinds; ++kind)
    {
        EXPECT_STRNE(Icons::RewardIconNameForCard(kind), "") << kind;
        // The currencies and the multiplier have large icons of their own.
        EXPECT_EQ(std::string(Icons::RewardIconName(kind)) == Icons::RewardIconNameForCard(kind), kind >= 3) << kind;
    }
    // One below the range, one past its end and both int32 extremes: the kind has to be tested
    // against the range before it indexes a table.
    for (const int32_t kind : {-1, Icons::kObjectiveKinds, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max()})
        EXPECT_STREQ(Icons::ObjectiveIconName(kind), "") << kind;
    for (const int32_t kind : {-1, Icons::kRewardKinds, std::numeric_limits<int32_t>::max()})
    {
        EXPECT_STREQ(Icons::RewardIconNameForCard(kind), "") << kind;
        EXPECT_STREQ(Icons::RewardIconName(kind), "") << kind;
    }
}

// A card's icons by its challenge's kinds, and its reward icon hidden
// only once the reward of a complete challenge has been collected.
TEST_F(ChallengePanelTest, ACardsIconsFollowItsKindsAndItsRewardIconHidesOnceCollected)
{
    const Ref<OrvexEngine::GameObject> cardObject = Page("IconCard");
    const auto sprite = [&](const char* name) {
        const Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(cardObject->get_transform());
        return child->AddComponent<Toolkit::UISprite>();
    };
    // The badge is given to no field, so the card has to find it by its path among its children;
    // the three icons below are assigned directly.
    const Ref<Toolkit::UISprite> badge = sprite(Game::ItemCard::kPanelRewardIconPath);
    const Ref<Game::ItemCard> card = cardObject->AddComponent<Game::ItemCard>();
    card->objectiveIcon = sprite("Objective");
    card->rewardIcon = sprite("Reward");
    card->completeIndicator = sprite("Done");
    const auto name = [](const Ref<Toolkit::UISprite>& icon) { return icon->get_spriteName()->ToUTF8(); };

    const Ref<ChallengeDefinition> entry = Challenge(20, 1, 5, 1);
    // Objective kind 6 shares its icon with kind 4, hence the 4 expected below.
    entry->Category = static_cast<Game::ChallengeCategory>(6);
    card->Bind(entry, Text(ChallengePanel::kChallengeKey));
    EXPECT_EQ(name(card->objectiveIcon), Icons::ObjectiveIconName(4));
    EXPECT_EQ(name(card->rewardIcon), Icons::RewardIconNameForCard(1));
    EXPECT_EQ(name(badge), Icons::RewardIconName(1));

    // One past the last category, and -1 for the reward. The card is the same one, so the names
    // from the first bind must be replaced by empty ones and not left standing.
    entry->Category = static_cast<Game::ChallengeCategory>(Icons::kObjectiveKinds);
    entry->RewardKind = static_cast<Game::ChallengeReward>(-1);
    card->Bind(entry, Text(ChallengePanel::kChallengeKey));
    EXPECT_EQ(name(card->objectiveIcon), "");
    EXPECT_EQ(name(card->rewardIcon), "");
    EXPECT_EQ(name(badge), "");

    // A reward not yet earned shows, and so does one earned and waiting; one earned and collected
    // is hidden.
    const struct
    {
        bool complete, claimable, rewardShown;
    } cases[] = {{false, false, true}, {true, true, true}, {true, false, false}};
    for (const auto& c : cases)
    {
        // Both lists are emptied so that no case inherits an id from the one before.
        m_Record->CompletedObjectives->Clear();
        m_Record->ClaimedRewards->Clear();
        // The goal itself still stands at 1 of 5, so the completion seen here comes from the
        // record and not from the goal's progress.
        if (c.complete)
            m_Record->CompletedObjectives->Add(20);
        if (c.claimable)
            m_Record->ClaimedRewards->Add(20);
        card->Bind(entry, Text("menu"));
        EXPECT_EQ(card->completeIndicator->get_enabled(), c.complete) << c.complete << c.claimable;
        EXPECT_EQ(card->rewardIcon->get_enabled(), c.rewardShown) << c.complete << c.claimable;
    }
}
} // namespace

namespace
{
// The page with its ticks, two parts that the presentation switches on and
// the game audio, whose recorded one-shots tell the slide sound.
class ChallengePresentationTest : public ChallengePanelTest
{
protected:
    void SetUp() override
    {
        RegisterAudioClasses();
        ChallengePanelTest::SetUp();
        // Installed before the audio object is created, so that the recorder is already in place
        // when that object starts.
        RecordedAudio::Install();
        m_Audio = Make("GameAudio")->AddComponent<Game::GameAudio>();
        Frame(0.02);
        m_SlideClip = brisol::New<OrvexEngine::AudioClip>();
        m_Audio->SetClip(ChallengePanel::kSlideSound, m_SlideClip);
        // The recording is reached through a static accessor and not owned by the fixture.
        // Dropping what the set-up played lets the counts start from zero.
        RecordedAudio::OneShots().clear();
    }
    void TearDown() override
    {
        RecordedAudio::OneShots().clear();
        ChallengePanelTest::TearDown();
    }
    void AddParts() override
    {
        // This call creates m_Panel, so it has to come before the ticks and parts are attached to
        // it.
        ChallengePanelTest::AddParts();
        for (int index = 0; index < 3; ++index)
        {
            const Ref<Toolkit::UISprite> tick =
                Page(("Tick" + std::to_string(index)).c_str())->AddComponent<Toolkit::UISprite>();
            m_Panel->ticks->Add(tick);
        }
        // Looping over the addresses of the fields lets the body assign the panel's own
        // references. The sprites start disabled, so finding them enabled later shows that the
        // presentation switched them on.
        for (Ref<OrvexEngine::Behaviour>* part : {&m_Panel->presentBehaviour1, &m_Panel->presentBehaviour2})
        {
            const Ref<Toolkit::UISprite> sprite = Page("Glow")->AddComponent<Toolkit::UISprite>();
            sprite->set_enabled(false);
            *part = sprite;
        }
    }

    int SlideSounds()
    {
        int count = 0;
        // Matches by clip identity, so other one-shots in the recording are left out.
        for (const RecordedAudio::OneShot& shot : RecordedAudio::OneShots())
            count += shot.clip == m_SlideClip.Get();
        return count;
    }

    Ref<Game::GameAudio> m_Audio;
    Ref<OrvexEngine::AudioClip> m_SlideClip;
};

TEST_F(ChallengePresentationTest, TheSlideSoundComesATenthOfASecondIntoTheSlideInAndThePartsComeAlive)
{
    Challenge(7, 1, 5);
    m_GameOver->Show();
    m_GameOver->ShowChallengePage();
    // Both parts must be on before any frame has run after ShowChallengePage.
    EXPECT_TRUE(m_Panel->presentBehaviour1->get_enabled());
    EXPECT_TRUE(m_Panel->presentBehaviour2->get_enabled());
    // 0.05 seconds is short of the 0.1 second mark and 0.05 + 0.06 = 0.11 is past it, so the sound
    // has to fall in the second frame.
    Frame(0.05);
    EXPECT_EQ(SlideSounds(), 0);
    Frame(0.06);
    EXPECT_EQ(SlideSounds(), 1);
    ASSERT_TRUE(FramesUntil([&] { return m_GameOver->levelPage->get_activeSelf(); }, 1500));
    EXPECT_EQ(SlideSounds(), 1) << "once per presentation";
}

// A tick shows on a card whose challenge is complete; the others stay off,
// and a second showing starts every tick off again.
TEST_F(ChallengePresentationTest, TicksFollowTheRequirementsAndStartOffAtEveryShowing)
{
    Challenge(7, 5, 5);
    Challenge(8, 2, 5);
    Present();
    EXPECT_TRUE(m_Panel->ticks->get_Item(0)->get_enabled());
    EXPECT_EQ(m_Panel->ticks->get_Item(0)->get_spriteName()->ToUTF8(), ChallengePanel::kTickSprite);
    EXPECT_FALSE(m_Panel->ticks->get_Item(1)->get_enabled());
    EXPECT_FALSE(m_Panel->ticks->get_Item(2)->get_enabled()) << "no challenge";
    // No frame is stepped after this call: tick 0, still on from the first showing, must be off by
    // the time Show returns.
    m_Panel->Show();
    for (int index = 0; index < 3; ++index)
        EXPECT_FALSE(m_Panel->ticks->get_Item(index)->get_enabled()) << index;
}

TEST_F(ChallengePresentationTest, ACardSlidesOutAndResetsToTheFirstStampsPlaceAtFullSize)
{
    const Ref<OrvexEngine::GameObject> card = m_Panel->cards->get_Item(1);
    // The y of 40 shows that the slide changes x alone: the target is x 800 with the y the card
    // already had.
    card->get_transform()->set_localPosition(OrvexEngine::Vector3{10.0f, 40.0f, 0.0f});
    const Ref<Toolkit::TweenPosition> out = m_Panel->SlideOut(card);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->to.x, 800.0f);
    EXPECT_EQ(out->to.y, 40.0f);
    // The tween disables itself on arrival, which serves as the signal that the slide is over.
    ASSERT_TRUE(FramesUntil([&] { return !out->get_enabled(); }, 100));
    EXPECT_EQ(card->get_transform()->get_localPosition().x, 800.0f);

    // The card now stands at x 800 and is scaled to 0, so ResetCard has to restore both the place,
    // taken from homePosition, and the size.
    m_Panel->homePosition = OrvexEngine::Vector3{3.0f, -2.0f, 0.0f};
    card->get_transform()->set_localScale(OrvexEngine::Vector3{0.0f, 0.0f, 0.0f});
    m_Panel->ResetCard(card);
    const OrvexEngine::Vector3 at = card->get_transform()->get_localPosition();
    const OrvexEngine::Vector3 size = card->get_transform()->get_localScale();
    EXPECT_EQ(at.x, 3.0f);
    EXPECT_EQ(at.y, -2.0f);
    EXPECT_EQ(size.x, 1.0f);
    EXPECT_EQ(size.y, 1.0f);
}

TEST_F(ChallengePresentationTest, AShakenObjectMovesAndComesBackToItsPlace)
{
    const Ref<OrvexEngine::GameObject> card = m_Panel->cards->get_Item(0);
    card->get_transform()->set_position(OrvexEngine::Vector3{1.0f, 1.0f, 0.0f});
    m_Panel->ShakeObject(card->get_transform());
    bool moved = false;
    // Movement is gathered over five frames, because the offset of a single frame might leave the
    // card where it was.
    for (int frame = 0; frame < 5; ++frame)
    {
        Frame(0.02);
        const OrvexEngine::Vector3 at = card->get_transform()->get_position();
        moved = moved || at.x != 1.0f || at.y != 1.0f;
        EXPECT_EQ(at.z, 0.0f) << "only across the screen";
    }
    EXPECT_TRUE(moved);
    // Twenty frames add 0.4 seconds for the shake to end. The comparison after them is exact, so
    // the starting position must be put back as it was and not merely approached.
    for (int frame = 0; frame < 20; ++frame)
        Frame(0.02);
    EXPECT_EQ(card->get_transform()->get_position().x, 1.0f);
    EXPECT_EQ(card->get_transform()->get_position().y, 1.0f);
}
} // namespace
