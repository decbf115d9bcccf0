/*
 * Exercises live game objects: activation through a hierarchy, tags and active lists, layers,
 * messages, queries, names and deletion. Logging components write their awakes, deactivations,
 * mask changes and handled messages to one shared event log, which TakeEvents returns and empties.
 * Most tests therefore build their objects, call TakeEvents to drop the events of the setup, act,
 * and compare what the log holds then. The active lists are shared by all game objects as well, so
 * comparing their exact contents relies on the fixture deleting a test's objects before the next
 * one starts.
 */
#include "GameObjectTestSupport.h"

#include "Runtime/BaseClasses/GameObjectCreation.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using GameObjects = GameObjectTest;

// Copies the list's owners in list order, so a test can compare order as well as membership. The
// list is linked through its nodes, and End() is the node that stops the walk, not a null pointer.
std::vector<GameObject*> ListMembers(const GameObjectList& list)
{
    std::vector<GameObject*> members;
    for (const GameObjectListNode* node = list.First(); node != list.End(); node = node->next)
        members.push_back(node->owner);
    return members;
}

// The child was not active before, so it has nothing to shut down and must not log a second
// deactivation. The mode 0 in the event is kNormalDeactivate.
TEST_F(GameObjects, DeactivatingAParentLeavesAnAlreadyInactiveChildAlone)
{
    GameObject* parent = MakeGameObject("parent");
    GameObject* child = MakeGameObject("child", false, parent);
    AddLogging(*parent, "parent");
    AddLogging(*child, "child");
    TakeEvents();

    parent->Deactivate(kNormalDeactivate);

    EXPECT_THAT(TakeEvents(), ElementsAre("parent deactivate 0"));
    EXPECT_FALSE(parent->IsSelfActive());
    EXPECT_FALSE(parent->IsActiveInHierarchy());
    EXPECT_THAT(ListMembers(GetActiveGameObjectLists().untagged), IsEmpty());
}

// Children finish before their parent, so a component can still rely on its parent's components
// while it shuts down. The mode given to the top object, 2 here, is handed down unchanged.
TEST_F(GameObjects, DeactivationReachesTheDeepestComponentsFirstWithTheMode)
{
    GameObject* parent = MakeGameObject("parent");
    GameObject* child = MakeGameObject("child", true, parent);
    GameObject* grandchild = MakeGameObject("grandchild", true, child);
    AddLogging(*parent, "parent");
    AddLogging(*child, "child");
    AddLogging(*grandchild, "grandchild");
    TakeEvents();

    parent->Deactivate(kDestroyGameObjectDeactivate);

    EXPECT_THAT(TakeEvents(),
                ElementsAre("grandchild deactivate 2", "child deactivate 2", "parent deactivate 2"));
    // Deactivating a parent leaves the children's own flags set; only their state in the hierarchy
    // changes. That is what lets them come back with the parent.
    EXPECT_TRUE(child->IsSelfActive());
    EXPECT_FALSE(grandchild->IsActiveInHierarchy());
}

// The own flag is remembered for the time the parent becomes active. Until then the child is in
// neither active list and its components are not awoken.
TEST_F(GameObjects, ActivatingUnderAnInactiveParentOnlySetsTheOwnFlag)
{
    GameObject* parent = MakeGameObject("parent", false);
    GameObject* child = MakeGameObject("child", false, parent);
    AddLogging(*child, "child");
    TakeEvents();

    child->Activate();

    EXPECT_TRUE(child->IsSelfActive());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_THAT(ListMembers(GetActiveGameObjectLists().untagged), IsEmpty());
    EXPECT_THAT(ListMembers(GetActiveGameObjectLists().tagged), IsEmpty());
}

TEST_F(GameObjects, ActivationAwakesTheWholeHierarchyAfterTheWalk)
{
    GameObject* parent = MakeGameObject("parent", false);
    GameObject* child = MakeGameObject("child", true, parent);
    AddLogging(*parent, "parent");
    LoggingComponent* childComponent = AddLogging(*child, "child");
    TakeEvents();

    // Awakes come after the whole walk: when the first one runs, both objects
    // are already listed.
    static size_t s_ListedAtAwake;
    // The counter is static because onAwake is a plain function pointer, which a lambda with
    // captures cannot convert to. It is reset here so that a repeated run does not start from the
    // old value.
    s_ListedAtAwake = 0;
    childComponent->onAwake = [](LoggingComponent&)
    { s_ListedAtAwake = GetActiveGameObjectLists().untagged.size(); };
    parent->Activate();

    // Queue order: the child's components, then the parent's.
    EXPECT_THAT(TakeEvents(), ElementsAre("child awake 8", "parent awake 8"));
    EXPECT_EQ(s_ListedAtAwake, 2u);
    // The child joins the list before its parent, the same order in which the awakes are queued.
    EXPECT_THAT(ListMembers(GetActiveGameObjectLists().untagged), ElementsAre(child, parent));
    EXPECT_TRUE(child->IsActiveInHierarchy());
}

