/*
 * Checks which objects the marking pass for unused assets reaches from one root. The tests enter
 * objects as candidates in a GarbageCollectorState, build its object mapping, mark a root by
 * instance ID and drain the mark stack, then ask which entries carry the mark. That order matters:
 * entries come first, then the mapping, then marking. The expected results differ between
 * persistent objects and objects made at run time, and a class can replace the default traversal
 * with a function of its own.
 */
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/UnusedAssetMarking.h"
#include "tests/Runtime/BaseClasses/ReferenceTestClasses.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace
{
class UnusedAssetMarkingTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterEngineClassOf<ReferenceHolder>();
        RegisterEngineClassOf<SharedTestAsset>();
    }

    // Every object a candidate; returns the names of the marked ones after
    // marking the root and following the stack.
    std::vector<std::string> MarkFrom(Object& root, std::initializer_list<std::pair<const char*, Object*>> objects)
    {
        GarbageCollectorState state;
        // Keyed by entry index, so the names come out in index order whatever order the marking
        // took. An object that is reached but was not entered here cannot show up in the result.
        std::map<size_t, std::string> names;
        for (const auto& [name, object] : objects)
            names[state.AddEntry(*object)] = name;
        state.CreateObjectMapping();
        // This marks the root and queues it if its class has references to follow;
        // ProcessMarkStack then does the following. Without the second call nothing beyond the
        // root would be marked.
        MarkObjectByInstanceID(root.GetInstanceID(), state);
        ProcessMarkStack(state);
        std::vector<std::string> marked;
        for (const auto& [index, name] : names)
        {
            if (state.IsMarked(index))
                marked.push_back(name);
        }
        return marked;
    }

    template <class T>
    T& AddTo(GameObject& gameObject)
    {
        T& component = Produce<T>();
        gameObject.AddComponentInternal(&component);
        return component;
    }
};

// The root leads to its components, the transform leads on to the child, and the holder to the two
// assets. "unused" is a candidate that nothing refers to, so it shows that being a candidate is
// not enough.
TEST_F(UnusedAssetMarkingTest, GameObjectOfAFileKeepsItsComponentsAndTheirReferences)
{
    GameObject& root = MakeObject("Root", Listener::kNone);
    Transform& child = MakeTransform("Child", &root.GetTransform(), Listener::kNone);
    ReferenceHolder& holder = AddTo<ReferenceHolder>(root);
    SharedTestAsset& held = Produce<SharedTestAsset>();
    SharedTestAsset& listed = Produce<SharedTestAsset>();
    SharedTestAsset& unused = Produce<SharedTestAsset>();
    // One reference sits in a plain member and one in a list of PPtr; both have to be followed,
    // and the weak one keeps its target just as the strong one does.
    holder.weak = &held;
    holder.strongList.push_back(PPtr<Object>(&listed));
    // Only the five objects of the hierarchy become persistent. The two assets stay as produced
    // and are still marked, because the objects that refer to them are what gets traversed.
    for (Object* object : std::initializer_list<Object*>{&root, &root.GetTransform(), &holder, &child.GetGameObject(),
                                                         &child})
        Object::SetIsPersistent(object, true);

    const std::vector<std::string> marked =
        MarkFrom(root, {{"root", &root},
                        {"transform", &root.GetTransform()},
                        {"holder", &holder},
                        {"child", &child.GetGameObject()},
                        {"childTransform", &child},
                        {"held", &held},
                        {"listed", &listed},
                        {"unused", &unused}});
    EXPECT_THAT(marked, UnorderedElementsAreArray({"root", "transform", "holder", "child", "childTransform", "held",
                                                   "listed"}));
}

// The root is built as in the test above but is left non-persistent, and that alone stops the walk
// from it to the holder.
TEST_F(UnusedAssetMarkingTest, RunTimeGameObjectDoesNotMarkItsComponents)
{
    GameObject& root = MakeObject("Root", Listener::kNone);
    ReferenceHolder& holder = AddTo<ReferenceHolder>(root);
    EXPECT_THAT(MarkFrom(root, {{"root", &root}, {"holder", &holder}}), ElementsAre("root"));
}

// Starting in the middle shows both directions: up to the parent transform and down to the leaf.
// The middle's own GameObject is a candidate too and has to stay unmarked.
TEST_F(UnusedAssetMarkingTest, RunTimeTransformMarksChildrenAndParentButNotItsGameObject)
{
    GameObject& root = MakeObject("Root", Listener::kNone);
    Transform& middle = MakeTransform("Middle", &root.GetTransform(), Listener::kNone);
    Transform& leaf = MakeTransform("Leaf", &middle, Listener::kNone);
    const std::vector<std::string> marked =
        MarkFrom(middle, {{"middle", &middle},
                          {"rootTransform", &root.GetTransform()},
                          {"leaf", &leaf},
                          {"middleObject", &middle.GetGameObject()}});
    EXPECT_THAT(marked, UnorderedElementsAreArray({"middle", "rootTransform", "leaf"}));
}

