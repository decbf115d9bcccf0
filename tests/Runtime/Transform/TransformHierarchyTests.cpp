/*
 * Exercises the transform tree: parent links, child lists and scene root lists have to agree after
 * reparenting, merging, repair and destruction. A typical test builds a small tree, empties the
 * recorder with TakeMessages(), performs one step and compares the messages and links that result.
 * Further down, small test classes damage a child list directly or act from inside a message
 * handler, where objects may vanish in the middle of a call; there instance IDs tell what is still
 * alive. The last test repeats the walks on a chain of 100000 levels.
 */
#include "tests/support/HierarchyTestFixture.h"

#include "Runtime/BaseClasses/DestroyObject.h"

#include <gmock/gmock.h>

#include <cmath>
#include <iterator>
#include <utility>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
std::vector<std::string> ChildNames(const Transform& parent)
{
    std::vector<std::string> names;
    for (size_t index = 0; index < parent.GetChildrenCount(); ++index)
        names.push_back(parent.GetChild(index).GetGameObject().GetName());
    return names;
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Rotations compared by their effect, so q and -q are equal.
void ExpectSameRotation(const Quaternionf& actual, const Quaternionf& expected)
{
    // Turning all three axes pins the rotation down completely; one axis alone would miss a turn
    // about itself.
    for (const Vector3f& axis : {Vector3f::xAxis, Vector3f::yAxis, Vector3f::zAxis})
        ExpectNear(RotateVectorByQuat(actual, axis), RotateVectorByQuat(expected, axis));
}
} // namespace

using TransformHierarchyTest = HierarchyTest;

TEST_F(TransformHierarchyTest, ReparentSendsMessagesInOrderWithMasks)
{
    Transform& a = MakeTransform("A");
    Transform& b = MakeTransform("B");
    Transform& t = MakeTransform("T", &a);
    MakeTransform("C", &t);
    TakeMessages();

    ASSERT_TRUE(t.SetParent(&b, 0));

    // The messages sent before the change go through the whole subtree first. Then T and C are
    // told of the change, parent before child, and at the end the old parent hears of it before
    // the new one. In the masks 0x20 is the parent bit, 0xb is what a change of scale sends as
    // well, and 0x100 marks a change inherited from above, so C gets 0x2b + 0x100 = 0x12b.
    EXPECT_THAT(TakeMessages(),
                ElementsAre("OnBeforeTransformParentChanged T", "OnBeforeTransformParentChanged C",
                            "OnTransformChanged T 0x2b", "OnTransformParentChanged T",
                            "OnTransformChanged C 0x12b", "OnTransformParentChanged C",
                            "OnTransformChildrenChanged A", "OnTransformChildrenChanged B"));
    EXPECT_EQ(t.GetParent(), &b);
    EXPECT_THAT(ChildNames(a), IsEmpty());
    EXPECT_THAT(ChildNames(b), ElementsAre("T"));
}

TEST_F(TransformHierarchyTest, ReparentKeepingWorldPoseSendsOnlyTheParentBit)
{
    Transform& oldParent = MakeTransform("Old");
    oldParent.SetLocalTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0.3f, 0.2f, 0.1f)),
                          Vector3f(2, 2, 2));
    Transform& newParent = MakeTransform("New");
    newParent.SetLocalTRS(Vector3f(-4, 0, 5), EulerToQuaternion(Vector3f(-0.5f, 1.1f, 0.4f)),
                          Vector3f(0.5f, 0.5f, 0.5f));
    Transform& t = MakeTransform("T", &oldParent);
    // The world scale is 2 * 3 = 6, so under a parent scaled by 0.5 the local scale has to become
    // 6 / 0.5 = 12. Both parents are scaled uniformly, so the world scale can be kept whatever
    // their rotations.
    t.SetLocalTRS(Vector3f(0.5f, -1, 2), EulerToQuaternion(Vector3f(0.7f, 0, -0.2f)), Vector3f(3, 3, 3));
    const Vector3f position = t.GetPosition();
    const Quaternionf rotation = t.GetRotation();
    const Vector3f lossyScale = t.GetLossyScale();
    TakeMessages();

    ASSERT_TRUE(t.SetParent(&newParent, Transform::kWorldPositionStays));

    // The world pose did not change, so the mask holds 0x20 without the 0xb of the test above.
    EXPECT_THAT(TakeMessages(), ElementsAre("OnBeforeTransformParentChanged T", "OnTransformChanged T 0x20",
                                            "OnTransformParentChanged T", "OnTransformChildrenChanged Old",
                                            "OnTransformChildrenChanged New"));
    ExpectNear(t.GetPosition(), position);
    ExpectSameRotation(t.GetRotation(), rotation);
    ExpectNear(t.GetLossyScale(), lossyScale);
    ExpectNear(t.GetLocalScale(), Vector3f(12, 12, 12), 1e-3f);
}