// The own flag can be set on a persistent object, but it does not make the object active in the
// hierarchy.
TEST_F(GameObjects, APersistentGameObjectIsNeverActive)
{
    GameObject* gameObject = MakeGameObject("prefab", false);
    Object::SetIsPersistent(gameObject, true);
    gameObject->Activate();
    EXPECT_TRUE(gameObject->IsSelfActive());
    EXPECT_FALSE(gameObject->IsActiveInHierarchy());
    // Cleared so that teardown handles the object like any other.
    Object::SetIsPersistent(gameObject, false);
}

TEST_F(GameObjects, ReenteringActivationIsRefusedWithAnError)
{
    LogCapture log;
    GameObject* gameObject = MakeGameObject("object");
    LoggingComponent* component = AddLogging(*gameObject, "c");
    // Runs in the middle of SetActive(false) and asks for the opposite on the same object.
    component->onDeactivate = [](LoggingComponent& self) { self.GetGameObject().SetActive(true); };
    TakeEvents();

    gameObject->SetActive(false);

    // The nested request is dropped, not queued: there is one error, no awake follows the
    // deactivation, and the object ends inactive as the outer call asked.
    EXPECT_THAT(log.TakeMessages(), ElementsAre("GameObject is already being activated or deactivated."));
    EXPECT_THAT(TakeEvents(), ElementsAre("c deactivate 0"));
    EXPECT_FALSE(gameObject->IsActiveInHierarchy());
}

// With plain activation of the parent the child would stay inactive, because its own flag is off
// too. The event shows that the child is awoken once, not once per level.
TEST_F(GameObjects, SetActiveRecursivelySetsEveryOwnFlag)
{
    GameObject* parent = MakeGameObject("parent", false);
    GameObject* child = MakeGameObject("child", false, parent);
    AddLogging(*child, "child");
    TakeEvents();

    parent->SetActiveRecursively(true);

    EXPECT_TRUE(child->IsSelfActive());
    EXPECT_TRUE(child->IsActiveInHierarchy());
    EXPECT_THAT(TakeEvents(), ElementsAre("child awake 8"));
}

TEST_F(GameObjects, LayersOutsideZeroToThirtyOneAreRefused)
{
    struct Case
    {
        uint32_t layer;
        bool accepted;
    };
    // Both ends of the range are tried, then the first value past it and the largest 32-bit value,
    // which is what -1 becomes when converted to uint32_t.
    const Case cases[] = {{31, true}, {0, true}, {32, false}, {0xFFFFFFFFu, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layer);
        LogCapture log;
        GameObject* gameObject = MakeGameObject("object");
        // 7 differs from every layer in the table, so an accepted call visibly changes the value
        // and a refused one visibly leaves it.
        gameObject->SetLayer(7);
        AddLogging(*gameObject, "c");
        TakeEvents();

        gameObject->SetLayer(c.layer);

        if (c.accepted)
        {
            EXPECT_EQ(gameObject->GetLayer(), c.layer);
            EXPECT_THAT(TakeEvents(), ElementsAre("c OnLayersChanged"));
            EXPECT_THAT(log.TakeMessages(), IsEmpty());
        }
        else
        {
            EXPECT_EQ(gameObject->GetLayer(), 7u);
            EXPECT_THAT(TakeEvents(), IsEmpty());
            EXPECT_THAT(log.TakeMessages(),
                        ElementsAre("A game object can only be in one layer. The layer needs to be "
                                    "in the range [0...31]"));
        }
    }
}

// An active object is in exactly one of the two lists, chosen by whether it has a tag. Changing
// the tag takes it out of its list and appends it to the right one, so the object tagged first
// stays in front.
TEST_F(GameObjects, ATagChangeMovesTheObjectToTheEndOfTheTaggedList)
{
    GameObject* first = MakeGameObject("first");
    GameObject* tagged = MakeGameObject("tagged");
    tagged->SetTag(5);
    GameObject* second = MakeGameObject("second");
    ASSERT_THAT(ListMembers(GetActiveGameObjectLists().tagged), ElementsAre(tagged));

    first->SetTag(6);

    EXPECT_THAT(ListMembers(GetActiveGameObjectLists().tagged), ElementsAre(tagged, first));
    EXPECT_THAT(ListMembers(GetActiveGameObjectLists().untagged), ElementsAre(second));

    // An inactive object changes its tag without joining a list.
    second->Deactivate(kNormalDeactivate);
    second->SetTag(7);
    EXPECT_THAT(ListMembers(GetActiveGameObjectLists().tagged), ElementsAre(tagged, first));
}

