/*
 * Checks the countdown from its text up to the list screen it refreshes. Entry writes a section as
 * JSON, CountdownSections::Store puts it under a number, and Setup makes the panel read that
 * section and either show the strip or give its room to the list. Each Frame then moves the clock
 * on by the given seconds and lets the pending ticks run, so expiries happen in simulated time.
 * SetUp points the brisol clock at the foundation one for this, and TearDown has to detach it
 * again. Expected texts are looked up in the loaded translations, not written out.
 */
#include "game/data/LocalizationService.h"
#include "game/objects/CountdownLabel.h"
#include "game/objects/CountdownPanel.h"
#include "game/objects/CountdownSections.h"
#include "game/objects/CountdownText.h"
#include "game/screens/ContentListScreen.h"
#include "game/screens/NewContentBanner.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Format.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UITextLabel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using Game::CountdownPanel;
using brisol::TimeSpan;

namespace CountdownProbes
{
// Sets its panel up once more at the first expiry, for a section of its
// own, as a list screen refreshed by the expiry does.
class Resetter : public brisol::Object
{
    BRISOL_CLASS(Resetter, brisol::Object)

public:
    void Again()
    {
        // Only the first call sets the panel up again. Later calls are just counted, so the test
        // can read the tick rate from them.
        if (++calls == 1)
        {
            // Section 1, so the section 0 that has just expired stays as it was.
            Game::CountdownSections::Store(1, nextSection);
            panel->Setup(clip, list, 1, strip);
        }
    }

    std::string nextSection;

    brisol::Ref<CountdownPanel> panel;
    brisol::Ref<Toolkit::UIPanel> clip;
    brisol::Ref<OrvexEngine::GameObject> list;
    brisol::Ref<OrvexEngine::GameObject> strip;
    int calls = 0;
};
} // namespace CountdownProbes

BRISOL_REGISTER_NAMED(CountdownProbes::Resetter, "Bilm", "CountdownProbes", "Resetter")
void CountdownProbes::Resetter::Bind(brisol::ClassBuilder<Resetter>& c)
{
    c.Method<&Resetter::Again>("Again");
}

namespace
{
// DateTime ticks at the start of 1970. Taking them off turns a DateTime into time since 1970,
// which the sections store in whole seconds.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

std::string Localised(const char* key)
{
    return Game::LocalizationService::GetOrCreate()->Get(brisol::NewStringFromUTF8(key))->ToUTF8();
}

class CountdownTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<CountdownProbes::Resetter>();
        ScreensFrameTest::SetUp();
        brisol::SetWallClockSource(&foundation::GetWallClockTime);
        ClearPreferences();
        Wake(false);
        panel = Make("Header")->AddComponent<CountdownPanel>();
        clip = Make("Clip")->AddComponent<Toolkit::UIPanel>();
        // The position and width differ from each other and from the results expected later, so a
        // test can tell that Setup changes the height and leaves the rest.
        clip->set_clipArea(OrvexEngine::Vector4{3.0f, 4.0f, 500.0f, 100.0f});
        list = Make("List");
        // The starting y of 50 is neither of the heights Setup chooses, 0 and -37, so a list that
        // was not moved is noticed.
        list->get_transform()->set_localPosition(OrvexEngine::Vector3{7.0f, 50.0f, 2.0f});
        strip = Make("Strip");
        title = Label(Game::CountdownPanel::kTitleChild);
        titleKey = title->get_gameObject()->AddComponent<Toolkit::UILocalize>();
        time = Label(Game::CountdownPanel::kTimeChild);
        caption = Label(Game::CountdownPanel::kCaptionChild);
        Frame(0.02);
    }
    void TearDown() override
    {
        brisol::SetWallClockSource(nullptr);
        ClearPreferences();
        ScreensFrameTest::TearDown();
    }

    static void ClearPreferences()
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    // Makes a label under the strip, where the panel finds it by name. It starts disabled, so a
    // label found enabled later was enabled by Setup.
    Ref<Toolkit::UITextLabel> Label(const char* name)
    {
        const Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(strip->get_transform());
        const Ref<Toolkit::UITextLabel> label = child->AddComponent<Toolkit::UITextLabel>();
        label->set_enabled(false);
        return label;
    }

    // Whole UTC seconds since 1970, `ahead` after the next whole second.
    static int64_t EndAfter(int64_t ahead)
    {
        const int64_t ticks = brisol::DateTime::get_UtcNow().get_Ticks() - kUnixEpochTicks;
        // Rounds up to a whole second. At 10.2 seconds with 5 ahead the sum gives 11 + 5 = 16, so
        // 5.8 seconds are left: never less than `ahead`, and less than one second more.
        return (ticks + TimeSpan::kTicksPerSecond - 1) / TimeSpan::kTicksPerSecond + ahead;
    }
    // The items go in as raw JSON, so a case can pass "7" where a list is expected. The title is
    // not escaped and must not contain quotes or backslashes.
    static std::string Entry(const char* title, int64_t end, int32_t count, const char* items)
    {
        return std::string(R"({"title":")") + title + R"(","end":)" + std::to_string(end) +
               R"(,"count":)" + std::to_string(count) + R"(,"items":)" + items + "}";
    }

    void Setup(int32_t section = 0) { panel->Setup(clip, list, section, strip); }
    float ListY() { return list->get_transform()->get_localPosition().y; }

    Ref<CountdownPanel> panel;
    Ref<Toolkit::UIPanel> clip;
    Ref<OrvexEngine::GameObject> list;
    Ref<OrvexEngine::GameObject> strip;
    Ref<Toolkit::UITextLabel> title;
    Ref<Toolkit::UILocalize> titleKey;
    Ref<Toolkit::UITextLabel> time;
    Ref<Toolkit::UITextLabel> caption;
};