TEST_F(TransformHierarchyTest, ReparentWithoutKeepingWorldPoseKeepsLocalValues)
{
    Transform& parent = MakeTransform("P");
    parent.SetLocalPosition(Vector3f(10, 0, 0));
    Transform& t = MakeTransform("T");
    t.SetLocalPosition(Vector3f(1, 2, 3));

    ASSERT_TRUE(t.SetParent(&parent, 0));

    EXPECT_EQ(t.GetLocalPosition(), Vector3f(1, 2, 3));
    ExpectNear(t.GetPosition(), Vector3f(11, 2, 3));
}

TEST_F(TransformHierarchyTest, ReparentWithoutMessagesStillKeepsTheBookkeeping)
{
    Transform& parent = MakeTransform("P");
    Transform& t = MakeTransform("T");
    Matrix4x4f matrix;
    // Fills the world matrix cache, so that the check after the reparenting can see it being
    // invalidated.
    t.GetLocalToWorldMatrix(matrix);
    ASSERT_TRUE(m_Scene->ContainsRoot(t));
    TakeMessages();

    // Turning messages off must not skip the rest: the transform leaves the scene's root list, and
    // its cached matrix, built without the parent, is dropped.
    ASSERT_TRUE(t.SetParent(&parent, Transform::kDisableTransformMessage | Transform::kWorldPositionStays));

    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_FALSE(m_Scene->ContainsRoot(t));
    EXPECT_FALSE(t.IsWorldMatrixCacheValid());

    ASSERT_TRUE(t.SetParent(nullptr, Transform::kDisableTransformMessage));
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_TRUE(m_Scene->ContainsRoot(t));
}

TEST_F(TransformHierarchyTest, RefusedReparentsChangeNothing)
{
    Transform& root = MakeTransform("Root");
    Transform& child = MakeTransform("Child", &root);
    Transform& grandchild = MakeTransform("Grandchild", &child);
    TakeMessages();

    // Naming the current parent again counts as success but does no work, while the other two
    // would close a cycle and are refused.
    EXPECT_TRUE(child.SetParent(&root, 0)) << "the current parent again";
    EXPECT_FALSE(child.SetParent(&child, 0)) << "itself";
    EXPECT_FALSE(root.SetParent(&grandchild, 0)) << "one of its descendants";

    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_THAT(ChildNames(root), ElementsAre("Child"));
    EXPECT_THAT(ChildNames(child), ElementsAre("Grandchild"));
}

TEST_F(TransformHierarchyTest, NoReparentingIntoOrOutOfADestroyedGameObject)
{
    Transform& doomed = MakeTransform("Doomed");
    Transform& t = MakeTransform("T");
    doomed.GetGameObject().WillDestroyGameObject();
    TakeMessages();

    EXPECT_FALSE(t.SetParent(&doomed, 0));
    EXPECT_FALSE(doomed.SetParent(&t, 0));
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_EQ(t.GetParent(), nullptr);
}

TEST_F(TransformHierarchyTest, ObjectWithoutTransformChangedListenerStillHearsOfParentChange)
{
    // The parent listens to nothing, so its own children message is absent from the list below; T
    // lacks the changed message but still gets both parent messages.
    Transform& parent = MakeTransform("P", nullptr, Listener::kNone);
    Transform& t = MakeTransform("T", nullptr, Listener::kParentOnly);
    EXPECT_FALSE(t.SendsTransformChanged());
    TakeMessages();

    t.SetParent(&parent, 0);

    EXPECT_THAT(TakeMessages(),
                ElementsAre("OnBeforeTransformParentChanged T", "OnTransformParentChanged T"));
}

