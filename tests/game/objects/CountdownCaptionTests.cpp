// The countdown strip's caption under translations whose placeholder is
// broken: set up from a screen's start, a format error raised out of it
// would end the game.

#include "game/data/LocalizationService.h"
#include "game/objects/CountdownPanel.h"
#include "game/objects/CountdownSections.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/TimeSpan.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UITextLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Game::CountdownPanel;

// The least a CountdownPanel is set up with here: a clip panel, a list and a strip whose one child
// is the caption. There is no title or time label, so Setup has to manage without them.
class CountdownCaptionTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        ScreensFrameTest::SetUp();
        brisol::SetWallClockSource(&foundation::GetWallClockTime);
        ClearPreferences();
        Wake(false);
        panel = Make("Header")->AddComponent<CountdownPanel>();
        clip = Make("Clip")->AddComponent<Toolkit::UIPanel>();
        list = Make("List");
        strip = Make("Strip");
        // The panel is handed only the strip, so the child's name is what ties this label to the
        // caption.
        const Ref<OrvexEngine::GameObject> child = Make(CountdownPanel::kCaptionChild);
        child->get_transform()->set_parent(strip->get_transform());
        caption = child->AddComponent<Toolkit::UITextLabel>();
        Frame(0.02);
    }
    void TearDown() override
    {
        brisol::SetWallClockSource(nullptr);
        ClearPreferences();
        ScreensFrameTest::TearDown();
    }
    // Empties the shared preference store. It runs before and after each test, so nothing saved by
    // one test reaches the next.
    static void ClearPreferences()
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    Ref<CountdownPanel> panel;
    Ref<Toolkit::UIPanel> clip;
    Ref<OrvexEngine::GameObject> list;
    Ref<OrvexEngine::GameObject> strip;
    Ref<Toolkit::UITextLabel> caption;
};

TEST_F(CountdownCaptionTest, ABrokenPlaceholderInTheCaptionsTranslationShowsAsWrittenAndTheCountRuns)
{
    constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
    // The division drops the fraction of the current second, so an end of now + 60 leaves between
    // 59 and 60 seconds and the section is still running at each Setup.
    const int64_t now = (brisol::DateTime::get_UtcNow().get_Ticks() - kUnixEpochTicks) / brisol::TimeSpan::kTicksPerSecond;
    Game::CountdownSections::Store(
        0, R"([{"title":"t","end":)" + std::to_string(now + 60) + R"(,"count":2,"items":[1,2]}])");
    const Ref<Game::LocalizationService::Table> texts = Game::LocalizationService::GetOrCreate()->get_table();
    // Three ways to break a placeholder: an index past the single argument, a brace that is never
    // closed, and a closing brace before an opening one.
    for (const char* format : {"{1} items", "{0 items", "items }{"})
    {
        SCOPED_TRACE(format);
        // The stored count is 2, so the caption uses the text for several items; the one for a
        // single item would not be read.
        texts->set_Item(brisol::NewStringFromUTF8(CountdownPanel::kItemsKey), brisol::NewStringFromUTF8(format));
        EXPECT_NO_THROW(panel->Setup(clip, list, 0, strip));
        EXPECT_EQ(caption->get_text()->ToUTF8(), format);
        // A pending Tick shows that Setup went on past the caption and started the count.
        EXPECT_TRUE(panel->IsInvoking(brisol::NewStringFromUTF8("Tick")));
    }
}
} // namespace