// The leaving component hears nothing, although its class handles the removal message, because it
// is off the list before the message is sent. It is still alive at that point, since the handler
// reads its label.
TEST_F(GameObjects, ARemovedComponentIsDetachedBeforeTheOthersHearOfIt)
{
    GameObject* gameObject = MakeGameObject("object");
    AddLogging(*gameObject, "stays");
    LoggingComponent* leaving = AddLogging(*gameObject, "leaves");
    TakeEvents();

    gameObject->RemoveComponentAtIndex(gameObject->GetComponentIndex(leaving));

    EXPECT_EQ(leaving->GetGameObjectPtr(), nullptr);
    EXPECT_THAT(TakeEvents(), ElementsAre("stays saw removal of leaves"));
    EXPECT_EQ(gameObject->GetComponentIndex(leaving), -1);
}

// The object's mask is the bitwise or of its components' masks: 0x10 | 0x4 is 0x14, logged as 20.
// A component is awoken before the mask is recomputed, so the awake comes first in the log.
TEST_F(GameObjects, SupportedMessagesAreCombinedAndOnlyChangesAreDistributed)
{
    GameObject* gameObject = MakeGameObject("object");
    AddLogging(*gameObject, "a", 0x10);
    EXPECT_THAT(TakeEvents(), ElementsAre("a awake 8", "a mask 16"));
    AddLogging(*gameObject, "b", 0x10);
    // The mask did not change: nobody is told.
    EXPECT_THAT(TakeEvents(), ElementsAre("b awake 8"));
    AddLogging(*gameObject, "c", 0x4);
    EXPECT_THAT(TakeEvents(), ElementsAre("c awake 8", "a mask 20", "b mask 20", "c mask 20"));
    EXPECT_EQ(gameObject->GetSupportedMessages(), 0x14u);

    // From here on a recomputed mask is 0, even though the three components are still attached and
    // still report their bits.
    gameObject->WillDestroyGameObject();
    TakeEvents();
    gameObject->UpdateSupportedMessages();
    EXPECT_EQ(gameObject->GetSupportedMessages(), 0u);
}

// The handler appends to the list that SendMessage is walking. The send must look at the list's
// current length and storage at each step; an end fixed beforehand would miss the new component.
TEST_F(GameObjects, ComponentsAddedDuringASendAreReached)
{
    GameObject* gameObject = MakeGameObject("object");
    LoggingComponent* first = AddLogging(*gameObject, "first");
    first->onMessage = [](LoggingComponent& self)
    {
        // Clears the hook first, so a further message to this component would not add another one.
        self.onMessage = nullptr;
        // The lambda captures nothing and so has no access to the fixture's this; it reaches the
        // running test through the static pointer.
        s_Current->AddLogging(self.GetGameObject(), "late");
    };
    TakeEvents();

    gameObject->SendMessage(kOnLayersChanged);

    EXPECT_THAT(TakeEvents(), ElementsAre("first OnLayersChanged", "late awake 8", "late OnLayersChanged"));
}

TEST_F(GameObjects, MessagesSkipComponentsWhoseClassDoesNotHandleThem)
{
    GameObject* gameObject = MakeGameObject("object");
    AddLogging(*gameObject, "c");
    TakeEvents();
    // Neither the transform nor the logging component handles this one.
    gameObject->SendMessage(kOnBecameVisible);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_TRUE(gameObject->WillHandleMessage(kOnLayersChanged));
    EXPECT_FALSE(gameObject->WillHandleMessage(kOnBecameVisible));
}

