/*
 * Puts text inputs through selection, typing and the on-screen keyboard, and checks what text they
 * keep, what their label shows and what they submit. The fixture builds an input over a child
 * label and sends it the messages the event camera would send. It also replaces the shell's
 * keyboard callbacks with ones that read and write a recorded keyboard. Submits and keyboard state
 * sit in function-local statics shared by the tests, so SetUp has to empty them each time. On the
 * default platform text arrives as messages; the tests that choose platform 8 write into the
 * recorded keyboard and run a frame to have it read.
 */
#include "tests/toolkit/FontFrameFixture.h"

#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerState.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/Camera.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/support/TemporaryHome.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIInput.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace ToolkitInputs
{

// One log for both submit routes, built on first use. It outlives a test, so a test sees just its
// own entries because SetUp clears it.
std::vector<std::string>& Submits()
{
    static std::vector<std::string> submits;
    return submits;
}

// Hears the input's submit message.
class SubmitReceiver : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SubmitReceiver, OrvexEngine::MonoBehaviour)

public:
    // The prefixes "message " and "delegate " let a single list prove which route delivered the
    // text and in which order the two ran.
    void OnSubmit(brisol::Ref<brisol::String> text) { Submits().push_back("message " + text->ToUTF8()); }
    void Submitted(brisol::Ref<brisol::String> text) { Submits().push_back("delegate " + text->ToUTF8()); }
};

// The class is registered under a name that differs from its C++ one. Methods are found by the
// strings given in Bind, so "OnSubmit" has to stay spelled as the message is.
BRISOL_REGISTER_NAMED(SubmitReceiver, "Bilm", "Game", "ToolkitSubmitReceiver")
void SubmitReceiver::Bind(brisol::ClassBuilder<SubmitReceiver>& c)
{
    c.Method<&SubmitReceiver::OnSubmit>("OnSubmit");
    c.Method<&SubmitReceiver::Submitted>("Submitted");
}

// The shell's on-screen keyboard, as the keyboard bridge reaches it.
struct ShellKeyboard
{
    // One entry per open or hide. An open entry holds type, autocorrection, multiline and secure,
    // then the starting text.
    std::vector<std::string> calls;
    // Written from both sides: a test sets it as the user's typing, and the input writes back what
    // it kept.
    std::string text;
    bool done = false;
};
// The shell callbacks capture nothing, so they reach the keyboard's state through this static.
ShellKeyboard& Keyboard()
{
    static ShellKeyboard keyboard;
    return keyboard;
}

} // namespace ToolkitInputs

