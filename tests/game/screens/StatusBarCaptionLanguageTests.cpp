/*
 * Runs one status bar check for five languages: it sets the language on the localisation service,
 * marks the service ready, shows the bar and reads where the caption was put. Only the height
 * varies between the cases.
 */
#include "game/data/LocalizationService.h"
#include "tests/game/screens/MenuScreensFixture.h"

#include <gtest/gtest.h>

// The status bar's extra caption sits at the height its language's longer
// words need, read from the scene's localisation service.
namespace
{
struct CaptionCase
{
    const char* language;
    float height;
};

class StatusBarCaptionLanguageTest : public MenuScreensTest, public ::testing::WithParamInterface<CaptionCase>
{
};

TEST_P(StatusBarCaptionLanguageTest, TheExtraCaptionTakesItsLanguagesHeight)
{
    const Ref<Game::LocalizationService> service = Game::LocalizationService::GetOrCreateInstance();
    service->language = Text(GetParam().language);
    service->isReady = true;
    const Ref<OrvexEngine::GameObject> extra = Make("Extra");
    const Ref<OrvexEngine::GameObject> caption = Make(Game::StatusBar::kExtraCaptionChild);
    caption->get_transform()->set_parent(extra->get_transform());
    // The caption is known to the bar by its child name under this object, so it is parented
    // before Show places it.
    m_Bar->extraObject = extra;

    m_Bar->Show();

    EXPECT_EQ(caption->get_transform()->get_localPosition(), OrvexEngine::Vector3(65.0f, GetParam().height, -15.0f));
}

// The language doubles as the test's name suffix, so a new case needs a distinct one made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, StatusBarCaptionLanguageTest,
                         ::testing::Values(CaptionCase{"Russian", 30.0f}, CaptionCase{"German", 25.0f},
                                           CaptionCase{"French", 20.0f}, CaptionCase{"Japanese", 12.0f},
                                           CaptionCase{"English", 12.0f}),
                         [](const ::testing::TestParamInfo<CaptionCase>& info) { return info.param.language; });
} // namespace
