/*
 * Plays the user against the alert and prompt calls and compares the recorded events: the pause,
 * the messages to UtilixManager and the resume. Alerts wait in a queue, and pressing a button of
 * the shown one sends its answer and brings up the next. The pause belongs to the queue as a
 * whole, so several alerts in a row give one "paused" and one "resumed". Presses and fills go
 * through Drive, which returns false when nothing on show can take them.
 */
#include "platform/foundation/AlertCenter.h"
#include "tests/platform/sdk/utility/UtilityFixture.h"

#include <gtest/gtest.h>

namespace
{
using Strings = std::vector<std::string>;

// Each alert pauses the player from the moment it is asked for until its
// button is pressed, and the pressed title goes to the manager.
TEST_F(UtilityTest, AnAlertPausesUntilPressedAndAnswersWithTheTitle)
{
    UtilixShowAlertWithButtons("Leave?", "Open the page", "Stay", "");
    UtilixShowAlertWithOneButton("Next", "", "OK");
    // The empty last title adds no button, so "Stay" is the only one.
    EXPECT_EQ(foundation::GetShownAlert()->buttons, Strings{"Stay"});
    EXPECT_FALSE(Drive("press", "OK")) << "the second alert waits behind the first";
    ASSERT_TRUE(Drive("press", "Stay"));
    ASSERT_TRUE(Drive("press", "OK"));
    // Both alerts are answered by now, so the same press finds nothing to act on.
    EXPECT_FALSE(Drive("press", "OK"));
    EXPECT_EQ(Events(), (Strings{"paused", "UtilixManager.alertViewClickedButton(Stay)",
                                 "UtilixManager.alertViewClickedButton(OK)", "resumed"}));
}

// The two texts are joined by "|||" however they look, an untouched field is
// empty, and Cancel answers without texts.
TEST_F(UtilityTest, PromptsAnswerTheirFieldsTextsOrTheirCancel)
{
    struct Case
    {
        const char* name;
        int fields;
        Strings fills; // index, text pairs flattened
        const char* button;
        // Null stands for the huge row, whose expected message is put together from the text at
        // the comparison.
        const char* expected;
    };
    const std::string huge(100000, 'y');
    // Fills name their field by index. The row that fills field 1 before field 0 shows that the
    // answer follows the order of the fields and not of the typing: a|||b.
    const Case cases[] = {
        {"one field", 1, {"0", "hello there"}, "OK", "UtilixManager.alertPromptEnteredText(hello there)"},
        {"one untouched field", 1, {}, "OK", "UtilixManager.alertPromptEnteredText()"},
        {"two fields", 2, {"1", "b", "0", "a"}, "OK", "UtilixManager.alertPromptEnteredText(a|||b)"},
        {"two untouched fields", 2, {}, "OK", "UtilixManager.alertPromptEnteredText(|||)"},
        {"cancelled", 2, {"0", "a"}, "Cancel", "UtilixManager.alertPromptCancelled()"},
        {"huge text", 1, {"0", huge}, "OK", nullptr},
    };
    for (const Case& c : cases)
    {
        // The fixture clears the events once per test, not per case, and the count of 3 below
        // holds for one case only.
        Events().clear();
        if (c.fields == 1)
            UtilixShowPromptWithOneField("Name", "Who?", "your name", true);
        else
            UtilixShowPromptWithTwoFields("Sign in", nullptr, "name", "password", false);
        // Testing fill + 1 stops the loop at once for an empty list and keeps the second index of
        // each pair in range.
        for (size_t fill = 0; fill + 1 < c.fills.size(); fill += 2)
            ASSERT_TRUE(Drive("fill", c.fills[fill] + " " + c.fills[fill + 1])) << c.name;
        ASSERT_TRUE(Drive("press", c.button)) << c.name;
        // This has to be an ASSERT, because the lines below index three events.
        ASSERT_EQ(Events().size(), 3u) << c.name;
        EXPECT_EQ(Events()[0], "paused");
        EXPECT_EQ(Events()[1],
                  c.expected != nullptr ? c.expected : "UtilixManager.alertPromptEnteredText(" + huge + ")")
            << c.name;
        EXPECT_EQ(Events()[2], "resumed");
    }
}

TEST_F(UtilityTest, FillsAreRefusedWithoutAFieldOrAReadableIndex)
{
    EXPECT_FALSE(Drive("fill", "0 nobody asks"));
    UtilixShowPromptWithOneField("Name", "", "", false);
    // With one field only index 0 exists. The other arguments fail while the index is read: a
    // minus sign, a letter, nothing at all, a leading space, and a number too large for 64 bits.
    for (const char* arguments :
         {"1 past the end", "-1 negative", "x text", "", " 0 lead", "99999999999999999999 big"})
        EXPECT_FALSE(Drive("fill", arguments)) << arguments;
    // An index with no text after it is accepted and sets the field to empty.
    EXPECT_TRUE(Drive("fill", "0"));
    EXPECT_EQ(foundation::GetShownAlert()->fields[0].text, "");
}

TEST_F(UtilityTest, TheSecondFieldHidesItsTextOnlyForALowerCasePasswordPlaceholder)
{
    // The placeholder must begin with the word in lower case: "password, at least 8 letters" hides
    // the text, while "your password" merely contains it and does not.
    const std::pair<const char*, bool> cases[] = {{"password", true},
                                                  {"password, at least 8 letters", true},
                                                  {"Password", false},
                                                  {"your password", false},
                                                  {"", false}};
    for (const auto& [placeholder, hides] : cases)
    {
        UtilixShowPromptWithTwoFields("", "", "name", placeholder, true);
        const foundation::AlertView* shown = foundation::GetShownAlert();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->fields.size(), 2u);
        EXPECT_FALSE(shown->fields[0].secure);
        EXPECT_EQ(shown->fields[1].secure, hides) << placeholder;
        // Without this the next round's prompt would wait behind this one, and GetShownAlert would
        // still return the old placeholder.
        ASSERT_TRUE(Drive("press", "Cancel"));
    }
}

