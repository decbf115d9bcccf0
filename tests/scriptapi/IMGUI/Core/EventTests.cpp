/*
 * Checks how a short key text becomes a KeyDown event and how such events compare, hash and get
 * used up. The tests build events through Key and read back type, modifiers, key code and
 * character. Where error logging matters, a LogCapture is opened before the parsing and Errors
 * reads it afterwards. The later tests change a parsed event through its setters to reach other
 * types and modifier bits.
 */
#include "GUIFrameFixture.h"

#include "scriptapi/Event.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

namespace
{
using OrvexEngine::Event;
using OrvexEngine::EventModifiers;
using OrvexEngine::EventType;
using OrvexEngine::KeyCode;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

brisol::Ref<Event> Key(const char* text)
{
    return Event::KeyboardEvent(brisol::NewStringFromUTF8(text));
}

// Reading the log also empties it, so each call reports what was logged since the last one;
// entries of other types are dropped on the way.
std::vector<std::string> Errors(LogCapture& log)
{
    std::vector<std::string> errors;
    for (const LogCapture::Entry& entry : log.Take())
        if (entry.type == kLogTypeError)
            errors.push_back(entry.message);
    return errors;
}

using EventTest = GUIFrameTest;

TEST_F(EventTest, KeyTextsGiveKeyDownEventsWithTheirModifiersKeysAndCharacters)
{
    struct Case
    {
        const char* text;
        int32_t modifiers;
        int32_t keyCode;
        char16_t character;
    };
    // Modifiers are bit sums: # is 1 and & is 4, so ^&%x gives 2 + 4 + 8 = 14. The function-key
    // bit is 64, which is why #up expects 1 + 64 = 65 although the text holds one mark.
    const Case cases[] = {
        {"#a", 1, 97, 0}, // a modifier clears the character
        {"a", 0, 97, u'a'},       {"^&%x", 14, 120, 0},
        {"RETURN", 0, 13, u'\n'}, // names are matched in lower case
        {"#up", 1 | 64, 273, 0},  // arrows are function keys
        {"&space", 4, 32, u' '},  {"keypad7", 0, 263, u'7'},
        {"backspace", 64, 8, 0},
    };
    for (const Case& c : cases)
    {
        brisol::Ref<Event> event = Key(c.text);
        EXPECT_EQ(event->get_type(), EventType::KeyDown) << c.text;
        EXPECT_EQ(static_cast<int32_t>(event->get_modifiers()), c.modifiers) << c.text;
        EXPECT_EQ(static_cast<int32_t>(event->get_keyCode()), c.keyCode) << c.text;
        EXPECT_EQ(event->get_character(), c.character) << c.text;
    }
}

TEST_F(EventTest, PrefixesAloneKeepTheirModifiersAndLogOneError)
{
    LogCapture log;
    brisol::Ref<Event> event = Key("#^&%");
    // The four marks together set the low four bits, 1 + 2 + 4 + 8 = 15, and these stay set even
    // though no key follows.
    EXPECT_EQ(static_cast<int32_t>(event->get_modifiers()), 15);
    EXPECT_EQ(event->get_keyCode(), KeyCode::None);
    EXPECT_THAT(Errors(log), ElementsAre(HasSubstr("key name")));

    brisol::Ref<Event> named = Key("#Escape");
    EXPECT_EQ(named->get_keyCode(), KeyCode::Escape) << "a key-code name, case ignored";
    EXPECT_TRUE(Errors(log).empty());
}

TEST_F(EventTest, KeyTextsOutsideTheNameTableParseAsKeyCodeMembers)
{
    LogCapture log;
    const std::pair<const char*, int32_t> cases[] = {
        {"numlock", 300},         {"#ShiftLeft", 304}, {"world12", 172}, {"stick3button5", 395},
        {"anystickbutton2", 332}, {"mouse4", 327},     {"PadStar", 268},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(static_cast<int32_t>(Key(text)->get_keyCode()), code) << text;
    EXPECT_TRUE(Errors(log).empty());
}

TEST_F(EventTest, TheStateBitChangesTheHashButNotEquality)
{
    brisol::Ref<Event> plain = Key("#a");
    brisol::Ref<Event> withState = Key("#a");
    // Bit 32 is added to the 1 that # already gave, so the two events differ in that bit alone;
    // equality skips it while the hash takes it in.
    withState->set_modifiers(static_cast<EventModifiers>(1 | 32));
    EXPECT_TRUE(plain->Equals(withState));
    EXPECT_NE(plain->GetHashCode(), withState->GetHashCode());
    EXPECT_FALSE(plain->Equals(Key("^a"))) << "other modifier bits count";
    EXPECT_FALSE(plain->Equals(Key("#b")));

    brisol::Ref<Event> mouse = Key("#a");
    mouse->set_type(EventType::MouseDown);
    EXPECT_FALSE(mouse->Equals(plain)) << "the types differ";
    brisol::Ref<Event> command = Key("");
    command->set_type(EventType::ValidateCommand);
    command->set_modifiers(static_cast<EventModifiers>(2));
    // The hash of this command event is 37 with the modifier bits or-ed in: 37 has the 2 bit
    // clear, so the result is 39.
    EXPECT_EQ(command->GetHashCode(), 37 | 2);
    EXPECT_FALSE(command->Equals(Key("")));
}

TEST_F(EventTest, ACommandlessEventHasAnEmptyNameAndUsingAnEventMarksItUsed)
{
    brisol::Ref<Event> event = Key("a");
    ASSERT_FALSE(event->get_commandName().IsNull());
    EXPECT_EQ(event->get_commandName()->GetLength(), 0);
    event->Use();
    EXPECT_EQ(event->get_type(), EventType::Used);
    EXPECT_EQ(event->get_rawType(), EventType::Used);
    EXPECT_THAT(brisol::StringToUTF8(event->ToString().Get()), HasSubstr("Used"));
    EXPECT_THAT(brisol::StringToUTF8(Key("#a")->ToString().Get()), HasSubstr("KeyDown"));
}
} // namespace