TEST_F(CountdownTest, RemainingTimeIsFourNumbersBetweenSeparatorsOrTheExpiredText)
{
    const std::string s = Localised(Game::kCountdownSeparatorKey);
    const std::string expired = Localised(Game::kCountdownExpiredKey);
    // The fraction of a second is cut, not rounded: 59 seconds and all but one tick still read 59.
    // Days take as many digits as they need. A single tick left reads as four zeros, and the
    // expired text starts at exactly 0. INT64_MIN is included because it has no positive
    // counterpart to negate into.
    const struct
    {
        int64_t ticks;
        std::string text;
    } cases[] = {
        {TimeSpan::kTicksPerDay + 2 * TimeSpan::kTicksPerHour + 3 * TimeSpan::kTicksPerMinute +
             4 * TimeSpan::kTicksPerSecond,
         "01" + s + "02" + s + "03" + s + "04"},
        {123 * TimeSpan::kTicksPerDay + 23 * TimeSpan::kTicksPerHour + 59 * TimeSpan::kTicksPerMinute +
             59 * TimeSpan::kTicksPerSecond + TimeSpan::kTicksPerSecond - 1,
         "123" + s + "23" + s + "59" + s + "59"},
        {1, "00" + s + "00" + s + "00" + s + "00"},
        {INT64_MAX, "10675199" + s + "02" + s + "48" + s + "05"},
        {0, expired},
        {-TimeSpan::kTicksPerDay, expired},
        {INT64_MIN, expired},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::FormatRemaining(TimeSpan{c.ticks}), c.text) << c.ticks;
}

TEST_F(CountdownTest, ASectionWithoutATimedFirstEntryGivesTheListTheWholeHeight)
{
    const int64_t end = EndAfter(100);
    // Broken text, a value that is not a list, counts of zero or below, and items that are empty
    // or no list. In the last case the second entry would be valid, but only the first one
    // decides.
    const std::string cases[] = {
        "",
        "[]",
        "{",
        R"({"title":"x"})",
        "[" + Entry("t", end, 0, "[1]") + "]",
        "[" + Entry("t", end, -4, "[1]") + "]",
        "[" + Entry("t", end, 2, "[]") + "]",
        "[" + Entry("t", end, 2, "7") + "]",
        "[" + Entry("t", end, 0, "[1]") + "," + Entry("t", end, 2, "[1]") + "]",
    };
    for (const std::string& text : cases)
    {
        SCOPED_TRACE(text);
        // The case before left the strip hidden, so it is shown again for Setup to hide.
        strip->SetActive(true);
        Game::CountdownSections::Store(2, text);
        Setup(2);
        // The same values must come out in every round, though the list and clip start from the
        // last round's result: Setup places them absolutely and does not shift them.
        EXPECT_EQ(ListY(), 0.0f);
        EXPECT_EQ(list->get_transform()->get_localPosition().x, 7.0f);
        EXPECT_EQ(clip->get_clipArea().w, 681.0f);
        EXPECT_EQ(clip->get_clipArea().z, 500.0f);
        EXPECT_FALSE(strip->get_activeSelf());
    }
}