// A test or the game taking alerts away unanswered must not leave the player
// paused for good.
TEST_F(UtilityTest, AlertsTakenAwayUnansweredEndTheirPause)
{
    UtilixShowAlertWithOneButton("A", "", "OK");
    UtilixShowPromptWithOneField("B", "", "", false);
    // The count takes in the prompt still waiting behind the alert, although only one of them is
    // on show.
    EXPECT_EQ(foundation::GetOpenModalCount(), 2);
    foundation::ResetAlerts();
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
    EXPECT_EQ(Events(), (Strings{"paused", "resumed"}));
}

// An answer that asks for the next alert finds the first one gone: the
// player stays paused across the hand-over instead of blinking.
TEST_F(UtilityTest, AnAlertAskedForFromAnAnswerKeepsThePlayerPaused)
{
    // Starts from a copy of the fixture's hooks so that replacing sendMessage leaves the recording
    // of pauses and resumes in place.
    foundation::EngineHooks hooks = foundation::GetEngineHooks();
    // The lambda captures nothing, so it can reach this flag only because it is static. The
    // initializer runs once per process, hence the assignment below for a repeated run.
    static bool showNext = true;
    showNext = true;
    hooks.sendMessage = [](const char* object, const char* method, const char* message)
    {
        Events().push_back(std::string(object) + "." + method + "(" + message + ")");
        if (showNext)
        {
            // Cleared before the new alert is asked for, so that the answer to "Again" doesn't
            // bring up a third.
            showNext = false;
            UtilixShowAlertWithOneButton("Again", "", "Fine");
        }
    };
    foundation::SetEngineHooks(hooks);
    UtilixShowAlertWithOneButton("First", "", "OK");
    ASSERT_TRUE(Drive("press", "OK"));
    ASSERT_NE(foundation::GetShownAlert(), nullptr);
    EXPECT_EQ(foundation::GetShownAlert()->title, "Again");
    ASSERT_TRUE(Drive("press", "Fine"));
    EXPECT_EQ(Events(), (Strings{"paused", "UtilixManager.alertViewClickedButton(OK)",
                                 "UtilixManager.alertViewClickedButton(Fine)", "resumed"}));
}
} // namespace
