/*
 * Damages a game object's component list on purpose, runs the consistency checks and compares both
 * the repaired list and the logged messages. The damage comes from AppendComponentPair, which adds
 * surplus or unloadable entries, from SetGameObjectInternal, which makes a back reference disagree
 * with the list, and from objects built without a transform. A repaired list has its transform at
 * index 0 and the other components behind it in their old order, so expected counts include one
 * entry for the transform. Where messages are matched by text, they are matched whole and in
 * order, so a reworded message or a changed repair order fails here.
 */
#include "GameObjectTestSupport.h"

#include "Runtime/Transform/RectTransform.h"

#include <gmock/gmock.h>

#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Stands for a class whose components are dropped without a report when they
// cannot be loaded.
class SilentlyDroppedComponent : public Component
{
    // The unloadable test expects no message for this class, while LoggingComponent gets one in
    // the same state.
    ORVEX_DECLARE_CLASS(SilentlyDroppedComponent, Component, 17, false)
public:
    SilentlyDroppedComponent(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

// Adds two kinds of object the base fixture does not offer: components that no lookup by ID can
// find, and game objects with an empty component list. The unregistered components are owned here,
// because the base fixture deletes by looking up recorded IDs and would not find them.
class GameObjectRepair : public GameObjectTest
{
protected:
    // The base SetUp calls this before it builds the derivation table, so the extra class takes
    // part in derivation checks like the engine's own.
    void RegisterTestClasses() override { RegisterEngineClassOf<SilentlyDroppedComponent>(); }

    // A component that exists but is not registered, so it cannot be loaded.
    template <class T>
    T* MakeUnloadable()
    {
        // Bypasses Make, which would record the ID for the base teardown and reset the object.
        T* component = static_cast<T*>(Object::Produce(T::kClassID, m_NextUnregisteredID, kMemBaseObject,
                                                       kCreateObjectFromNonMainThread));
        // Gives each component its own ID: the first gets -900000, the second -900002.
        m_NextUnregisteredID -= 2;
        m_Unregistered.push_back(component);
        return component;
    }

    void TearDown() override
    {
        // Frees the memory directly, since these objects were not registered, and does so before
        // the base teardown cleans up the object tables.
        for (Object* object : m_Unregistered)
            DeleteObjectMemory(object);
        GameObjectTest::TearDown();
    }

    // A game object without any component yet.
    GameObject* MakeBareGameObject(const char* name)
    {
        // Unlike MakeGameObject, this adds no transform and neither awakes nor activates the
        // object.
        GameObject* gameObject = Make<GameObject>();
        gameObject->SetName(name);
        return gameObject;
    }

private:
    int32_t m_NextUnregisteredID = -900000;
    std::vector<Object*> m_Unregistered;
};

// The component is listed three times, once by AddLogging and twice by hand. Each surplus entry
// gives its own message, so two are expected, and the first entry stays at index 1 behind the
// transform.
TEST_F(GameObjectRepair, ADuplicateEntryIsReportedOnceAndRemoved)
{
    LogCapture log;
    GameObject* gameObject = MakeGameObject("Twice");
    LoggingComponent* component = AddLogging(*gameObject, "c");
    gameObject->AppendComponentPair(component);
    gameObject->AppendComponentPair(component);

    gameObject->CheckConsistency();

    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Object GameObject (named 'Twice') has multiple entries of the same "
                            "LoggingComponent component. Removing it!",
                            "Object GameObject (named 'Twice') has multiple entries of the same "
                            "LoggingComponent component. Removing it!"));
    EXPECT_EQ(gameObject->GetComponentCount(), 2);
    EXPECT_EQ(gameObject->GetComponentIndex(component), 1);
}

// The two unloadable entries sit at indexes 1 and 2, ahead of the loadable one at 3. After both
// are removed the loadable component has moved up to index 1, which shows that removal in the
// middle of the list skips no entry.
TEST_F(GameObjectRepair, UnloadableComponentsAreRemovedAndOnlyOrdinaryClassesReported)
{
    LogCapture log;
    GameObject* gameObject = MakeGameObject("Holder");
    gameObject->AppendComponentPair(MakeUnloadable<LoggingComponent>());
    gameObject->AppendComponentPair(MakeUnloadable<SilentlyDroppedComponent>());
    LoggingComponent* loadable = AddLogging(*gameObject, "kept");

    gameObject->CheckConsistency();

    EXPECT_THAT(
        log.TakeMessages(),
        ElementsAre("Component LoggingComponent could not be loaded when loading game object. Cleaning up!"));
    ASSERT_EQ(gameObject->GetComponentCount(), 2);
    EXPECT_EQ(&gameObject->GetComponentAtIndex(0), &gameObject->GetTransform());
    EXPECT_EQ(&gameObject->GetComponentAtIndex(1), loadable);
}