TEST_F(CountdownTest, ATimedEntryShowsItsStripWithTitleCaptionAndTimeLeft)
{
    // The count of 4 differs from the two items on purpose: the caption must show the count, not
    // the length of the list.
    Game::CountdownSections::Store(1, "[" + Entry("Weekend", EndAfter(3600), 4, "[1,2]") + "]");
    Setup(1);
    // The strip takes 681 - 607 = 74 from the clip's height, and the list moves down by half of
    // that, 37.
    EXPECT_EQ(ListY(), -37.0f);
    EXPECT_EQ(clip->get_clipArea().w, 607.0f);
    EXPECT_EQ(clip->get_clipArea().x, 3.0f);
    EXPECT_TRUE(strip->get_activeSelf());
    for (const Ref<Toolkit::UITextLabel>& label : {title, time, caption})
        EXPECT_TRUE(label->get_enabled());
    EXPECT_EQ(title->get_text()->ToUTF8(), "Weekend");
    EXPECT_EQ(caption->get_text()->ToUTF8(),
              brisol::FormatCompositeUTF8(Localised(CountdownPanel::kItemsKey).c_str(),
                                          std::array<brisol::Ref<brisol::Object>, 1>{brisol::Box(4)}.data(), 1));
    const std::string s = Localised(Game::kCountdownSeparatorKey);
    // Finding the text at position 0 means it starts with it. Only the days are checked, since the
    // seconds left depend on where in a second the test began.
    EXPECT_EQ(time->get_text()->ToUTF8().rfind("00" + s, 0), 0u) << time->get_text()->ToUTF8();

    Game::CountdownSections::Store(1, "[" + Entry("", EndAfter(3600), 1, "[9]") + "]");
    Setup(1);
    // This title comes from a translation key set on the UILocalize beside the label, not from the
    // entry's own text.
    EXPECT_EQ(titleKey->key->ToUTF8(), CountdownPanel::kTitleKey);
    EXPECT_EQ(caption->get_text()->ToUTF8(),
              brisol::FormatCompositeUTF8(Localised(CountdownPanel::kOneItemKey).c_str(),
                                          std::array<brisol::Ref<brisol::Object>, 1>{brisol::Box(1)}.data(), 1));
}

TEST_F(CountdownTest, AnEntryEndingIn5SecondsRefreshesTheShownListOnceAtTheFirstTickAfterItsEnd)
{
    const Ref<Game::ContentListScreen> screen = AddPart<Game::ContentListScreen>("ContentList");
    const Ref<OrvexEngine::GameObject> page = Make("Packs");
    page->get_transform()->set_parent(screen->get_transform());
    screen->pages->Add(page);
    const Ref<OrvexEngine::GameObject> banner = Make("Banner");
    banner->get_transform()->set_parent(screen->get_transform());
    banner->AddComponent<Game::NewContentBanner>();
    // The expiry reaches the list through the manager, so the screen has to be set there before
    // the count ends.
    m_Manager->contentListScreen = screen;
    Frame(0.02);

    const int64_t end = EndAfter(5);
    const brisol::DateTime endTime = brisol::DateTime::FromTicks(kUnixEpochTicks + end * TimeSpan::kTicksPerSecond);
    Game::CountdownSections::Store(0, "[" + Entry("t", end, 1, "[1]") + "]");
    Setup();
    int refreshes = 0;
    brisol::DateTime refreshedAt{};
    // 200 frames of 0.1 seconds make 20 seconds. The end comes after 5 to 6 of them, which leaves
    // well over ten later ticks that must not refresh again.
    for (int frame = 0; frame < 200; ++frame)
    {
        // A refresh hides the banner. Showing it before every frame turns each refresh into one
        // frame that ends with it hidden.
        banner->SetActive(true);
        Frame(0.1);
        if (!banner->get_activeSelf())
        {
            ++refreshes;
            refreshedAt = brisol::DateTime::get_UtcNow();
        }
    }
    EXPECT_EQ(refreshes, 1);
    EXPECT_GE(refreshedAt.get_Ticks(), endTime.get_Ticks());
    // The latest allowed moment is 1.1 seconds after the end: one tick interval and one frame.
    EXPECT_LT(refreshedAt.get_Ticks(), endTime.get_Ticks() + 11 * TimeSpan::kTicksPerSecond / 10);
    EXPECT_EQ(time->get_text()->ToUTF8(), Localised(Game::kCountdownExpiredKey));
}

