// The text dialog and the expandable list against careless callers: dialog
// handlers that take themselves off or put others on while the press is
// told, and list items tapped twice in one frame or destroyed, with the
// list itself, while they open.
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "game/common/UIPartNames.h"
#include "game/screens/ExpandableList.h"
#include "game/screens/TextDialog.h"
#include "scriptapi/Collider.h"
#include "tests/game/screens/ScreensFrameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
namespace Names = Game::UIPartNames;

// Hears the dialog's first button and, told to, swaps its own handler for
// the second one while the press is being told.
class SwappingListener : public OrvexEngine::MonoBehaviour
{
    // The class macro goes with the Bind below, where both handlers are registered by name. SetUp
    // registers the class itself before the fixture base starts.
    BRISOL_CLASS(SwappingListener, OrvexEngine::MonoBehaviour)

public:
    void OnFirst()
    {
        // Noted before the swap, so `heard` gets one entry for each time this handler runs.
        heard.push_back("first");
        // The delegate handed in here is a new one, not the object the test added. The removal
        // works only because delegates match by listener and method; otherwise the second press
        // would note "first" again.
        Game::TextDialog::remove_FirstButtonPressed(Handler<&SwappingListener::OnFirst>());
        Game::TextDialog::add_FirstButtonPressed(Handler<&SwappingListener::OnLater>());
    }
    void OnLater() { heard.push_back("later"); }

    // Builds a fresh delegate bound to this listener on each call. The method is a template
    // argument, so one helper serves adding and removing alike.
    template <auto Method>
    brisol::Ref<Game::TextDialogHandler> Handler()
    {
        return brisol::MakeDelegate<Game::TextDialogHandler, Method>(brisol::Ref<SwappingListener>(this));
    }

    std::vector<std::string> heard;
};

BRISOL_REGISTER_NAMED(SwappingListener, "Bilm", "ScreenTests", "SwappingListener")
void SwappingListener::Bind(brisol::ClassBuilder<SwappingListener>& c)
{
    c.Method<&SwappingListener::OnFirst>("OnFirst");
    c.Method<&SwappingListener::OnLater>("OnLater");
}

class UIPartsHostileTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        // The listener and physics classes are registered before the base set-up, the physics
        // internal calls after it. The log is emptied last, so that a test judges only what it
        // caused itself.
        brisol::RegisterClasses<SwappingListener>();
        RegisterPhysicsClasses();
        ScreensFrameTest::SetUp();
        RegisterPhysicsInternalCalls();
        Wake(false);
        m_Log.Take();
    }

    // The child is made first and parented afterwards; callers set local positions and scales only
    // once it has its parent.
    Ref<GameObject> Child(const Ref<GameObject>& parent, const char* name)
    {
        Ref<GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    // A closed list item with the parts the list moves.
    Ref<GameObject> Item(const char* name)
    {
        // The closed state the tests compare against: content at y -35 and a collider 150 high. No
        // bars or indicator are made, so the list has to work without them here.
        const Ref<GameObject> item = Make(name);
        item->AddComponent<OrvexEngine::BoxCollider>()->set_size(Vector3(650.0f, 150.0f, 0.0f));
        const Ref<GameObject> content = Child(item, Names::kListContentRoot);
        content->get_transform()->set_localPosition(Vector3(0.0f, -35.0f, 0.0f));
        // Both details start inactive, so DetailsHidden holds until the list itself brings them
        // in.
        for (const char* detail : {"DetailRight", "DetailLeft"})
            Child(content, detail)->SetActive(false);
        Child(item, "Background")->get_transform()->set_localScale(Vector3(700.0f, 130.0f, 1.0f));
        return item;
    }

    static Ref<GameObject> Detail(const Ref<GameObject>& item, const char* path)
    {
        return item->get_transform()->Find(Text(path))->get_gameObject();
    }
    // True only when both details are off; an item with just one of them showing does not count as
    // hidden.
    static bool DetailsHidden(const Ref<GameObject>& item)
    {
        return !Detail(item, Names::kListFirstDetail)->get_activeSelf() &&
               !Detail(item, Names::kListSecondDetail)->get_activeSelf();
    }
    // Reads -35 for a closed item and -165 for an open one, a drop of 130.
    static float ContentY(const Ref<GameObject>& item)
    {
        return item->get_transform()->Find(Text(Names::kListContentRoot))->get_localPosition().y;
    }

    // Steps of 0.05 seconds: two frames stop 0.1 seconds into an opening, twenty cover a whole
    // second and let it finish.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame(0.05);
    }

    void ExpectNoErrors()
    {
        EXPECT_EQ(MessagesOfType(kLogTypeError), std::vector<std::string>());
        EXPECT_EQ(MessagesOfType(kLogTypeException), std::vector<std::string>());
    }
};

