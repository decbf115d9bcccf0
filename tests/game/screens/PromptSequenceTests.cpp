#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/TextAsset.h"
#include "game/common/ScreenNames.h"
#include "game/data/LocalizationService.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/screens/ScreensFrameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Game::UIManager;

// Counts the prompt sequence's end messages.
class SequenceListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SequenceListener, OrvexEngine::MonoBehaviour)

public:
    void OnPromptSequenceFinished() { ++finished; }

    int finished = 0;
};

BRISOL_REGISTER_NAMED(SequenceListener, "Bilm", "ScreenTests", "SequenceListener")
void SequenceListener::Bind(brisol::ClassBuilder<SequenceListener>& c)
{
    c.Method<&SequenceListener::OnPromptSequenceFinished>("OnPromptSequenceFinished");
}

class PromptSequenceTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<SequenceListener>();
        ScreensFrameTest::SetUp();
        ClearPreferences();
    }
    void TearDown() override
    {
        ClearPreferences();
        ScreensFrameTest::TearDown();
    }

    static void ClearPreferences()
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    static int32_t StoredStarts()
    {
        return OrvexEngine::PlayerPrefs::GetInt(Text(Game::ScreenNames::kPromptStartCountKey), -7);
    }
};

TEST_F(PromptSequenceTest, TheFirstSequenceRunsAtCountZeroAndEndsAtOnce)
{
    Wake(false);

    EXPECT_EQ(StoredStarts(), 0);
    EXPECT_FALSE(UIManager::IsPromptSequenceRunning());
    EXPECT_TRUE(m_Manager->sequenceDone);
    EXPECT_FALSE(m_Manager->firstSequencePending);
}

TEST_F(PromptSequenceTest, TheEndTellsTheAskerOnceAndCountsTheStart)
{
    Wake(false);
    Ref<SequenceListener> listener = Make("Asker")->AddComponent<SequenceListener>();

    m_Manager->StartPromptSequence(true, false, true, listener->get_gameObject());
    m_Manager->StartPromptSequence(true, false, true, nullptr);

    EXPECT_EQ(listener->finished, 1);
    EXPECT_EQ(StoredStarts(), 2);
    EXPECT_TRUE(m_Manager->sequenceNotifyTarget.IsNull());
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}

struct LaunchLanguageCase
{
    std::vector<std::string> deviceLanguages;
    const char* language;
    const char* play;
};

// The scene's localisation service with an English and a French table, on a
// device whose preferred languages the case names; nothing has loaded a table.
class LaunchLanguageTest : public PromptSequenceTest, public ::testing::WithParamInterface<LaunchLanguageCase>
{
protected:
    void SetUp() override
    {
        PromptSequenceTest::SetUp();
        m_SavedProfile = foundation::GetDeviceProfile();
        foundation::DeviceProfile profile = m_SavedProfile;
        profile.languages = GetParam().deviceLanguages;
        foundation::SetDeviceProfile(profile);
        m_Service = Make("Localization")->AddComponent<Game::LocalizationService>();
        m_Service->startingLanguage = Text("English");
        m_Service->languages = brisol::NewArray(OrvexEngine::TextAsset::StaticClass(), 2);
        m_Service->languages->SetObject(0, Table("English", "menu.play = Play\n").Get());
        m_Service->languages->SetObject(1, Table("French", "menu.play = Jouer\n").Get());
    }
    void TearDown() override
    {
        foundation::SetDeviceProfile(m_SavedProfile);
        PromptSequenceTest::TearDown();
    }

    Ref<OrvexEngine::TextAsset> Table(const char* name, const char* text)
    {
        ::TextAsset* asset = FrameFixture::Make<::TextAsset>();
        asset->SetName(name);
        asset->SetScriptText(text);
        return Ref<OrvexEngine::TextAsset>::FromObject(ScriptingWrapperFor(asset).Get());
    }

    foundation::DeviceProfile m_SavedProfile;
    Ref<Game::LocalizationService> m_Service;
};

TEST_P(LaunchLanguageTest, TheFirstSequenceAppliesTheDeviceLanguagesTableAndStillEnds)
{
    Wake(false);

    EXPECT_EQ(brisol::StringToUTF8(m_Service->get_LoadedLanguage().Get()), GetParam().language);
    EXPECT_EQ(brisol::StringToUTF8(m_Service->Get(Text("menu.play")).Get()), GetParam().play);
    EXPECT_TRUE(m_Manager->sequenceDone);
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
}

// A project that lacks the re-localising objects' tag: applying the language
// raises. The first sequence must end all the same: while it runs no run can
// pause and the launch's save waits.
TEST_P(LaunchLanguageTest, ALanguageThatFailsToApplyStillEndsTheFirstSequence)
{
    SetManagerInTable(kTagManager, FrameFixture::Make<TagManager>());
    Wake(false);

    EXPECT_TRUE(m_Manager->sequenceDone);
    EXPECT_FALSE(Game::UIManager::IsPromptSequenceRunning());
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Devices, LaunchLanguageTest,
                         ::testing::Values(LaunchLanguageCase{{"en-GB"}, "English", "Play"},
                                           LaunchLanguageCase{{"fr-CA", "en"}, "French", "Jouer"},
                                           // No table: the default language's.
                                           LaunchLanguageCase{{"sv-SE"}, "English", "Play"}));
} // namespace