TEST_F(TransformHierarchyTest, PendingChangesFlushAsOneCombinedMessage)
{
    Transform& root = MakeTransform("Root");
    Transform& t = MakeTransform("T", &root);
    MakeTransform("C", &t);
    TakeMessages();

    // These setters record what changed without sending it. The two bits are merged into 0x3 and
    // wait until a flush from an ancestor finds them.
    t.SetLocalPositionNoNotify(Vector3f(1, 0, 0));
    t.SetLocalRotationNoNotify(EulerToQuaternion(Vector3f(0, 1, 0)));
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_EQ(t.GetPendingChanges(), static_cast<uint32_t>(kPositionRotationChanged));

    // The root has nothing pending and is passed over, but the walk goes on below it. C changed
    // nothing itself and still receives T's 0x3 with the inherited bit, 0x103.
    root.SendPendingChanges();

    EXPECT_THAT(TakeMessages(), ElementsAre("OnTransformChanged T 0x3", "OnTransformChanged C 0x103"));
    EXPECT_EQ(t.GetPendingChanges(), 0u);
}

TEST_F(TransformHierarchyTest, InheritedChangeReachesTheWholeSubtreeParentsFirst)
{
    Transform& root = MakeTransform("Root");
    Transform& a = MakeTransform("A", &root);
    MakeTransform("A1", &a);
    MakeTransform("B", &root);
    TakeMessages();

    root.SetLocalScale(Vector3f(2, 2, 2));

    // The walk is depth first, so A1 comes before B. The descendants get the root's 0xb with 0x100
    // added.
    EXPECT_THAT(TakeMessages(), ElementsAre("OnTransformChanged Root 0xb", "OnTransformChanged A 0x10b",
                                            "OnTransformChanged A1 0x10b", "OnTransformChanged B 0x10b"));
}

TEST_F(TransformHierarchyTest, SiblingOrderIsAppendOrderAndRemovalKeepsIt)
{
    Transform& parent = MakeTransform("P");
    Transform& a = MakeTransform("A", &parent);
    Transform& b = MakeTransform("B", &parent);
    MakeTransform("C", &parent);
    a.SetParent(nullptr, 0);
    EXPECT_THAT(ChildNames(parent), ElementsAre("B", "C"));
    // Coming back does not restore the old slot: A goes to the end.
    a.SetParent(&parent, 0);
    EXPECT_THAT(ChildNames(parent), ElementsAre("B", "C", "A"));
    b.RemoveFromParent(Transform::kRemoveWithoutMessages);
    EXPECT_THAT(ChildNames(parent), ElementsAre("C", "A"));
    // The child count is the answer for a transform that is not in the list, so compare with it
    // before using a slot.
    EXPECT_EQ(parent.FindChildSlot(&b), parent.GetChildrenCount());
}

TEST_F(TransformHierarchyTest, RemoveFromParentWithMessagesLeavesTheParentLink)
{
    Transform& parent = MakeTransform("P");
    Transform& t = MakeTransform("T", &parent);
    TakeMessages();

    // Takes T out of the parent's list but leaves T's own link, so afterwards the two sides
    // disagree and GetParent() does not show that T has left.
    t.RemoveFromParent(Transform::kRemoveWithMessages);

    EXPECT_THAT(TakeMessages(), ElementsAre("OnBeforeTransformParentChanged T", "OnTransformChanged T 0x20",
                                            "OnTransformParentChanged T", "OnTransformChildrenChanged P"));
    EXPECT_EQ(parent.GetChildrenCount(), 0u);
    EXPECT_EQ(t.GetParent(), &parent);
}

TEST_F(TransformHierarchyTest, DepthAndAncestry)
{
    Transform& root = MakeTransform("Root");
    Transform& child = MakeTransform("Child", &root);
    Transform& grandchild = MakeTransform("Grandchild", &child);
    Transform& other = MakeTransform("Other");

    EXPECT_EQ(root.GetDepth(), 0);
    EXPECT_EQ(grandchild.GetDepth(), 2);
    EXPECT_TRUE(grandchild.IsChildOf(root));
    // A transform counts as its own child here, so a caller who needs a strict descendant must
    // exclude equality.
    EXPECT_TRUE(grandchild.IsChildOf(grandchild));
    EXPECT_FALSE(root.IsChildOf(grandchild));
    EXPECT_FALSE(grandchild.IsChildOf(other));
}