TEST_F(UIPartsHostileTest, AHandlerSwappedForAnotherDuringThePressHearsItOnceAndTheNewOneHearsTheNext)
{
    // The dialog gets no frame, labels or backdrop, so showing and pressing must also work on a
    // bare object.
    const Ref<GameObject> holder = Make("TextDialog");
    const Ref<Game::TextDialog> dialog = holder->AddComponent<Game::TextDialog>();
    const Ref<SwappingListener> listener = Make("Listener")->AddComponent<SwappingListener>();
    Game::TextDialog::add_FirstButtonPressed(listener->Handler<&SwappingListener::OnFirst>());

    dialog->ShowCentered(Text("Sure?"), Text("No"), Text("Yes"));
    dialog->OnFirstButton();
    // OnLater was added while this press was being told, yet it is not called for it.
    EXPECT_EQ(listener->heard, std::vector<std::string>({"first"}));
    EXPECT_FALSE(holder->get_activeSelf());

    dialog->ShowCentered(Text("Sure?"), Text("No"), Text("Yes"));
    dialog->OnFirstButton();
    EXPECT_EQ(listener->heard, std::vector<std::string>({"first", "later"}));
    ExpectNoErrors();
}

// Tapped twice before any frame, an item ends as the second tap says.
TEST_F(UIPartsHostileTest, AnItemOpenedAndClosedInOneFrameEndsClosedAndOneOpenedTwiceOpensOnce)
{
    const Ref<Game::ExpandableList> list = Make("List")->AddComponent<Game::ExpandableList>();
    const Ref<GameObject> closed = Item("Closed");
    EXPECT_EQ(list->Toggle(closed, nullptr).Get(), closed.Get());
    // The second argument is the item that is open now. Naming the tapped item there makes the tap
    // a close, and null comes back because nothing is open afterwards.
    EXPECT_TRUE(list->Toggle(closed, closed).IsNull());
    const Ref<GameObject> opened = Item("Opened");
    // Both taps say that nothing is open, so the second one asks for another opening, not for a
    // close.
    list->Toggle(opened, nullptr);
    list->Toggle(opened, nullptr);
    Frames(20);

    EXPECT_TRUE(DetailsHidden(closed));
    EXPECT_EQ(ContentY(closed), -35.0f);
    EXPECT_EQ(closed->GetComponent<OrvexEngine::BoxCollider>()->get_size(), Vector3(650.0f, 150.0f, 0.0f));
    EXPECT_FALSE(DetailsHidden(opened));
    // A drop applied twice would end at -295; one opening ends at -35 - 130 = -165.
    EXPECT_EQ(ContentY(opened), -165.0f);
    ExpectNoErrors();
}

TEST_F(UIPartsHostileTest, AnItemOrTheListDestroyedWhileAnItemOpensEndsTheOpeningQuietly)
{
    const Ref<Game::ExpandableList> list = Make("List")->AddComponent<Game::ExpandableList>();
    const Ref<GameObject> gone = Item("Gone");
    list->Toggle(gone, nullptr);
    // Only 0.1 seconds pass, so the content is still dropping when its object is destroyed.
    Frames(2);
    OrvexEngine::Object::Destroy(brisol::Ref<OrvexEngine::Object>(gone.Get()));
    // Tapping the destroyed item again, open or not, changes nothing.
    EXPECT_TRUE(list->Toggle(gone, gone).IsNull());
    Frames(20);

    const Ref<GameObject> item = Item("Item");
    list->Toggle(item, nullptr);
    Frames(2);
    // The item is not a child of the list, so it outlives the list and can still be examined.
    OrvexEngine::Object::DestroyImmediate(brisol::Ref<OrvexEngine::Object>(list->get_gameObject().Get()));
    Frames(20);
    // Without the list there is nobody to bring the details in.
    EXPECT_TRUE(DetailsHidden(item));
    ExpectNoErrors();
}
} // namespace