TEST_F(UnusedAssetMarkingTest, MarkingIgnoresNullUnknownAndAlreadyMarkedAndQueuesNoLeaf)
{
    ReferenceHolder& holder = Produce<ReferenceHolder>();
    TagManager& leaf = Produce<TagManager>();
    GarbageCollectorState state;
    const size_t holderIndex = state.AddEntry(holder);
    const size_t leafIndex = state.AddEntry(leaf);
    state.CreateObjectMapping();

    // None of these ids belongs to an entry: the null id, an unknown one, and the two keys the
    // instance ID map reserves for its own slots. Each must leave the stack empty.
    for (int32_t id : {0, -4242, kInstanceIDMapEmptyKey, kInstanceIDMapDeletedKey})
        MarkObjectByInstanceID(id, state);
    size_t popped;
    EXPECT_FALSE(state.PopMarkStack(popped));

    MarkObjectByInstanceID(leaf.GetInstanceID(), state);
    EXPECT_TRUE(state.IsMarked(leafIndex));
    // The leaf has its mark but was not pushed, since there is nothing in it to traverse.
    EXPECT_FALSE(state.PopMarkStack(popped));

    MarkObjectByInstanceID(holder.GetInstanceID(), state);
    // The second call finds the mark already set and pushes nothing, so one pop empties the stack.
    // Without that check, objects that refer to each other would be queued for ever.
    MarkObjectByInstanceID(holder.GetInstanceID(), state);
    ASSERT_TRUE(state.PopMarkStack(popped));
    EXPECT_EQ(popped, holderIndex);
    EXPECT_FALSE(state.PopMarkStack(popped));
}

TEST_F(UnusedAssetMarkingTest, EntryWordCarriesClassPersistenceAndNeverUnload)
{
    SharedTestAsset& asset = Produce<SharedTestAsset>();
    Object::SetIsPersistent(&asset, true);
    asset.SetHideFlags(32);
    GarbageCollectorState state;
    const uint32_t word = state.GetEntries()[state.AddEntry(asset)].word;
    // The class ID shares the word with the flag bits, so it has to be masked out before the
    // comparison.
    EXPECT_EQ(word & GarbageCollectorState::kClassIDMask, static_cast<uint32_t>(SharedTestAsset::kClassID));
    EXPECT_NE(word & GarbageCollectorState::kPersistentBit, 0u);
    EXPECT_NE(word & GarbageCollectorState::kNeverUnloadBit, 0u);
    EXPECT_EQ(word & GarbageCollectorState::kMarkedBit, 0u);
}

// The marking function below is a lambda without captures, so it records its calls through this
// static instead of a local of the test.
std::vector<int32_t>& RowCalls()
{
    static std::vector<int32_t> calls;
    return calls;
}

// The row only records the call and marks nothing. The holder's strong reference is therefore not
// followed, and "referenced" stays unmarked.
TEST_F(UnusedAssetMarkingTest, ClassWithItsOwnRowIsTraversedByIt)
{
    ReferenceHolder& holder = Produce<ReferenceHolder>();
    SharedTestAsset& referenced = Produce<SharedTestAsset>();
    holder.strong = &referenced;
    RowCalls().clear();
    SetObjectMarkingFunction(ReferenceHolder::kClassID,
                             [](Object& object, GarbageCollectorState&)
                             { RowCalls().push_back(object.GetInstanceID()); });
    const std::vector<std::string> marked = MarkFrom(holder, {{"holder", &holder}, {"referenced", &referenced}});
    // The row outlives this test's state, so it is taken out before the checks; otherwise later
    // tests in the same process would traverse ReferenceHolder with it.
    SetObjectMarkingFunction(ReferenceHolder::kClassID, nullptr);
    EXPECT_THAT(marked, ElementsAre("holder"));
    EXPECT_THAT(RowCalls(), ElementsAre(holder.GetInstanceID()));
}

// A traversal that called itself once per link would go 100000 calls deep and could exhaust the
// thread's stack.
TEST_F(UnusedAssetMarkingTest, LongChainIsMarkedFromAWorkStack)
{
    constexpr size_t kLength = 100000;
    std::vector<ReferenceHolder*> chain;
    GarbageCollectorState state;
    for (size_t i = 0; i < kLength; ++i)
    {
        chain.push_back(&Produce<ReferenceHolder>());
        state.AddEntry(*chain.back());
    }
    // Each link refers to the next and the last to nothing. As entries were added in chain order,
    // the last link has index kLength - 1, and its mark proves that all links before it were
    // followed.
    for (size_t i = 0; i + 1 < kLength; ++i)
        chain[i]->weak = chain[i + 1];
    state.CreateObjectMapping();
    MarkObjectByInstanceID(chain.front()->GetInstanceID(), state);
    ProcessMarkStack(state);
    EXPECT_TRUE(state.IsMarked(kLength - 1));
}
} // namespace