TEST_F(TransformHierarchyTest, RootsJoinAndLeaveTheActiveScene)
{
    Transform& parent = MakeTransform("P");
    Transform& t = MakeTransform("T");
    EXPECT_EQ(m_Scene->GetRootCount(), 2u);
    EXPECT_EQ(t.GetOwningScene(), m_Scene);

    t.SetParent(&parent, 0);
    EXPECT_FALSE(m_Scene->ContainsRoot(t));
    EXPECT_EQ(m_Scene->GetRootCount(), 1u);

    t.SetParent(nullptr, 0);
    dynamic_array<Transform*> roots;
    m_Scene->GetRootTransforms(roots);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], &parent);
    EXPECT_EQ(roots[1], &t);
}

TEST_F(TransformHierarchyTest, PersistentTransformNeverJoinsARootList)
{
    Transform& parent = MakeTransform("P");
    Transform& t = MakeTransform("T", &parent);
    // The flag is set while T still has a parent, so neither losing the parent nor awaking may put
    // it into a root list; the one root counted is P.
    Object::SetIsPersistent(&t, true);

    t.SetParent(nullptr, 0);
    t.AwakeFromLoad(kDidLoadFromDisk);

    EXPECT_FALSE(t.GetRootListNode().IsLinked());
    EXPECT_EQ(m_Scene->GetRootCount(), 1u);
}

TEST_F(TransformHierarchyTest, AwakeJoinsTheSceneBeingActivatedElseTheActiveOne)
{
    Transform& t = MakeTransform("T");
    Scene::RemoveRootTransform(t);
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    Scene* loading = scenes.CreateSceneRecord("Assets/Loading.orvex", "", 1);
    // While a scene is being integrated, a root that awakes joins it in place of the active scene.
    scenes.PushIntegratingScene(*loading);
    t.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(loading->ContainsRoot(t));

    Scene::RemoveRootTransform(t);
    // Popping marks the scene as loaded. T was taken out of its list first, so the next awake has
    // to choose a scene again.
    scenes.PopIntegratingScene();
    EXPECT_EQ(loading->loadState, kSceneLoaded);
    EXPECT_EQ(scenes.GetActiveScene(), m_Scene) << "a scene already active stays active";
    t.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(m_Scene->ContainsRoot(t));
}

// A transform whose child list a test can damage the way a broken file would.
class DamagedTransform : public Transform
{
    ORVEX_DECLARE_CLASS(DamagedTransform, Transform, 242, false)
public:
    DamagedTransform(MemLabelId label, ObjectCreationMode mode) : Transform(label, mode) {}
    // Writing through this reference skips the bookkeeping of SetParent, so the list and the
    // children's parent links can be made to disagree.
    TransformChildren& RawChildren() { return m_Children; }
};

class TransformConsistencyTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override { RegisterEngineClassOf<DamagedTransform>(); }
};

TEST_F(TransformConsistencyTest, RepairsTheChildList)
{
    DamagedTransform& t = Produce<DamagedTransform>();
    t.Reset();
    Transform& a = MakeTransform("A");
    Transform& other = MakeTransform("Other");
    Transform& b = MakeTransform("B", &other);
    a.SetParent(&t, Transform::kDisableTransformMessage);
    // One good entry, a null, a repeat of the first and a child whose parent is someone else. The
    // repeat is reported before the null although it comes after it in the list, so repeats are
    // dealt with first.
    Transform* const damaged[] = {&a, nullptr, &a, &b};
    t.RawChildren().assign(std::begin(damaged), std::end(damaged));
    LogCapture log;

    t.CheckConsistency();

    ASSERT_EQ(t.GetChildrenCount(), 1u);
    EXPECT_EQ(&t.GetChild(0), &a);
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("CheckConsistency: Transform child is linked multiple times to parent; removed "
                            "extraneous links from parent",
                            "CheckConsistency: Transform child can't be loaded",
                            "CheckConsistency: Transform child has another parent"));
}

// A crafted file may repeat one child any number of times: the repair keeps
// one entry and reports once, in time linear in the list (removing repeats
// one by one would move the rest of a million entries a million times).
TEST_F(TransformConsistencyTest, AChildRepeatedAMillionTimesKeepsOneEntry)
{
    DamagedTransform& t = Produce<DamagedTransform>();
    t.Reset();
    Transform& a = MakeTransform("A");
    Transform& b = MakeTransform("B");
    a.SetParent(&t, Transform::kDisableTransformMessage);
    b.SetParent(&t, Transform::kDisableTransformMessage);
    constexpr size_t kRepeats = 1000000;
    Transform::TransformChildren& children = t.RawChildren();
    children.clear();
    // The two children alternate, so equal entries are never neighbours and the repair has to
    // remember what it has seen. First appearances decide the order, A then B.
    for (size_t i = 0; i < kRepeats; ++i)
        children.push_back(i % 2 == 0 ? &a : &b);
    LogCapture log;

    t.CheckConsistency();

    ASSERT_EQ(t.GetChildrenCount(), 2u);
    EXPECT_EQ(&t.GetChild(0), &a);
    EXPECT_EQ(&t.GetChild(1), &b);
    EXPECT_EQ(log.TakeMessages().size(), 2u);
}

