/*
 * Drives five small screen parts through a scripted frame loop and checks what they leave behind:
 * an object toggle, a caption row, a text dialog, an expandable list and a field submitter. Each
 * test builds its objects by hand, calls the part directly or by message name, and runs frames of
 * a chosen length where something moves. One listener component, made anew in each set-up,
 * collects dialog events and list messages in the order they arrive. Dialog events belong to the
 * class and not to one dialog, so the listener is subscribed once per set-up, and clearing the
 * class statics silences it.
 */
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "game/common/UIPartNames.h"
#include "game/data/WebRequestQueue.h"
#include "game/screens/CaptionButtonRow.h"
#include "game/screens/ExpandableList.h"
#include "game/screens/FieldSubmitter.h"
#include "game/screens/ObjectSetToggle.h"
#include "game/screens/TextDialog.h"
#include "scriptapi/Collider.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
namespace Names = Game::UIPartNames;

// Hears the text dialog's events and the expandable list's messages, and
// can do to the dialog what a careless handler would.
class PartsSink : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PartsSink, OrvexEngine::MonoBehaviour)

public:
    void OnFirst()
    {
        // Looks at the dialog while the press is being told. "first while shown" therefore proves
        // that the event is raised before the dialog hides.
        events.push_back(dialog && dialog->get_gameObject()->get_activeSelf() ? "first while shown" : "first");
        // Showing again from inside the handler tests that the hide following the event does not
        // undo the new showing.
        if (reshow)
            dialog->ShowCentered(brisol::NewStringFromUTF8("again"), nullptr, nullptr);
        // Takes the dialog's object away before OnFirstButton has returned, so the rest of that
        // call runs against a destroyed object.
        if (destroy)
            OrvexEngine::Object::DestroyImmediate(brisol::Ref<OrvexEngine::Object>(dialog->get_gameObject().Get()));
    }
    void OnSecond() { events.push_back("second"); }
    // Counted apart from `events`, so that tests can compare the event list exactly however many
    // resize messages a move sends.
    void OnListResized() { ++resized; }
    void OnListSettled() { events.push_back("settled"); }
    // Bound to the submit reply name. The submitter test expects it never to be called, so an
    // entry here would show that an answer arrived.
    void OnSubmitted(brisol::Ref<brisol::Object>) { events.push_back("submitted"); }

    std::vector<std::string> events;
    int resized = 0;
    brisol::Ref<Game::TextDialog> dialog;
    bool reshow = false;
    bool destroy = false;
};

BRISOL_REGISTER_NAMED(PartsSink, "Bilm", "ScreenTests", "PartsSink")
void PartsSink::Bind(brisol::ClassBuilder<PartsSink>& c)
{
    c.Method<&PartsSink::OnFirst>("OnFirst");
    c.Method<&PartsSink::OnSecond>("OnSecond");
    // These three are bound under the shared name constants and not their own method names,
    // because the parts find them by message name.
    c.Method<&PartsSink::OnListResized>(Names::kListUpdateMessage);
    c.Method<&PartsSink::OnListSettled>(Names::kListFinishedMessage);
    c.Method<&PartsSink::OnSubmitted>(Names::kSubmitReplyMethod);
}

class UIPartsTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<PartsSink>();
        RegisterPhysicsClasses();
        ScreensFrameTest::SetUp();
        RegisterPhysicsInternalCalls();
        Wake(false);
        // The listener is made before the log is emptied, so nothing logged while preparing it
        // counts against a test.
        m_Sink = Make("Sink")->AddComponent<PartsSink>();
        m_Log.Take();
    }

    // Parents the new object before handing it back, so positions and scales set by the caller are
    // local to the parent.
    Ref<GameObject> Child(const Ref<GameObject>& parent, const char* name)
    {
        Ref<GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    template <typename T>
    Ref<T> ChildWith(const Ref<GameObject>& parent, const char* name)
    {
        return Child(parent, name)->AddComponent<T>();
    }

    // A label whose text was never set reads as an empty string, which keeps the comparisons free
    // of null checks.
    static std::string TextOf(const Ref<Toolkit::UITextLabel>& label)
    {
        return label->get_text() ? brisol::StringToUTF8(label->get_text().Get()) : std::string();
    }

    // Time advances by count times seconds: 20 frames of 0.05 make one second.
    void Frames(int count, double seconds)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }

    Ref<PartsSink> m_Sink;
};

// ---- object set toggle -------------------------------------------------

