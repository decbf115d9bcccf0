#include "game/data/LocalizationService.h"
#include "tests/game/screens/MenuScreensFixture.h"

#include <gtest/gtest.h>

#include <string>

// Which of the title's two logos a showing puts on: the name in the game's own
// letters for the default language (and while no language is loaded), the
// localised one for every other language. Until the service has loaded a
// language the default one stands in.
namespace
{
struct LogoCase
{
    const char* language;
    bool loaded; // the service has loaded the language's table and fonts
    bool localisedShown;
};

class TitleLogoLanguageTest : public MenuScreensTest, public ::testing::WithParamInterface<LogoCase>
{
protected:
    void SetUp() override
    {
        MenuScreensTest::SetUp();
        m_Localised = Make("LogoLocalised");
        m_Localised->get_transform()->set_parent(m_Title->get_transform());
        m_Localised->AddComponent<Toolkit::UITextLabel>();
        m_Title->logoLocalised = m_Localised;
        const Ref<OrvexEngine::GameObject> fallback = Make("Logo");
        fallback->get_transform()->set_parent(m_Title->get_transform());
        m_Default = fallback->AddComponent<Toolkit::UITextLabel>();
        m_Title->logoDefault = Ref<Toolkit::UIWidget>(m_Default.Get());
        const Ref<Game::LocalizationService> service = Game::LocalizationService::GetOrCreateInstance();
        service->language = Text(GetParam().language);
        service->isReady = GetParam().loaded;
    }

    Ref<OrvexEngine::GameObject> m_Localised;
    Ref<Toolkit::UITextLabel> m_Default;
};

TEST_P(TitleLogoLanguageTest, ShowingTheTitlePutsOnTheLogoOfTheCurrentLanguage)
{
    const bool localised = GetParam().localisedShown;
    // Showings in a row: the second finds the first's logo state and must not keep it.
    for (int showing = 0; showing < 2; ++showing)
    {
        m_Title->Show();
        Frame(0.02);
        EXPECT_EQ(m_Localised->get_activeSelf(), localised);
        EXPECT_EQ(m_Localised->GetComponent<Toolkit::UIWidget>()->get_enabled(), localised);
        EXPECT_TRUE(m_Default->get_gameObject()->get_activeSelf());
        EXPECT_EQ(m_Default->get_enabled(), !localised);
        m_Title->Hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TitleLogoLanguageTest,
                         ::testing::Values(LogoCase{"English", true, false}, LogoCase{"Japanese", true, true},
                                           LogoCase{"Russian", true, true}, LogoCase{"French", true, true},
                                           LogoCase{"Japanese", false, false}),
                         [](const ::testing::TestParamInfo<LogoCase>& info) {
                             return std::string(info.param.language) + (info.param.loaded ? "" : "NotLoaded");
                         });
} // namespace