TEST_F(TransformConsistencyTest, RepairsLocalValues)
{
    DamagedTransform& t = Produce<DamagedTransform>();
    const float nan = std::nanf("");
    const float inf = INFINITY;
    t.SetLocalTRS(Vector3f(1, 2, 3), Quaternionf::identity, Vector3f(2, 2, 2));
    // A component that is not finite becomes 0 and the valid y stays. A quaternion of all zeros
    // describes no rotation and becomes the identity.
    t.SetLocalPosition(Vector3f(nan, 2, -inf));
    t.SetLocalRotation(Quaternionf(0, 0, 0, 0));
    t.SetLocalScale(Vector3f(nan, nan, nan));
    // The scale type is worked out when the scale is set, so here it stems from the NaN values and
    // would be stale if the repair wrote the scale without classifying it anew.
    ASSERT_EQ(t.GetScaleType(), kNonUniformScaleMirrored);

    t.CheckConsistency();

    EXPECT_EQ(t.GetLocalPosition(), Vector3f(0, 2, 0));
    EXPECT_EQ(t.GetLocalRotation(), Quaternionf::identity);
    EXPECT_EQ(t.GetLocalScale(), Vector3f(0, 0, 0)) << "not 1";
    EXPECT_EQ(t.GetScaleType(), kUniformScale) << "the repaired scale is classified again";
}

TEST_F(TransformConsistencyTest, RelinksAChildItsParentLost)
{
    DamagedTransform& parent = Produce<DamagedTransform>();
    Transform& child = MakeTransform("Child");
    child.SetParent(&parent, Transform::kDisableTransformMessage);
    // The child still names its parent, but the parent no longer lists it. The child's own check
    // is the one that mends this.
    parent.RawChildren().clear();

    child.CheckConsistency();

    ASSERT_EQ(parent.GetChildrenCount(), 1u);
    EXPECT_EQ(&parent.GetChild(0), &child);
}

TEST_F(TransformHierarchyTest, MergeMovesTheSlotChildrenAndLocalValues)
{
    Transform& parent = MakeTransform("P");
    Transform& before = MakeTransform("Before", &parent);
    Transform& from = MakeTransform("From", &parent);
    Transform& after = MakeTransform("After", &parent);
    Transform& childA = MakeTransform("A", &from);
    Transform& childB = MakeTransform("B", &from);
    from.SetLocalTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0, 1, 0)), Vector3f(2, 2, 2));
    RectTransform& into = MakeRectTransform("Into");
    ASSERT_TRUE(m_Scene->ContainsRoot(into));
    TakeMessages();

    // Into takes over From's slot between its siblings, its children and, as the last argument is
    // true, its local values. None of it sends a message; the changed local values stay in the
    // pending bits instead.
    MergeTransformInto(from, into, true);

    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_EQ(from.GetParent(), nullptr);
    EXPECT_EQ(from.GetChildrenCount(), 0u);
    EXPECT_EQ(into.GetParent(), &parent);
    EXPECT_FALSE(m_Scene->ContainsRoot(into));
    EXPECT_EQ(&parent.GetChild(0), &before);
    EXPECT_EQ(&parent.GetChild(1), &into) << "takes the merged transform's place";
    EXPECT_EQ(&parent.GetChild(2), &after);
    EXPECT_EQ(childA.GetParent(), &into);
    EXPECT_EQ(childB.GetParent(), &into);
    EXPECT_EQ(into.GetChildrenCount(), 2u);
    EXPECT_EQ(into.GetLocalRotation(), from.GetLocalRotation());
    EXPECT_EQ(into.GetLocalScale(), Vector3f(2, 2, 2));
    EXPECT_EQ(into.GetScaleType(), kUniformScale);
    // P is a plain transform without a rectangle, so the anchored position is the x and y of the
    // local position (1, 2, 3).
    EXPECT_EQ(into.GetAnchoredPosition(), Vector2f(1, 2));
    EXPECT_EQ(into.GetPendingChanges() & kTRSChanged, static_cast<uint32_t>(kTRSChanged));
}