TEST_F(UIPartsTest, TheToggleWakesOnTheFirstObjectAndSwitchesWholeSubtrees)
{
    const Ref<GameObject> holder = Make("Toggle");
    // The component is added to an inactive object so that it wakes only at SetActive(true) below,
    // once its three references are filled in.
    holder->SetActive(false);
    const Ref<Game::ObjectSetToggle> toggle = holder->AddComponent<Game::ObjectSetToggle>();
    const Ref<GameObject> primary = Make("Primary");
    const Ref<GameObject> primaryChild = Child(primary, "PrimaryChild");
    const Ref<GameObject> secondA = Make("SecondA");
    const Ref<GameObject> secondAChild = Child(secondA, "SecondAChild");
    const Ref<GameObject> secondB = Make("SecondB");
    // Switched off on its own account. It can read active later only if the toggle sets each
    // object in the subtree, not just the root.
    primaryChild->SetActive(false);
    toggle->primaryObject = primary;
    toggle->secondaryObjectA = secondA;
    toggle->secondaryObjectB = secondB;

    holder->SetActive(true);
    // Waking also publishes the component as the shared instance.
    EXPECT_EQ(Game::ObjectSetToggle::Instance->Get(), toggle.Get());
    EXPECT_TRUE(primary->get_activeSelf());
    EXPECT_TRUE(primaryChild->get_activeSelf());
    EXPECT_FALSE(secondA->get_activeSelf());
    // The child's own flag is off as well; being hidden through its parent alone would leave this
    // true.
    EXPECT_FALSE(secondAChild->get_activeSelf());
    EXPECT_FALSE(secondB->get_activeSelf());

    // Sent by name, so the method must also be bound under "ShowSecondary".
    holder->SendMessage(Text("ShowSecondary"));
    EXPECT_FALSE(primary->get_activeSelf());
    EXPECT_FALSE(primaryChild->get_activeSelf());
    EXPECT_TRUE(secondA->get_activeSelf());
    EXPECT_TRUE(secondAChild->get_activeSelf());
    EXPECT_TRUE(secondB->get_activeSelf());

    // A prefab that leaves one object unset still switches the others.
    toggle->secondaryObjectB = nullptr;
    // With the third reference null the call must still reach the other two objects and log no
    // error.
    toggle->ShowPrimary();
    EXPECT_TRUE(primary->get_activeSelf());
    EXPECT_FALSE(secondA->get_activeSelf());
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}

// ---- caption button row ------------------------------------------------

class CaptionRowTest : public UIPartsTest
{
protected:
    void SetUp() override
    {
        UIPartsTest::SetUp();
        const Ref<GameObject> holder = Make("Row");
        // Each reference is filled by hand with a child of its own, and both captions start with
        // known texts so that an unwanted change shows.
        m_Row = holder->AddComponent<Game::CaptionButtonRow>();
        m_Row->mainLabel = ChildWith<Toolkit::UITextLabel>(holder, "Main");
        m_Row->leftLabel = ChildWith<Toolkit::UITextLabel>(holder, "LeftLabel");
        m_Row->leftIcon = ChildWith<Toolkit::UISprite>(holder, "LeftIcon");
        m_Row->rightLabel = ChildWith<Toolkit::UITextLabel>(holder, "RightLabel");
        m_Row->rightIcon = ChildWith<Toolkit::UISprite>(holder, "RightIcon");
        m_Row->firstButton = ChildWith<Toolkit::UIButtonMessage>(holder, "First");
        m_Row->secondButton = ChildWith<Toolkit::UIButtonMessage>(holder, "Second");
        m_Row->leftLabel->set_text(Text("left"));
        m_Row->rightLabel->set_text(Text("right"));
    }

    Ref<Game::CaptionButtonRow> m_Row;
};

