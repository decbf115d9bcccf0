#include "game/common/ScreenNames.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/screens/ScreensFrameFixture.h"

#include <gtest/gtest.h>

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
} // namespace