TEST_F(TransformHierarchyTest, MergeIntoAParentedTransformDropsTheSourceSlot)
{
    Transform& parent = MakeTransform("P");
    Transform& from = MakeTransform("From", &parent);
    Transform& otherParent = MakeTransform("Q");
    Transform& into = MakeTransform("Into", &otherParent);
    into.SetLocalPosition(Vector3f(5, 5, 5));

    // Into already has a parent and keeps it, so From's slot is removed rather than taken over.
    // With the last argument false the local position stays (5, 5, 5).
    MergeTransformInto(from, into, false);

    EXPECT_EQ(parent.GetChildrenCount(), 0u);
    EXPECT_EQ(into.GetParent(), &otherParent);
    EXPECT_EQ(into.GetLocalPosition(), Vector3f(5, 5, 5));
}

// Tries to leave its parent while the parent's game object is deactivating it.
class ReparentOnDeactivate : public Component
{
    ORVEX_DECLARE_CLASS(ReparentOnDeactivate, Component, 243, false)
public:
    ReparentOnDeactivate(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    // Runs in the middle of the parent's deactivation, the moment at which a change of the
    // hierarchy must be refused.
    void Deactivate(DeactivateOperation) override
    {
        result = GetGameObject().GetTransform().SetParent(nullptr, 0);
    }
    // Starts as true, so a false shows both that Deactivate ran and that the move was refused.
    bool result = true;
};

class TransformActivationTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override { RegisterEngineClassOf<ReparentOnDeactivate>(); }
};

TEST_F(TransformActivationTest, NoReparentingWhileTheParentIsBeingDeactivated)
{
    Transform& parent = MakeTransform("P");
    Transform& child = MakeTransform("C", &parent);
    ReparentOnDeactivate& component = Produce<ReparentOnDeactivate>();
    child.GetGameObject().AddComponentInternal(&component);
    LogCapture log;

    parent.GetGameObject().SetActive(false);

    EXPECT_FALSE(component.result);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_THAT(
        log.TakeMessages(),
        ElementsAre("Cannot change GameObject hierarchy while activating or deactivating the parent."));
}

// Before its parent changes, runs what the test asks: destroys a game object
// or moves its own transform elsewhere.
class ActOnParentChange : public Component
{
    ORVEX_DECLARE_CLASS(ActOnParentChange, Component, 244, false)
public:
    ActOnParentChange(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        // Registered for the message that goes out before the link changes, so what the handler
        // does happens in the middle of SetParent or RemoveFromParent.
        RegisterMessageHandler(kClassID, kOnBeforeTransformParentChanged, &Act, 0);
    }

    int32_t destroyInstanceID = 0;
    Transform* moveTo = nullptr;
    // Moved under this component's own transform.
    Transform* adopt = nullptr;

private:
    static void Act(Object* receiver, int, MessageData&)
    {
        auto& self = *static_cast<ActOnParentChange*>(receiver);
        // Each order is taken out before it is carried out. The move sends this same message to
        // this component again, and an order still in place would run a second time from inside
        // the first. The tests give a component one order at a time.
        const int32_t destroy = std::exchange(self.destroyInstanceID, 0);
        Transform* moveTo = std::exchange(self.moveTo, nullptr);
        if (Transform* adopt = std::exchange(self.adopt, nullptr))
            adopt->SetParent(&self.GetGameObject().GetTransform(), 0);
        if (destroy != 0)
            DestroyObjectWithChecks(FindLiveObject(destroy));
        if (moveTo != nullptr)
            self.GetGameObject().GetTransform().SetParent(moveTo, 0);
    }
};

class TransformLifetimeTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override { RegisterEngineClassOf<ActOnParentChange>(); }
};