TEST_F(CaptionRowTest, ACaptionChangesOnlyForItsIndexAndKeepsItsTextWhileHidden)
{
    // One call of SetCaption and the state expected of both sides afterwards, so that a change on
    // the wrong side fails too.
    struct Case
    {
        const char* name;
        int32_t which;
        bool show;
        std::string left;
        std::string right;
        bool leftEnabled;
        bool rightEnabled;
    };
    // Index 0 is the left caption and 1 the right; 2 and -1 match neither and change nothing. In
    // "right hidden" the label is switched off but keeps "right", as the new text is taken only
    // when the caption is shown.
    const Case cases[] = {
        {"left shown", 0, true, "new", "right", true, true},
        {"right hidden", 1, false, "left", "right", true, false},
        {"index 2", 2, true, "left", "right", true, true},
        {"index -1", -1, false, "left", "right", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Texts and enabled flags are put back for every case, as the hidden case would otherwise
        // leave the right label off for the ones after it.
        m_Row->leftLabel->set_text(Text("left"));
        m_Row->rightLabel->set_text(Text("right"));
        m_Row->leftLabel->set_enabled(true);
        m_Row->rightLabel->set_enabled(true);

        m_Row->SetCaption(Text("new"), c.show, c.which);

        EXPECT_EQ(TextOf(m_Row->leftLabel), c.left);
        EXPECT_EQ(TextOf(m_Row->rightLabel), c.right);
        EXPECT_EQ(m_Row->leftLabel->get_enabled(), c.leftEnabled);
        EXPECT_EQ(m_Row->rightLabel->get_enabled(), c.rightEnabled);
    }
}

TEST_F(CaptionRowTest, TheRowLaysOutFromTheRightEndAndWithoutTheRightIconFromZero)
{
    // The widths 8, 6 and 20 all differ, so each expected position shows which parts went into it.
    m_Row->rightIcon->get_transform()->set_localScale(Vector3(8.0f, 8.0f, 1.0f));
    m_Row->leftIcon->get_transform()->set_localScale(Vector3(6.0f, 6.0f, 1.0f));
    // Without a font a label's printed size is one unit: its scale is its width.
    m_Row->rightLabel->get_transform()->set_localScale(Vector3(20.0f, 20.0f, 1.0f));
    // The x of 99 is a marker that the layout must overwrite. The y and z values differ from label
    // to label, because labels keep theirs while icons are set to zero.
    m_Row->rightLabel->get_transform()->set_localPosition(Vector3(99.0f, 3.0f, 4.0f));
    m_Row->leftLabel->get_transform()->set_localPosition(Vector3(99.0f, 5.0f, 6.0f));
    m_Row->rightIcon->get_transform()->set_localPosition(Vector3(1.0f, 2.0f, 3.0f));

    m_Row->Layout();
    EXPECT_EQ(m_Row->rightIcon->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    // The caption starts where the right icon ends: 0 - 8 = -8.
    EXPECT_EQ(m_Row->rightLabel->get_transform()->get_localPosition(), Vector3(-8.0f, 3.0f, 4.0f));
    // 8 for the icon, 20 for the caption, a quarter icon's gap.
    EXPECT_EQ(m_Row->leftIcon->get_transform()->get_localPosition(), Vector3(-30.0f, 0.0f, 0.0f));
    // The left caption follows its icon of width 6: -30 - 6 = -36.
    EXPECT_EQ(m_Row->leftLabel->get_transform()->get_localPosition(), Vector3(-36.0f, 5.0f, 6.0f));
    // A second run gives the same result, so positions come from the widths and do not build up on
    // the earlier ones.
    m_Row->Layout();
    EXPECT_EQ(m_Row->leftLabel->get_transform()->get_localPosition(), Vector3(-36.0f, 5.0f, 6.0f));

    m_Row->rightIcon->set_enabled(false);
    // The marker goes back in, to show that a row without its right icon leaves the right caption
    // where it is.
    m_Row->rightLabel->get_transform()->set_localPosition(Vector3(99.0f, 3.0f, 4.0f));
    m_Row->Layout();
    EXPECT_EQ(m_Row->rightLabel->get_transform()->get_localPosition(), Vector3(99.0f, 3.0f, 4.0f));
    // With the right side out of the row, the left icon takes the end position 0 and its caption
    // sits at 0 - 6 = -6.
    EXPECT_EQ(m_Row->leftIcon->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_Row->leftLabel->get_transform()->get_localPosition(), Vector3(-6.0f, 5.0f, 6.0f));
}

TEST_F(CaptionRowTest, ButtonsTakeTheirTargetAndShowingAndARowWithoutThemIgnoresBoth)
{
    const Ref<GameObject> target = Make("Target");
    m_Row->SetFirstButtonMessage(target, Text("OnPlay"));
    m_Row->SetSecondButtonActive(false);
    // The field holds a more general component type, as the label assigned to secondButton further
    // down shows, so the button must be cast before its target can be read.
    const auto first = OrvexEngine::CastTo<Toolkit::UIButtonMessage>(brisol::Ref<brisol::Object>(m_Row->firstButton.Get()));
    EXPECT_EQ(first->target.Get(), target.Get());
    EXPECT_EQ(brisol::StringToUTF8(first->functionName.Get()), "OnPlay");
    EXPECT_FALSE(m_Row->secondButton->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(m_Row->firstButton->get_gameObject()->get_activeSelf());

    // Two ways of having no button: an empty reference, and a reference to a component of another
    // kind. The calls that follow must pass over both without an error.
    m_Row->firstButton = nullptr;
    m_Row->secondButton = m_Row->mainLabel;
    m_Row->SetFirstButtonMessage(target, Text("OnOther"));
    m_Row->SetSecondButtonMessage(target, Text("OnOther"));
    m_Row->SetFirstButtonActive(false);
    // `first` still refers to the button that was detached from the row, so this shows that the
    // later call did not reach it.
    EXPECT_EQ(brisol::StringToUTF8(first->functionName.Get()), "OnPlay");
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}
// ---- text dialog -------------------------------------------------------

class TextDialogTest : public UIPartsTest
{
protected:
    void SetUp() override
    {
        UIPartsTest::SetUp();
        // The dialog sits off the screen's centre, so centring shows.
        const Ref<GameObject> holder = Make("TextDialog");
        // The dialog is built while inactive, so it does not wake before its frame, backdrop and
        // labels are assigned.
        holder->SetActive(false);
        holder->get_transform()->set_position(Vector3(100.0f, 20.0f, 0.0f));
        m_Dialog = holder->AddComponent<Game::TextDialog>();
        const Ref<GameObject> frame = Child(holder, "Frame");
        // With the holder at (100, 20, 0), the frame's world position is (140, 32, 3) while its
        // local one stays (40, 12, 3). A mix-up of the two spaces therefore shows in the checks.
        frame->get_transform()->set_localPosition(Vector3(40.0f, 12.0f, 3.0f));
        m_Dialog->frame = frame->get_transform();
        m_Dialog->backdrop = Child(holder, "Backdrop")->get_transform();
        m_Title = ChildWith<Toolkit::UITextLabel>(frame, "Title");
        m_First = ChildWith<Toolkit::UITextLabel>(frame, "FirstLabel");
        m_Second = ChildWith<Toolkit::UITextLabel>(frame, "SecondLabel");
        m_Message = ChildWith<Toolkit::UITextLabel>(frame, "Message");
        m_Dialog->titleLabel = m_Title;
        m_Dialog->firstButtonLabel = m_First;
        m_Dialog->secondButtonLabel = m_Second;
        m_Dialog->messageLabel = m_Message;
        // A label reference whose child carries no label is passed over.
        m_Dialog->iconHolder = Child(frame, "IconHolder")->get_transform();
        // Switched on once so that the dialog wakes and takes down its rest position, then off
        // again so that each test starts with it hidden.
        holder->SetActive(true);
        holder->SetActive(false);
        m_Sink->dialog = m_Dialog;
        // The handlers go onto the class-wide events and not onto m_Dialog, so they stay
        // subscribed even if the dialog is destroyed.
        Game::TextDialog::add_FirstButtonPressed(
            brisol::MakeDelegate<Game::TextDialogHandler, &PartsSink::OnFirst>(m_Sink));
        Game::TextDialog::add_SecondButtonPressed(
            brisol::MakeDelegate<Game::TextDialogHandler, &PartsSink::OnSecond>(m_Sink));
    }

    // Centring is checked in world space, the rest position in local space; hence the two readers.
    Vector3 FramePosition() { return m_Dialog->frame->get_transform()->get_position(); }
    Vector3 FrameLocal() { return m_Dialog->frame->get_transform()->get_localPosition(); }
    bool Shown() { return m_Dialog->get_gameObject()->get_activeSelf(); }

    Ref<Game::TextDialog> m_Dialog;
    Ref<Toolkit::UITextLabel> m_Title, m_First, m_Second, m_Message;
};

TEST_F(TextDialogTest, CentredTheFrameIsAtWorldZeroAndShownPlainlyBackAtItsRestPosition)
{
    // Taken down during waking, before any showing has moved the frame.
    EXPECT_EQ(m_Dialog->restPosition, Vector3(40.0f, 12.0f, 3.0f));

    m_Dialog->ShowCentered(Text("Sure?"), Text("No"), Text("Yes"));
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(m_Dialog->backdrop->get_gameObject()->get_activeSelf());
    // Only x is centred: world x goes from 140 to 0, while y stays 20 + 12 = 32 and z stays 3.
    EXPECT_EQ(FramePosition(), Vector3(0.0f, 32.0f, 3.0f));
    // The arguments run message, second button, first button, so the last text lands on the first
    // button.
    EXPECT_EQ(TextOf(m_First), "Yes");
    EXPECT_EQ(TextOf(m_Second), "No");
    EXPECT_EQ(TextOf(m_Message), "Sure?");

    m_Dialog->Show(Text("Body"), Text("Later"), Text("Heading"), Text("Now"));
    // The plain variant must move the frame back, as the centred showing before it left the frame
    // at world x 0.
    EXPECT_EQ(FrameLocal(), Vector3(40.0f, 12.0f, 3.0f));
    EXPECT_EQ(TextOf(m_Title), "Heading");
    EXPECT_EQ(TextOf(m_First), "Now");
    EXPECT_EQ(TextOf(m_Second), "Later");
    EXPECT_EQ(TextOf(m_Message), "Body");
    // The fixture gives the dialog an icon holder but no icon, and a holder by itself does not
    // count as one.
    EXPECT_FALSE(m_Dialog->HasIcon());
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}

TEST_F(TextDialogTest, TheIconVariantCentresAndFillsOnlyWhatItHas)
{
    const Ref<GameObject> frame = m_Dialog->frame->get_gameObject();
    // Added after waking, so the dialog has to read these references when it is shown and cannot
    // rely on what it found earlier.
    m_Dialog->headingText = ChildWith<Toolkit::UITextLabel>(frame, "Heading");
    m_Dialog->icon = ChildWith<Toolkit::UISprite>(frame, "Icon");
    m_Dialog->iconHolder = m_Dialog->icon;

    m_Dialog->ShowWithIcon(Text("Gift"), Text("ignored without a body label"), Text("gift_icon"));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(FramePosition().x, 0.0f);
    EXPECT_EQ(TextOf(m_Dialog->headingText), "Gift");
    EXPECT_EQ(brisol::StringToUTF8(m_Dialog->icon->spriteName.Get()), "gift_icon");
    EXPECT_TRUE(m_Dialog->HasIcon());

    // Null arguments leave the earlier heading and sprite name in place; they do not clear them.
    m_Dialog->ShowWithIcon(nullptr, nullptr, nullptr);
    EXPECT_EQ(TextOf(m_Dialog->headingText), "Gift");
    EXPECT_EQ(brisol::StringToUTF8(m_Dialog->icon->spriteName.Get()), "gift_icon");
}

TEST_F(TextDialogTest, AButtonRaisesItsOwnEventWhileShownThenHidesTheDialog)
{
    m_Dialog->ShowCentered(Text("Sure?"), Text("No"), Text("Yes"));
    // Pressed by message name here and by direct call below, so both ways in are covered.
    m_Dialog->get_gameObject()->SendMessage(Text("OnFirstButton"));
    EXPECT_EQ(m_Sink->events, std::vector<std::string>({"first while shown"}));
    EXPECT_FALSE(Shown());

    m_Dialog->Show(Text("Body"), Text("Later"), Text("Heading"), Text("Now"));
    m_Dialog->OnSecondButton();
    // The second button adds only its own entry, so neither button raises the other's event.
    EXPECT_EQ(m_Sink->events, std::vector<std::string>({"first while shown", "second"}));
    EXPECT_FALSE(Shown());

    // With nobody listening the press still hides.
    brisol::ResetClassStatics();
    // The class statics have just been reset, which drops both subscriptions, and the press has
    // nobody to tell.
    m_Dialog->Show(Text("Body"), Text("Later"), Text("Heading"), Text("Now"));
    m_Dialog->OnFirstButton();
    EXPECT_FALSE(Shown());
}

// A handler that asks again through the dialog keeps its new showing; one
// that takes the dialog away leaves nothing to hide.
TEST_F(TextDialogTest, AHandlerThatShowsOrDestroysTheDialogIsNotUndone)
{
    m_Sink->reshow = true;
    m_Dialog->ShowCentered(Text("Sure?"), Text("No"), Text("Yes"));
    // The handler shows the dialog again while it is still up. The press must notice this and
    // leave out its usual hide, or the new question would vanish at once.
    m_Dialog->OnFirstButton();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TextOf(m_Message), "again");

    // The dialog is still up from the showing above, so the next press can go straight to the
    // destroying handler.
    m_Sink->reshow = false;
    m_Sink->destroy = true;
    m_Dialog->OnFirstButton();
    // One frame gives work left over from the destroyed dialog the chance to run and log before
    // the checks.
    Frame(0.02);
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
}

// ---- expandable list ---------------------------------------------------

class ExpandableListTest : public UIPartsTest
{
protected:
    void SetUp() override
    {
        UIPartsTest::SetUp();
        const Ref<GameObject> holder = Make("List");
        m_List = holder->AddComponent<Game::ExpandableList>();
        // The listener's object is the layout target, so it receives the list's resize and settled
        // messages.
        m_List->layoutTarget = m_Sink->get_gameObject();
        m_Indicator = Child(holder, Names::kListIndicator);
        // Three different scale values, so the flatten test can tell which axes are kept and which
        // are set.
        m_Indicator->get_transform()->set_localScale(Vector3(3.0f, 4.0f, 5.0f));
    }

    // A closed item as a prefab lays it out.
    Ref<GameObject> Item(const char* name)
    {
        const Ref<GameObject> item = Make(name);
        const Ref<OrvexEngine::BoxCollider> box = item->AddComponent<OrvexEngine::BoxCollider>();
        // The off-centre collider lets tests see its centre and size change separately: opening
        // takes the height from 150 to 275 and the centre's y from -5 to -70.
        box->set_center(Vector3(-25.0f, -5.0f, 0.0f));
        box->set_size(Vector3(650.0f, 150.0f, 0.0f));
        const Ref<GameObject> content = Child(item, "Content");
        content->get_transform()->set_localPosition(Vector3(0.0f, -35.0f, 0.0f));
        const Ref<GameObject> first = Child(content, "DetailRight");
        // The details wait far out on either side, at x 710 and -800, and each slides 500 units
        // inwards, to 210 and -300.
        first->get_transform()->set_localPosition(Vector3(710.0f, 35.0f, 0.0f));
        first->SetActive(false);
        const Ref<GameObject> second = Child(content, "DetailLeft");
        second->get_transform()->set_localPosition(Vector3(-800.0f, 98.0f, -2.0f));
        second->SetActive(false);
        // Opening takes the two content bars from 39 and 59 to 0, the divider from 0 to 6 and the
        // background from 130 to 260; closing takes all of them back.
        Child(content, "BarTop")->get_transform()->set_localScale(Vector3(2.0f, 39.0f, 1.0f));
        Child(content, "BarBottom")->get_transform()->set_localScale(Vector3(2.0f, 59.0f, 1.0f));
        Child(item, "Divider")->get_transform()->set_localScale(Vector3(2.0f, 0.0f, 1.0f));
        Child(item, "Background")->get_transform()->set_localScale(Vector3(700.0f, 130.0f, 1.0f));
        return item;
    }

    // The path starts at the item, so nested parts need their full path. The part must exist, as
    // the result of Find is used without a check.
    static Ref<GameObject> PartOf(const Ref<GameObject>& item, const char* path)
    {
        return item->get_transform()->Find(Text(path))->get_gameObject();
    }
    static Vector3 Local(const Ref<GameObject>& item, const char* path)
    {
        return PartOf(item, path)->get_transform()->get_localPosition();
    }
    static Vector3 Scale(const Ref<GameObject>& item, const char* path)
    {
        return PartOf(item, path)->get_transform()->get_localScale();
    }
    // Not the opposite of DetailsHidden: with only one detail active both are false, so a
    // half-done switch fails either check.
    static bool DetailsShown(const Ref<GameObject>& item)
    {
        return PartOf(item, Names::kListFirstDetail)->get_activeSelf() &&
               PartOf(item, Names::kListSecondDetail)->get_activeSelf();
    }
    static bool DetailsHidden(const Ref<GameObject>& item)
    {
        return !PartOf(item, Names::kListFirstDetail)->get_activeSelf() &&
               !PartOf(item, Names::kListSecondDetail)->get_activeSelf();
    }
    static Vector3 ColliderSize(const Ref<GameObject>& item)
    {
        return item->GetComponent<OrvexEngine::BoxCollider>()->get_size();
    }
    static Vector3 ColliderCentre(const Ref<GameObject>& item)
    {
        return item->GetComponent<OrvexEngine::BoxCollider>()->get_center();
    }

    // Opens the item and lets every move end.
    void Opened(const Ref<GameObject>& item)
    {
        // Goes past Toggle, so no open item has to be named; the following second of frames
        // outlasts every move.
        m_List->SetExpanded(item, true);
        Frames(20, 0.05);
    }

    Ref<Game::ExpandableList> m_List;
    Ref<GameObject> m_Indicator;
};

TEST_F(ExpandableListTest, DetailsComeInOnlyOnceTheContentHasDroppedAndArriveAShortSlideLater)
{
    const Ref<GameObject> item = Item("Item");
    EXPECT_EQ(m_List->Toggle(item, nullptr).Get(), item.Get());

    double elapsed = 0.0;
    // Small steps of 0.01 seconds measure when the details appear, and the one-second limit ends
    // the loop if they never do. Until then the collider must keep its closed size.
    while (DetailsHidden(item) && elapsed < 1.0)
    {
        EXPECT_EQ(ColliderSize(item), Vector3(650.0f, 150.0f, 0.0f));
        Frame(0.01);
        elapsed += 0.01;
    }
    // The drop lasts 0.3 seconds; the tolerance of 0.025 allows for about two frames of rounding.
    EXPECT_NEAR(elapsed, 0.3, 0.025);
    EXPECT_GT(m_Sink->resized, 0);
    // The drop has ended exactly, at -35 - 130 = -165, by the time the details are switched on.
    EXPECT_EQ(Local(item, "Content"), Vector3(0.0f, -165.0f, 0.0f));
    EXPECT_TRUE(DetailsShown(item));
    EXPECT_EQ(ColliderSize(item), Vector3(650.0f, 275.0f, 0.0f));
    EXPECT_EQ(ColliderCentre(item), Vector3(-25.0f, -70.0f, 0.0f));
    // The settled message has not been sent yet: the details are in, but their slide is still to
    // come.
    EXPECT_TRUE(m_Sink->events.empty());

    // The slide is timed from the moment the details appeared, so the 0.3 seconds of the drop are
    // not counted again.
    const double shown = elapsed;
    while (Local(item, Names::kListSecondDetail) != Vector3(-300.0f, 98.0f, -2.0f) && elapsed < 1.0)
    {
        Frame(0.01);
        elapsed += 0.01;
    }
    EXPECT_NEAR(elapsed - shown, 0.15, 0.025);
    // Both details arrive together: the first is checked at its end position in the frame in which
    // the second reached its own.
    EXPECT_EQ(Local(item, Names::kListFirstDetail), Vector3(210.0f, 35.0f, 0.0f));

    // A further 0.4 seconds let the remaining moves end; the settled message must then have come
    // exactly once.
    Frames(40, 0.01);
    EXPECT_EQ(m_Sink->events, std::vector<std::string>({"settled"}));
    EXPECT_EQ(Scale(item, Names::kListFirstBar), Vector3(2.0f, 0.0f, 1.0f));
    EXPECT_EQ(Scale(item, Names::kListSecondBar), Vector3(2.0f, 0.0f, 1.0f));
    EXPECT_EQ(Scale(item, Names::kListThirdBar), Vector3(2.0f, 6.0f, 1.0f));
    EXPECT_EQ(Scale(item, Names::kListBackground), Vector3(700.0f, 260.0f, 1.0f));
}

TEST_F(ExpandableListTest, TappingTheOpenItemClosesItAndHidesItsDetailsAtOnce)
{
    const Ref<GameObject> item = Item("Item");
    Opened(item);
    // Forgets the settled message of the opening, so that the one expected below can only come
    // from the close.
    m_Sink->events.clear();

    EXPECT_TRUE(m_List->Toggle(item, item).IsNull());
    // No frame has run since the tap. Details and collider are already back in their closed state,
    // while the content still stands at -165 and has its way up ahead of it.
    EXPECT_TRUE(DetailsHidden(item));
    EXPECT_EQ(Local(item, Names::kListFirstDetail), Vector3(710.0f, 35.0f, 0.0f));
    EXPECT_EQ(Local(item, Names::kListSecondDetail), Vector3(-800.0f, 98.0f, -2.0f));
    EXPECT_EQ(ColliderSize(item), Vector3(650.0f, 150.0f, 0.0f));
    EXPECT_EQ(ColliderCentre(item), Vector3(-25.0f, -5.0f, 0.0f));
    EXPECT_EQ(Local(item, "Content"), Vector3(0.0f, -165.0f, 0.0f));

    Frames(20, 0.05);
    EXPECT_EQ(Local(item, "Content"), Vector3(0.0f, -35.0f, 0.0f));
    EXPECT_EQ(Scale(item, Names::kListFirstBar), Vector3(2.0f, 39.0f, 1.0f));
    EXPECT_EQ(Scale(item, Names::kListSecondBar), Vector3(2.0f, 59.0f, 1.0f));
    EXPECT_EQ(Scale(item, Names::kListThirdBar), Vector3(2.0f, 0.0f, 1.0f));
    EXPECT_EQ(Scale(item, Names::kListBackground), Vector3(700.0f, 130.0f, 1.0f));
    EXPECT_EQ(m_Sink->events, std::vector<std::string>({"settled"}));
    EXPECT_TRUE(DetailsHidden(item));
}

TEST_F(ExpandableListTest, TappingAnotherItemClosesTheOpenOneAndOpensTheTappedInTheSameFrame)
{
    const Ref<GameObject> open = Item("Open");
    const Ref<GameObject> tapped = Item("Tapped");
    Opened(open);

    // The tapped item comes first and the open one second. The tapped one is returned, as the item
    // that is open from now on.
    EXPECT_EQ(m_List->Toggle(tapped, open).Get(), tapped.Get());
    EXPECT_TRUE(DetailsHidden(open));
    EXPECT_EQ(ColliderSize(open), Vector3(650.0f, 150.0f, 0.0f));
    // A tween component on both contents before any frame has run shows that the closing and the
    // opening start in the same call.
    EXPECT_TRUE(PartOf(open, "Content")->GetComponent<Tween::TweenLibrary>());
    EXPECT_TRUE(PartOf(tapped, "Content")->GetComponent<Tween::TweenLibrary>());
    Frames(2, 0.05);
    // After 0.1 seconds the two contents are moving in opposite directions, neither waiting for
    // the other.
    EXPECT_LT(Local(tapped, "Content").y, -35.0f);
    EXPECT_GT(Local(open, "Content").y, -165.0f);

    Frames(20, 0.05);
    EXPECT_TRUE(DetailsShown(tapped));
    EXPECT_TRUE(DetailsHidden(open));
    EXPECT_EQ(Local(open, "Content"), Vector3(0.0f, -35.0f, 0.0f));
}

// A close that comes while the content is still dropping must not let the
// opening's second half bring the details back on a closed item.
TEST_F(ExpandableListTest, AnItemClosedWhileItOpensStaysClosed)
{
    const Ref<GameObject> item = Item("Item");
    m_List->Toggle(item, nullptr);
    // Stops 0.1 seconds into the 0.3 second drop, before the details are due.
    Frames(2, 0.05);
    EXPECT_TRUE(m_List->Toggle(item, item).IsNull());

    // A full second runs past the moment at which the details would have come in, so a leftover of
    // the opening would show.
    Frames(20, 0.05);
    EXPECT_TRUE(DetailsHidden(item));
    EXPECT_EQ(Local(item, "Content"), Vector3(0.0f, -35.0f, 0.0f));
    EXPECT_EQ(ColliderSize(item), Vector3(650.0f, 150.0f, 0.0f));
}

TEST_F(ExpandableListTest, MissingItemsPartsAndTargetChangeNothingAndLogNothing)
{
    EXPECT_TRUE(m_List->Toggle(nullptr, nullptr).IsNull());
    const Ref<GameObject> bare = Make("Bare");
    // An object without any of the expected parts is still accepted and returned as the open item.
    EXPECT_EQ(m_List->Toggle(bare, nullptr).Get(), bare.Get());
    const Ref<GameObject> gone = Item("Gone");
    OrvexEngine::Object::DestroyImmediate(brisol::Ref<OrvexEngine::Object>(gone.Get()));
    const Ref<GameObject> item = Item("Item");
    m_List->layoutTarget = nullptr;
    // The item named as open has been destroyed; closing it must be passed over without keeping
    // the tapped one from opening.
    EXPECT_EQ(m_List->Toggle(item, gone).Get(), item.Get());
    Frames(20, 0.05);
    EXPECT_TRUE(DetailsShown(item));
    // Without a layout target the item still opens fully, but no message reaches the listener.
    EXPECT_TRUE(m_Sink->events.empty());
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
}

TEST_F(ExpandableListTest, TheIndicatorFlattensKeepingItsWidth)
{
    m_List->get_gameObject()->SendMessage(Text("FlattenIndicator"));
    Frames(3, 0.05);
    // Only the width of 3 is kept: the height goes from 4 to 0 and the depth from 5 to 1.
    EXPECT_EQ(m_Indicator->get_transform()->get_localScale(), Vector3(3.0f, 0.0f, 1.0f));
}

// ---- field submitter ---------------------------------------------------

TEST_F(UIPartsTest, ASubmissionIsPreparedButNothingIsSentOrAnswered)
{
    const Ref<Game::FieldSubmitter> submitter = Make("Submitter")->AddComponent<Game::FieldSubmitter>();
    // An assertion and not an expectation, as the next line reads the name through this reference.
    ASSERT_TRUE(*Game::FieldSubmitter::Logger);
    EXPECT_EQ((*Game::FieldSubmitter::Logger)->Name(), "Game.FieldSubmitter");

    submitter->Submit(m_Sink->get_gameObject(), Text("hello"));
    // A null target must be accepted as quietly as a real one.
    submitter->Submit(nullptr, Text(""));
    Frames(3, 0.05);
    // Frames have run since the two calls, so the empty queue shows that neither handed over a
    // request, at once or later.
    EXPECT_TRUE(Game::WebRequestQueue::Pending().empty());
    EXPECT_FALSE(Game::WebRequestQueue::IsBusy());
    EXPECT_TRUE(m_Sink->events.empty());
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}
} // namespace