// Exact and derived lookups differ for a base class. No component is stored with the class ID of
// Component itself, so the exact query finds nothing, while the derived one returns the first
// entry, the transform, and counts all three.
TEST_F(GameObjects, QueriesReadTheStoredClassIDs)
{
    GameObject* gameObject = MakeGameObject("object");
    LoggingComponent* a = AddLogging(*gameObject, "a");
    LoggingComponent* b = AddLogging(*gameObject, "b");

    EXPECT_EQ(gameObject->QueryComponentByExactClassID(LoggingComponent::kClassID), a);
    EXPECT_EQ(gameObject->QueryComponentByExactClassID(ClassID::Component), nullptr);
    EXPECT_EQ(gameObject->QueryComponentDerivedFrom(ClassID::Component), &gameObject->GetTransform());
    EXPECT_EQ(gameObject->CountComponentsDerivedFrom(ClassID::Component), 3);
    EXPECT_EQ(gameObject->CountComponentsDerivedFrom(LoggingComponent::kClassID), 2);
    EXPECT_EQ(gameObject->GetComponentIndex(b), 2);
    EXPECT_EQ(gameObject->QueryTransform(), &gameObject->GetTransform());

    dynamic_array<int32_t> conflicts;
    // An empty list of conflicts matches nothing, and neither does a class that is absent. A base
    // class matches through derivation, and the first matching component is returned.
    EXPECT_EQ(gameObject->FindConflictingComponent(conflicts), nullptr);
    conflicts.push_back(ClassID::Camera);
    EXPECT_EQ(gameObject->FindConflictingComponent(conflicts), nullptr);
    conflicts.push_back(ClassID::Component);
    EXPECT_EQ(gameObject->FindConflictingComponent(conflicts), &gameObject->GetTransform());
}

TEST_F(GameObjects, HideFlagsReachEveryComponent)
{
    GameObject* gameObject = MakeGameObject("object");
    LoggingComponent* component = AddLogging(*gameObject, "c");
    gameObject->SetHideFlags(0x5);
    EXPECT_EQ(component->GetHideFlags(), 0x5u);
    EXPECT_EQ(gameObject->GetTransform().GetHideFlags(), 0x5u);
    // A component added later takes the game object's flags.
    EXPECT_EQ(AddLogging(*gameObject, "late")->GetHideFlags(), 0x5u);
}

// The awake still runs on an inactive object, but with mode 0 where an active one passes 8.
TEST_F(GameObjects, AComponentAddedToAnInactiveObjectAwakesInactive)
{
    GameObject* gameObject = MakeGameObject("object", false);
    TakeEvents();
    AddLogging(*gameObject, "c");
    EXPECT_THAT(TakeEvents(), ElementsAre("c awake 0"));
}

// A component has no name of its own: reading and writing go through to the game object. Without
// one it answers with its class name and drops a name that is set.
TEST_F(GameObjects, ComponentNamesFollowTheirGameObject)
{
    GameObject* gameObject = MakeGameObject("Runner");
    LoggingComponent* component = AddLogging(*gameObject, "c");
    EXPECT_STREQ(component->GetName(), "Runner");
    component->SetName("Chaser");
    EXPECT_STREQ(gameObject->GetName(), "Chaser");

    LoggingComponent* detached = Make<LoggingComponent>();
    EXPECT_STREQ(detached->GetName(), "LoggingComponent");
    detached->SetName("ignored");
    EXPECT_STREQ(detached->GetName(), "LoggingComponent");
}

TEST_F(GameObjects, TheScriptingAPIsNewGameObjectIsActiveWithOnlyATransform)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {{nullptr, "New Game Object"}, {"Hero", "Hero"}};
    for (const Case& c : cases)
    {
        GameObject* gameObject = CreateGameObjectWithTransform(c.name);
        // This object was not created through Make, so it must be recorded for teardown by hand.
        Track(*gameObject);
        EXPECT_STREQ(gameObject->GetName(), c.expected);
        EXPECT_TRUE(gameObject->IsActiveInHierarchy());
        ASSERT_EQ(gameObject->GetComponentCount(), 1);
        EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(0), ClassID::Transform);
    }
}

// The object is deleted while still active, so the deletion itself has to unlink it; otherwise the
// list would keep a node in freed memory. The transform is detached and deleted first, because
// teardown and deletion both expect components to go before their game object.
TEST_F(GameObjects, ADeletedGameObjectLeavesItsActiveList)
{
    GameObject* kept = MakeGameObject("kept");
    GameObject* deleted = MakeGameObject("deleted");
    Transform& transform = deleted->GetTransform();
    DetachFromGameObject(transform);
    DeleteObjectUnderLock(&transform);
    DeleteObjectUnderLock(deleted);
    EXPECT_THAT(ListMembers(GetActiveGameObjectLists().untagged), ElementsAre(kept));
}

TEST_F(GameObjects, CloningCopiesTheProperties)
{
    GameObject* source = MakeGameObject("Original");
    source->SetLayer(9);
    source->SetTag(6);
    GameObject* target = Make<GameObject>();
    source->CopyPropertiesForClone(*target);
    EXPECT_STREQ(target->GetName(), "Original");
    // Compares the two pointers, not the text: the clone shares the name's storage with its
    // source.
    EXPECT_EQ(target->GetName(), source->GetName());
    EXPECT_EQ(target->GetLayer(), 9u);
    EXPECT_EQ(target->GetTag(), 6);
    EXPECT_TRUE(target->IsSelfActive());
}
} // namespace