TEST_F(CountdownTest, ASetUpAgainFromAnExpiryKeepsOneTickRunning)
{
    Game::CountdownSections::Store(0, "[" + Entry("t", EndAfter(1), 1, "[1]") + "]");
    Setup();
    const Ref<CountdownProbes::Resetter> resetter = brisol::New<CountdownProbes::Resetter>();
    resetter->panel = panel;
    resetter->clip = clip;
    resetter->list = list;
    resetter->strip = strip;
    // Both ends are counted from the start of the test, so the second section ends 3 to 4 seconds
    // in, whenever the first expiry comes.
    resetter->nextSection = "[" + Entry("t", EndAfter(3), 1, "[1]") + "]";
    // The handler runs inside the panel's own tick, so Setup is entered again while that tick is
    // still under way.
    panel->add_Expired(brisol::MakeDelegate<Game::CountdownExpiredHandler, &CountdownProbes::Resetter::Again>(resetter));
    // Six seconds, enough for both ends to pass and for at least one call after the second.
    for (int frame = 0; frame < 60; ++frame)
        Frame(0.1);
    // Past the second end every tick calls the handler once: two ticks
    // pending would call it twice a second.
    const int before = resetter->calls;
    for (int frame = 0; frame < 40; ++frame)
        Frame(0.1);
    EXPECT_GE(before, 2);
    // Four seconds give about four calls. The bounds allow one either way, while two pending ticks
    // would make about eight.
    EXPECT_GE(resetter->calls - before, 3);
    EXPECT_LE(resetter->calls - before, 5);
}

TEST_F(CountdownTest, TheLabelCountsDownOnTheUtcClockAndShowsTheExpiredTextWithoutAnEnd)
{
    const Ref<OrvexEngine::GameObject> holder = Make("Label");
    const Ref<Toolkit::UITextLabel> label = holder->AddComponent<Toolkit::UITextLabel>();
    const Ref<Game::CountdownLabel> countdown = holder->AddComponent<Game::CountdownLabel>();
    Frame(0.02);
    Frame(1.0);
    EXPECT_EQ(label->get_text()->ToUTF8(), Localised(Game::kCountdownExpiredKey));

    // The extra tick keeps the reading off a boundary. After one second, 2 seconds and a tick are
    // left, which reads 02; with exactly 3 seconds, a clock one tick further on would read 01.
    countdown->SetEndTime(brisol::DateTime::get_UtcNow().Add(TimeSpan{3 * TimeSpan::kTicksPerSecond + 1}));
    Frame(1.0);
    const std::string s = Localised(Game::kCountdownSeparatorKey);
    EXPECT_EQ(label->get_text()->ToUTF8(), "00" + s + "00" + s + "00" + s + "02");
    Frame(3.0);
    EXPECT_EQ(label->get_text()->ToUTF8(), Localised(Game::kCountdownExpiredKey));
}
} // namespace

namespace
{
TEST_F(CountdownTest, AHugeSectionAndAStripDestroyedMidCountLeaveTheTicksRunning)
{
    std::string text = "[" + Entry("first", EndAfter(2), 1, "[1]");
    // Entries after the first are already over and have no items. They must be stored and counted,
    // but they do not affect the strip.
    for (int i = 0; i < 100000; ++i)
        text += "," + Entry("more", EndAfter(-5), i, "[]");
    text += "]";
    Game::CountdownSections::Store(0, text);
    EXPECT_EQ(Game::CountdownSections::Stored(0)->get_Count(), 100001);
    Setup();
    EXPECT_EQ(ListY(), -37.0f);
    Frame(1.0);
    // The strip goes after one second, before the end at 2 to 3 seconds, so the frames below run
    // ticks both while counting and past the expiry without it.
    OrvexEngine::Object::DestroyImmediate(strip);
    for (int frame = 0; frame < 5; ++frame)
        Frame(1.0);
    EXPECT_TRUE(panel->IsInvoking(brisol::NewStringFromUTF8("Tick")));
    EXPECT_EQ(MessagesOfType(kLogTypeException), std::vector<std::string>());
}
} // namespace