// What a message handler does to the objects of a reparenting decides what is
// left of it: never a link to a freed transform, never a child listed twice.
TEST_F(TransformLifetimeTest, AHandlerThatDestroysOrMovesDuringReparentingWins)
{
    enum class Act
    {
        kDestroyNewParent,
        kDestroyChild,
        kDestroyOldParent,
        kMoveChildElsewhere,
    };
    for (const Act act :
         {Act::kDestroyNewParent, Act::kDestroyChild, Act::kDestroyOldParent, Act::kMoveChildElsewhere})
    {
        SCOPED_TRACE(static_cast<int>(act));
        Transform& oldParent = MakeTransform("Old");
        Transform& newParent = MakeTransform("New");
        Transform& elsewhere = MakeTransform("Elsewhere");
        Transform& child = MakeTransform("Child", &oldParent);
        ActOnParentChange& actor = Produce<ActOnParentChange>();
        child.GetGameObject().AddComponentInternal(&actor);
        // IDs are read now, since the objects may be gone when SetParent returns.
        const int32_t childID = child.GetInstanceID();
        const int32_t newParentID = newParent.GetInstanceID();
        switch (act)
        {
        case Act::kDestroyNewParent:
            actor.destroyInstanceID = newParent.GetGameObject().GetInstanceID();
            break;
        case Act::kDestroyChild:
            actor.destroyInstanceID = child.GetGameObject().GetInstanceID();
            break;
        case Act::kDestroyOldParent:
            actor.destroyInstanceID = oldParent.GetGameObject().GetInstanceID();
            break;
        case Act::kMoveChildElsewhere:
            actor.moveTo = &elsewhere;
            break;
        }

        // In all four cases the state the call started from no longer holds once the handler has
        // run, so the call gives up and returns false, leaving what the handler did.
        EXPECT_FALSE(child.SetParent(&newParent, Transform::kWorldPositionStays));

        // The reference may point to a freed transform, so it is followed only if the ID still
        // finds an object.
        if (FindLiveObject(newParentID) != nullptr)
        {
            EXPECT_EQ(newParent.GetChildrenCount(), 0u);
        }
        if (act == Act::kDestroyNewParent)
        {
            EXPECT_EQ(child.GetParent(), &oldParent);
            EXPECT_THAT(ChildNames(oldParent), ElementsAre("Child"));
        }
        else if (act == Act::kMoveChildElsewhere)
        {
            EXPECT_EQ(child.GetParent(), &elsewhere);
            EXPECT_THAT(ChildNames(elsewhere), ElementsAre("Child"));
            EXPECT_THAT(ChildNames(oldParent), IsEmpty());
        }
        else
        {
            // Covers two cases: destroying the child itself, and destroying the old parent, which
            // takes the child with it.
            EXPECT_EQ(FindLiveObject(childID), nullptr);
        }
    }
}

TEST_F(TransformLifetimeTest, AHandlerThatPutsTheNewParentUnderTheChildMakesNoCycle)
{
    Transform& oldParent = MakeTransform("Old");
    Transform& child = MakeTransform("Child", &oldParent);
    Transform& newParent = MakeTransform("New");
    ActOnParentChange& actor = Produce<ActOnParentChange>();
    child.GetGameObject().AddComponentInternal(&actor);
    // When SetParent is called New is still a root, so a cycle check made at the start would pass.
    // The handler then hangs New below Child, and linking Child below New would close a ring; this
    // has to be noticed after the handler has run.
    actor.adopt = &newParent;

    EXPECT_FALSE(child.SetParent(&newParent, Transform::kWorldPositionStays));

    EXPECT_EQ(child.GetParent(), &oldParent);
    EXPECT_EQ(newParent.GetParent(), &child);
    EXPECT_THAT(ChildNames(oldParent), ElementsAre("Child"));
    EXPECT_THAT(ChildNames(child), ElementsAre("New"));
    EXPECT_EQ(newParent.GetDepth(), 2);
    newParent.SetLocalPosition(Vector3f(1, 2, 3));
    EXPECT_EQ(newParent.GetPosition(), Vector3f(1, 2, 3));
}