namespace
{

using brisol::Ref;
using OrvexEngine::Color;
using OrvexEngine::Vector3;
using ::testing::ElementsAre;
using Toolkit::InputValidation;
using Toolkit::Pivot;
using Toolkit::UICamera;
using Toolkit::UIInput;
using Toolkit::UIInputSaved;
using Toolkit::UIInputValidator;
using Toolkit::UITextLabel;
using ToolkitInputs::Keyboard;
using ToolkitInputs::SubmitReceiver;
using ToolkitInputs::Submits;

// A desktop player: keys and typed text, no on-screen keyboard.
constexpr int32_t kDesktopPlatform = 13;

// The home folder and its environment variable last for the whole suite. Platform, stored
// defaults, logs and shell callbacks are set up again for each test.
class TextInputs : public FontFrameFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The folder comes first because the variable takes its path.
        s_Home = new TemporaryFolder();
        s_HomeVariable = new ScopedEnvironmentVariable("ORVEX_HOME", s_Home->Path().c_str());
    }
    static void TearDownTestSuite()
    {
        // Released in reverse order, so the variable does not outlast the folder it points to.
        delete s_HomeVariable;
        delete s_Home;
    }
    void RegisterTestClasses() override { brisol::RegisterClasses<SubmitReceiver>(); }
    void SetUp() override
    {
        FontFrameFixture::SetUp();
        // Taken before SetPlatform changes the profile, so that TearDown can put the real one
        // back.
        m_SavedProfile = foundation::GetDeviceProfile();
        SetPlatform(kDesktopPlatform);
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        // Without this, a preference stored by one test could be restored by an input of the next.
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
        Submits().clear();
        // Assigning a fresh object resets the calls, the text and the done flag together,
        // including fields added later.
        Keyboard() = ToolkitInputs::ShellKeyboard();
        ShellCallbacks callbacks;
        callbacks.setKeyboardParams = [](int type, int autocorrection, bool multiline, bool secure, int,
                                         const char* text, const char*)
        {
            // The flags print as 0 or 1, and an empty starting text leaves a trailing space, as in
            // "open 0 1 0 0 ". The two unnamed parameters are not recorded.
            Keyboard().calls.push_back("open " + std::to_string(type) + " " + std::to_string(autocorrection) + " " +
                                       std::to_string(multiline) + " " + std::to_string(secure) + " " + text);
            // The keyboard starts with the text it was opened with, so a later read does not
            // return something left from before.
            Keyboard().text = text;
        };
        callbacks.hideKeyboardShell = [] { Keyboard().calls.push_back("hide"); };
        callbacks.setKeyboardTextShell = [](const char* text) { Keyboard().text = text; };
        // The pointer leads into the shared string and holds only until the text is next changed.
        callbacks.getKeyboardTextShell = [] { return Keyboard().text.c_str(); };
        callbacks.isKeyboardDoneShell = [] { return Keyboard().done; };
        SetShellCallbacks(callbacks);
    }
    void TearDown() override
    {
        // Default callbacks take the recording ones out before the base fixture shuts down.
        SetShellCallbacks(ShellCallbacks());
        // The player state outlives the test, so a keyboard request made on the phone platform
        // would otherwise reach the next test.
        GetPlayerState().keyboardRequested = false;
        foundation::SetDeviceProfile(m_SavedProfile);
        FontFrameFixture::TearDown();
    }

    // Changes the platform alone and leaves the rest of the current profile as it is. The phone
    // tests call it before they make their input.
    static void SetPlatform(int platform)
    {
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.platform = platform;
        foundation::SetDeviceProfile(profile);
    }

    // An input on a collider-less object whose child label reads "Name",
    // grey, pivot Left at x 5, 10 pixels per font unit.
    template <class Input = UIInput>
    Ref<Input> MakeInput(int32_t lineWidth = 0, int32_t maxLineCount = 1)
    {
        Ref<OrvexEngine::GameObject> field = AddChild("field");
        Ref<OrvexEngine::GameObject> text = brisol::New<OrvexEngine::GameObject>(S("text"));
        text->get_transform()->set_parent(field->get_transform());
        text->get_transform()->set_localScale(Vector3(10.0f, 10.0f, 1.0f));
        text->get_transform()->set_localPosition(Vector3(5.0f, 0.0f, 0.0f));
        label = text->AddComponent<UITextLabel>();
        label->set_font(font);
        label->set_pivot(Pivot::Left);
        label->set_text(S("Name"));
        // Grey differs from the white of a selected input, so a test can tell whether the default
        // colour came back.
        label->set_color(Color(0.5f, 0.5f, 0.5f, 1.0f));
        label->set_lineWidth(lineWidth);
        label->set_maxLineCount(maxLineCount);
        // The input is added last, so the label below it already has its text, colour, pivot and
        // width whenever the input first looks at it.
        return field->AddComponent<Input>();
    }
    // Selection as the event camera makes it: the selection, then OnSelect.
    void Select(const Ref<UIInput>& input, bool selected)
    {
        UICamera::set_selectedObject(selected ? input->get_gameObject() : nullptr);
        input->get_gameObject()->SendMessage(S("OnSelect"), brisol::Box(selected));
    }
    void Type(const Ref<UIInput>& input, const std::u16string& text)
    {
        // Sends to the input's object whether or not it is selected, so ignoring text while
        // deselected is left to the input. The whole string goes in one message, with "\b" and
        // "\n" as ordinary characters in it.
        input->get_gameObject()->SendMessage(S("OnInput"), S16(text));
    }
    // The event camera delivering the typed text, whose submit key is Return.
    void TypeThroughCamera(const Ref<UIInput>& input, const std::u16string& text)
    {
        Ref<UICamera> camera = AddChild("camera")->AddComponent<UICamera>();
        // The current camera is what makes Return a submit key, so it is set just for this one
        // message. Clearing it afterwards keeps later Type calls plain typing.
        UICamera::current = camera;
        Type(input, text);
        UICamera::current = nullptr;
    }
    // Gives the label's raw text with the caret. The password test reads the processed text
    // instead, because the mask appears there.
    std::string Shown() const { return Text(label->get_text()); }

    // Belongs to the latest MakeInput call; a second call in the same test replaces it, and Shown
    // then reads the new one.
    Ref<UITextLabel> label;

private:
    foundation::DeviceProfile m_SavedProfile;
    static TemporaryFolder* s_Home;
    static ScopedEnvironmentVariable* s_HomeVariable;
};

TemporaryFolder* TextInputs::s_Home = nullptr;
ScopedEnvironmentVariable* TextInputs::s_HomeVariable = nullptr;