// A null back reference and one to another game object are treated differently. The orphan belongs
// to nobody, so the object that lists it takes it over. The claimed component points at another
// object, so its entry is dropped here and its pointer is not rewritten.
TEST_F(GameObjectRepair, BrokenBackReferencesAreAdoptedOrTheClaimedComponentRemoved)
{
    LogCapture log;
    GameObject* gameObject = MakeGameObject("Holder");
    GameObject* other = MakeGameObject("Other");
    LoggingComponent* orphan = AddLogging(*gameObject, "orphan");
    orphan->SetGameObjectInternal(nullptr);
    LoggingComponent* claimed = AddLogging(*gameObject, "claimed");
    claimed->SetGameObjectInternal(other);

    gameObject->CheckConsistency();

    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Component (LoggingComponent) has a broken GameObject reference. Fixing!",
                            "Failed to load component (LoggingComponent)! Removing it!"));
    EXPECT_EQ(orphan->GetGameObjectPtr(), gameObject);
    EXPECT_EQ(gameObject->GetComponentIndex(claimed), -1);
    EXPECT_EQ(claimed->GetHideFlags(), 61u);
    // The other game object does not list this component, so its one-sided pointer is cleared by
    // hand before teardown.
    claimed->SetGameObjectInternal(nullptr);
}

// The new transform goes in front of the existing component, which moves from index 0 to index 1.
TEST_F(GameObjectRepair, AGameObjectWithoutTransformGetsOneFirst)
{
    LogCapture log;
    GameObject* gameObject = MakeBareGameObject("Bare");
    LoggingComponent* component = Make<LoggingComponent>();
    gameObject->AppendComponentPair(component);

    gameObject->CheckConsistency();

    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Transform component could not be found on game object. Adding one!"));
    ASSERT_EQ(gameObject->GetComponentCount(), 2);
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(0), ClassID::Transform);
    EXPECT_EQ(&gameObject->GetComponentAtIndex(1), component);
}

// The order a, b, transform must become transform, a, b. Swapping the first and last entries would
// give transform, b, a and fail the last two checks. One transform in the list gives the result 1,
// and moving it is not logged.
TEST_F(GameObjectRepair, ATransformNotFirstIsMovedToTheFront)
{
    LogCapture log;
    GameObject* gameObject = MakeBareGameObject("Late transform");
    LoggingComponent* a = Make<LoggingComponent>();
    LoggingComponent* b = Make<LoggingComponent>();
    Transform* transform = Make<Transform>();
    gameObject->AppendComponentPair(a);
    gameObject->AppendComponentPair(b);
    gameObject->AppendComponentPair(transform);

    EXPECT_EQ(gameObject->EnsureUniqueTransform(false, false), 1);

    EXPECT_THAT(log.TakeMessages(), IsEmpty());
    EXPECT_EQ(&gameObject->GetComponentAtIndex(0), transform);
    EXPECT_EQ(&gameObject->GetComponentAtIndex(1), a);
    EXPECT_EQ(&gameObject->GetComponentAtIndex(2), b);
}

// The RectTransform survives although it was added second, and it takes over the plain transform's
// children and local position. The plain transform is destroyed, not just unlisted.
TEST_F(GameObjectRepair, APlainTransformMergesIntoASecondRectTransform)
{
    LogCapture log;
    GameObject* gameObject = MakeGameObject("Panel");
    GameObject* child = MakeGameObject("Child", true, gameObject);
    Transform& plain = gameObject->GetTransform();
    plain.SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    // The ID is read before the check because the reference to the plain transform is dangling
    // afterwards; the lookup below must go by ID.
    const int32_t plainID = plain.GetInstanceID();
    RectTransform* rect = Make<RectTransform>();
    gameObject->AppendComponentPair(rect);

    gameObject->CheckConsistency();

    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("GameObject has multiple Transform components! Merged into single one."));
    EXPECT_EQ(FindLiveObject(plainID), nullptr);
    ASSERT_EQ(gameObject->GetComponentCount(), 1);
    EXPECT_EQ(gameObject->QueryTransform(), rect);
    EXPECT_EQ(child->GetTransform().GetParent(), rect);
    EXPECT_EQ(rect->GetLocalPosition(), Vector3f(1.0f, 2.0f, 3.0f));
}

TEST_F(GameObjectRepair, APrefabWithTwoTransformsIsLeftAsItIs)
{
    LogCapture log;
    GameObject* gameObject = MakeGameObject("Prefab", false);
    Transform* second = Make<Transform>();
    gameObject->AppendComponentPair(second);
    // Persistence is what turns the merge into a mere message. It is cleared again right after the
    // check, so teardown deals with an ordinary object.
    Object::SetIsPersistent(gameObject, true);

    gameObject->CheckConsistency();
    Object::SetIsPersistent(gameObject, false);

    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Prefab has multiple Transform components! Removing them automatically "
                            "would not be safe."));
    EXPECT_EQ(gameObject->GetComponentCount(), 2);
    DetachFromGameObject(*second);
}