TEST_F(TransformLifetimeTest, LeavingAParentThatAHandlerDestroysTouchesNothingFreed)
{
    Transform& parent = MakeTransform("Parent");
    Transform& child = MakeTransform("Child", &parent);
    Transform& elsewhere = MakeTransform("Elsewhere");
    ActOnParentChange& actor = Produce<ActOnParentChange>();
    child.GetGameObject().AddComponentInternal(&actor);
    const int32_t childID = child.GetInstanceID();

    actor.destroyInstanceID = parent.GetGameObject().GetInstanceID();
    // The handler destroys the parent and, with it, the child whose member function is running.
    // After the message that function has to find this out before it touches either.
    child.RemoveFromParent(Transform::kRemoveWithMessages);
    EXPECT_EQ(FindLiveObject(childID), nullptr) << "destroyed with its parent";

    Transform& other = MakeTransform("Other", &elsewhere);
    ActOnParentChange& mover = Produce<ActOnParentChange>();
    other.GetGameObject().AddComponentInternal(&mover);
    Transform& target = MakeTransform("Target");
    mover.moveTo = &target;
    // By the time the message returns the transform is under Target, so the removal must not go on
    // and unlink it from there.
    other.RemoveFromParent(Transform::kRemoveWithMessages);
    EXPECT_EQ(other.GetParent(), &target) << "the handler's move stands";
    EXPECT_THAT(ChildNames(target), ElementsAre("Other"));
    EXPECT_THAT(ChildNames(elsewhere), IsEmpty());
}

namespace
{
// A chain far deeper than the call stack could follow one frame per level.
TEST_F(TransformHierarchyTest, AHundredThousandDeepChainIsWalkedWithoutRecursion)
{
    constexpr int kDepth = 100000;
    const std::vector<GameObject*> chain = MakeChain(kDepth);
    GameObject& root = *chain.front();
    GameObject& leaf = *chain.back();
    leaf.SetName("Leaf");
    // The recorder sits on the leaf alone, so one recorded message proves that the walk got down
    // through all levels.
    leaf.AddComponentInternal(&Produce<ParentMessageRecorder>());
    Transform& leafTransform = leaf.GetTransform();
    EXPECT_EQ(leafTransform.GetDepth(), kDepth - 1);

    root.SetActiveRecursively(true);
    EXPECT_TRUE(leaf.IsActiveInHierarchy());
    EXPECT_TRUE(chain[kDepth / 2]->IsSelfActive());
    // Changes the root's own flag; the levels below keep theirs, which is why one call on the root
    // is enough to bring the leaf back.
    root.SetActive(false);
    EXPECT_FALSE(leaf.IsActiveInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(leaf.IsActiveInHierarchy());

    TakeMessages();
    root.GetTransform().SendMessageToHierarchy(kOnBeforeTransformParentChanged);
    EXPECT_THAT(TakeMessages(), ElementsAre("OnBeforeTransformParentChanged Leaf"));

    // Read before the move, so that a world position cached here would show up as stale
    // afterwards.
    EXPECT_EQ(leafTransform.GetPosition(), Vector3f::zero);
    root.GetTransform().SetLocalPosition(Vector3f(1, 2, 3));
    EXPECT_EQ(leafTransform.GetPosition(), Vector3f(1, 2, 3));
    root.GetTransform().SetLocalPositionNoNotify(Vector3f(4, 5, 6));
    root.GetTransform().SendPendingChanges();
    root.GetTransform().InvalidateCacheRecursive();
    EXPECT_EQ(leafTransform.GetPosition(), Vector3f(4, 5, 6));

    // Reparenting the chain sends every level its parent change; each level
    // refreshing its whole subtree's activation again would take minutes.
    Transform& holder = MakeTransform("Holder", nullptr, Listener::kNone);
    holder.SetLocalPosition(Vector3f(10, 0, 0));
    ASSERT_TRUE(root.GetTransform().SetParent(&holder, 0));
    // The holder's 10 is added to the root's 4, giving 14. The holder listens to nothing and adds
    // no message of its own.
    EXPECT_EQ(leafTransform.GetPosition(), Vector3f(14, 5, 6));
    EXPECT_THAT(TakeMessages(), ElementsAre("OnBeforeTransformParentChanged Leaf", "OnTransformParentChanged Leaf"));
    holder.GetGameObject().SetActive(false);
    EXPECT_FALSE(leaf.IsActiveInHierarchy());
    holder.GetGameObject().SetActive(true);
    ASSERT_TRUE(root.GetTransform().SetParent(nullptr, Transform::kWorldPositionStays));
    EXPECT_TRUE(leaf.IsActiveInHierarchy());

    EXPECT_EQ(m_Scene->GetRootCount(), 2u);
    // Destroying the root takes the chain with it, so the leaf is looked up by ID afterwards; the
    // holder is the one root left.
    const int32_t leafID = leaf.GetInstanceID();
    DestroyObjectWithChecks(&root);
    EXPECT_EQ(FindLiveObject(leafID), nullptr);
    EXPECT_EQ(m_Scene->GetRootCount(), 1u);
}
} // namespace