// The caret does not count towards the limit: "abcd" at limit 3 is kept as "abc" and shown as
// "abc|". Two backspaces then leave "a".
TEST_F(TextInputs, TypedTextShowsWithACaretAndIsCutToTheLimit)
{
    Ref<UIInput> input = MakeInput();
    input->charLimit = 3;
    Select(input, true);
    EXPECT_EQ(Shown(), "|") << "the default text gives way to the caret";
    EXPECT_FALSE(label->get_encoding());
    Type(input, u"abcd");
    EXPECT_EQ(Text(input->get_text()), "abc");
    EXPECT_EQ(Shown(), "abc|");
    Type(input, u"\b\b");
    EXPECT_EQ(Text(input->get_text()), "a");

    Select(input, false);
    EXPECT_EQ(Shown(), "a");
    Type(input, u"x");
    EXPECT_EQ(Text(input->get_text()), "a") << "typing reaches only the selected input";
}

TEST_F(TextInputs, DeselectedWithoutTextTheLabelShowsItsDefaultAgain)
{
    Ref<UIInput> input = MakeInput();
    Select(input, true);
    EXPECT_EQ(label->get_color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    Select(input, false);
    EXPECT_EQ(Shown(), "Name");
    EXPECT_EQ(label->get_color(), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

// Characters are judged one after another against what is already kept. For Integer, "-12-3."
// keeps the leading minus but drops the second one and the dot, giving "-123". For Name, " a
// b''c" loses the leading space, the doubled space and the doubled apostrophe, and each word gets
// a capital: "A B'c".
TEST_F(TextInputs, ValidatorsLetThroughOnlyTheirKindOfCharacters)
{
    struct Case
    {
        InputValidation logic;
        const char16_t* typed;
        const char* kept;
    };
    for (const Case& c : {Case{InputValidation::Name, u"john o'neil", "John O'neil"},
                          Case{InputValidation::Name, u" a  b''c", "A B'c"},
                          Case{InputValidation::Integer, u"-12-3.", "-123"},
                          Case{InputValidation::Float, u"-1.2.3-", "-1.23"},
                          Case{InputValidation::Alphanumeric, u"a b!9", "ab9"},
                          Case{InputValidation::Username, u"AbC_1", "abc1"},
                          Case{InputValidation::None, u"A b!", "A b!"}})
    {
        Ref<UIInput> input = MakeInput();
        Ref<UIInputValidator> validator = input->get_gameObject()->AddComponent<UIInputValidator>();
        validator->logic = c.logic;
        // Called by hand, after the logic is set, because no frame runs here before the typing.
        validator->Start();
        Select(input, true);
        Type(input, c.typed);
        EXPECT_EQ(Text(input->get_text()), c.kept) << static_cast<int>(c.logic);
        // Ends this row's selection before the next row makes its own input.
        Select(input, false);
    }
}

// The Return in "ab\ncd" ends the typing at "ab". The delegate hears the text first and the
// message follows, which the order of the log proves.
TEST_F(TextInputs, ReturnSubmitsToTheDelegateAndTheReceiverThenDeselects)
{
    Ref<UIInput> input = MakeInput();
    Ref<SubmitReceiver> receiver = AddChild("receiver")->AddComponent<SubmitReceiver>();
    input->eventReceiver = receiver->get_gameObject();
    input->submitted = brisol::MakeDelegate<UIInput::SubmitHandler, &SubmitReceiver::Submitted>(receiver);
    Select(input, true);
    TypeThroughCamera(input, u"ab\ncd");
    EXPECT_THAT(Submits(), ElementsAre("delegate ab", "message ab"));
    EXPECT_EQ(Text(input->get_text()), "ab") << "what follows the Return is dropped";
    EXPECT_FALSE(input->get_selected());
    EXPECT_TRUE((*UIInput::current).IsNull());
}

TEST_F(TextInputs, AMultiLineInputTakesALineBreakWhenReturnDoesNotSubmit)
{
    // The second 0 is the line count, replacing the helper's default of one line.
    Ref<UIInput> input = MakeInput(0, 0);
    Select(input, true);
    Type(input, u"ab\ncd");
    EXPECT_EQ(Text(input->get_text()), "ab\ncd") << "no event camera: Return is no submit key";
    EXPECT_TRUE(Submits().empty());
}

TEST_F(TextInputs, AnOverflowingSingleLineKeepsItsEndInViewAtTheRightEdge)
{
    // A width of 30 has room for three characters here, caret included, so "abcd|" is shown as
    // "cd|". The pivot turns to Right and the label moves from x 5 to 5 + 30 = 35. Once "a|" fits
    // again, both return to their first values.
    Ref<UIInput> input = MakeInput(30);
    Select(input, true);
    Type(input, u"abcd");
    EXPECT_EQ(Shown(), "cd|");
    EXPECT_EQ(label->get_pivot(), Pivot::Right);
    EXPECT_FLOAT_EQ(label->get_transformCache()->get_localPosition().x, 35.0f);

    Type(input, u"\b\b\b");
    EXPECT_EQ(Shown(), "a|");
    EXPECT_EQ(label->get_pivot(), Pivot::Left);
    EXPECT_FLOAT_EQ(label->get_transformCache()->get_localPosition().x, 5.0f);
}

TEST_F(TextInputs, OnThePhoneTheOnScreenKeyboardTypesThroughTheValidator)
{
    SetPlatform(8);
    Ref<UIInput> input = MakeInput();
    Ref<UIInputValidator> validator = input->get_gameObject()->AddComponent<UIInputValidator>();
    validator->logic = InputValidation::Integer;
    validator->Start();
    Select(input, true);
    EXPECT_THAT(Keyboard().calls, ElementsAre("open 0 1 0 0 "));

    Type(input, u"55");
    EXPECT_EQ(Text(input->get_text()), "") << "typed text is the keyboard's on the phone";
    Keyboard().text = "12a3";
    // The frame reads the keyboard: "12a3" passes through the validator, which drops the letter,
    // and "123" is written back to the keyboard.
    Frame(0.05);
    EXPECT_EQ(Text(input->get_text()), "123");
    EXPECT_EQ(Keyboard().text, "123") << "the keyboard shows what was kept";
    EXPECT_EQ(Shown(), "123|");

    Keyboard().done = true;
    Frame(0.05);
    EXPECT_FALSE(input->get_selected()) << "done submits";
}

// Compared with the plain input's "open 0 1 0 0 ", autocorrection is off and secure is on.
TEST_F(TextInputs, APasswordOpensASecureKeyboardAndShowsOnlyItsMask)
{
    SetPlatform(8);
    Ref<UIInput> input = MakeInput();
    input->passwordInput = true;
    Select(input, true);
    EXPECT_THAT(Keyboard().calls, ElementsAre("open 0 0 0 1 "));
    Keyboard().text = "abc";
    Frame(0.05);
    EXPECT_EQ(Text(label->get_processedText()), "***|") << "while typing the caret is the last character";
    Select(input, false);
    EXPECT_EQ(Text(label->get_processedText()), "***");
    EXPECT_EQ(Keyboard().calls.back(), "hide");
}

// The first frame restores "Ann". Typing adds an "e", and disabling the input stands for its end,
// after which "Anne" must be stored.
TEST_F(TextInputs, ASavedInputRestoresItsTextAndStoresItWhenItEnds)
{
    OrvexEngine::PlayerPrefs::SetString(S("player"), S("Ann"));
    Ref<UIInputSaved> input = MakeInput<UIInputSaved>();
    input->preferenceKey = S("player");
    Frame(0.05);
    EXPECT_EQ(Text(input->get_text()), "Ann");
    EXPECT_EQ(Shown(), "Ann");

    Select(input, true);
    Type(input, u"e");
    Select(input, false);
    input->set_enabled(false);
    EXPECT_EQ(Text(OrvexEngine::PlayerPrefs::GetString(S("player"))), "Anne");
}

// The stored "4321" and the typed "1234" differ, so either a restore or a store would show up.
TEST_F(TextInputs, ASavedPasswordInputNeitherStoresNorRestores)
{
    OrvexEngine::PlayerPrefs::SetString(S("pin"), S("4321"));
    Ref<UIInputSaved> input = MakeInput<UIInputSaved>();
    input->preferenceKey = S("pin");
    input->passwordInput = true;
    Frame(0.05);
    EXPECT_EQ(Text(input->get_text()), "") << "a stored value is not taken as the password";

    Select(input, true);
    Type(input, u"1234");
    Select(input, false);
    input->set_enabled(false);
    EXPECT_EQ(Text(OrvexEngine::PlayerPrefs::GetString(S("pin"))), "4321");
}

TEST_F(TextInputs, WithoutALabelTheInputSwitchesItselfOff)
{
    // MakeInput would add a label, so the input is made directly on a bare object. OnSelect is
    // called straight on it, with no frame before.
    Ref<UIInput> input = AddChild("bare")->AddComponent<UIInput>();
    input->OnSelect(true);
    EXPECT_FALSE(input->get_enabled());
}

} // namespace