// Here the check runs on the component, not on the game object: the pointer is set on one side
// only, and the repair appends the missing list entry.
TEST_F(GameObjectRepair, AComponentItsGameObjectForgotIsAddedBack)
{
    LogCapture log;
    GameObject* gameObject = MakeGameObject("Holder");
    LoggingComponent* component = Make<LoggingComponent>();
    component->SetGameObjectInternal(gameObject);

    component->CheckConsistency();

    EXPECT_THAT(
        log.TakeMessages(),
        ElementsAre("CheckConsistency: GameObject does not reference component LoggingComponent. Fixing."));
    EXPECT_EQ(gameObject->GetComponentIndex(component), 1);
    // Once listed, a second check changes nothing.
    component->CheckConsistency();
    EXPECT_EQ(gameObject->GetComponentCount(), 2);
}

TEST_F(GameObjectRepair, ThousandsOfComponentsWithDuplicatesAndForgottenOnesAreRepairedInOrder)
{
    // One entry in five listed again, one component in seven forgotten by its
    // game object: the first entries stay in their order, each duplicate is
    // reported once, each forgotten component is listed again at the end.
    LogCapture log;
    // Of the 3000 rounds, 429 make a forgotten component (3, 10, up to 2999) and 2571 a listed
    // one. 2571 / 5 gives 514 duplicates, so the list holds 2572 entries after the first repair
    // and 3001 after the second.
    GameObject* gameObject = MakeGameObject("Crowded");
    std::vector<LoggingComponent*> listed;
    std::vector<LoggingComponent*> forgotten;
    for (int i = 0; i < 3000; ++i)
    {
        if (i % 7 == 3)
        {
            forgotten.push_back(Make<LoggingComponent>());
            forgotten.back()->SetGameObjectInternal(gameObject);
            continue;
        }
        listed.push_back(AddLogging(*gameObject, "c"));
        // The index grows with each duplicate (size 5 repeats entry 2, size 10 entry 5, size 15
        // entry 7), so no component is repeated twice and one message per duplicate is exact.
        if (listed.size() % 5 == 0)
            gameObject->AppendComponentPair(listed[listed.size() / 2]);
    }
    const size_t duplicates = listed.size() / 5;
    // Drops whatever was logged while building, so that the next count covers the check alone.
    log.Take();

    gameObject->CheckConsistency();
    EXPECT_EQ(log.Take().size(), duplicates);
    ASSERT_EQ(gameObject->GetComponentCount(), static_cast<int>(listed.size() + 1));
    for (size_t i = 0; i < listed.size(); ++i)
        ASSERT_EQ(&gameObject->GetComponentAtIndex(static_cast<int>(i + 1)), listed[i]) << i;

    // Runs while the forgotten components are still unlisted, so a message here could only come
    // from a component that is already in the list.
    for (LoggingComponent* component : listed)
        component->CheckConsistency();
    EXPECT_TRUE(log.Take().empty()) << "listed components are left alone";
    for (LoggingComponent* component : forgotten)
        component->CheckConsistency();
    EXPECT_EQ(log.Take().size(), forgotten.size());
    ASSERT_EQ(gameObject->GetComponentCount(), static_cast<int>(listed.size() + forgotten.size() + 1));
    for (size_t i = 0; i < forgotten.size(); ++i)
        EXPECT_EQ(gameObject->GetComponentIndex(forgotten[i]), static_cast<int>(listed.size() + 1 + i));
}

TEST_F(GameObjectRepair, AComponentRemovedAfterItsCheckIsFoundMissingByTheNextOne)
{
    // The answer of one check must not outlive a change of the list.
    LogCapture log;
    GameObject* gameObject = MakeGameObject("Holder");
    LoggingComponent* first = AddLogging(*gameObject, "first");
    LoggingComponent* second = AddLogging(*gameObject, "second");
    first->CheckConsistency();
    second->CheckConsistency();
    EXPECT_TRUE(log.Take().empty());

    // The second round removes an entry that the component's own check appended, so a remembered
    // answer has to be dropped after a repair as well as after a removal.
    for (int round = 0; round < 2; ++round)
    {
        gameObject->RemoveComponentAtIndex(gameObject->GetComponentIndex(second));
        // Removal clears the component's pointer, so it is set again to recreate the one-sided
        // state that the check repairs.
        second->SetGameObjectInternal(gameObject);
        second->CheckConsistency();
        EXPECT_EQ(log.Take().size(), 1u);
        EXPECT_EQ(gameObject->GetComponentIndex(second), 2);
    }
}
} // namespace
