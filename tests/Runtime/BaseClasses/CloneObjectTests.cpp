/*
 * Clones small hierarchies, single components and loose objects, then checks what was copied, what
 * is still shared and that the source did not change. The common source is an enemy with a weapon
 * child and a holder whose references point inside and outside the hierarchy. Helper components
 * destroy parts of a clone, or all of it, while it is being woken. Clones are passed through Keep,
 * which notes their ids so that the teardown can destroy whatever is still alive.
 */
#include "Runtime/BaseClasses/CloneObject.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Transform/RectTransform.h"
#include "tests/Runtime/BaseClasses/ReferenceTestClasses.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// On waking as a copy, destroys the first child of its game object: a
// handler that removes part of what the cloning is still waking.
class ChildDestroyer : public Component
{
    ORVEX_DECLARE_CLASS(ChildDestroyer, Component, 253, false)
public:
    ChildDestroyer(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        Super::AwakeFromLoad(mode);
        // The component can be without a game object, in which case there is no transform to look
        // at.
        Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObject().QueryTransform() : nullptr;
        // Acts for the mode used when waking a copy, so other wake-ups leave the children of the
        // source in place.
        if (mode == kInstantiateOrCreateFromCodeAwakeFromLoad && transform != nullptr &&
            transform->GetChildrenCount() != 0)
            DestroyObjectWithChecks(&transform->GetChild(0).GetGameObject());
    }
};

// On waking as a copy, destroys its own game object: the whole clone is gone
// before the cloning call returns.
class SelfDestroyer : public Component
{
    ORVEX_DECLARE_CLASS(SelfDestroyer, Component, 254, false)
public:
    SelfDestroyer(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        Super::AwakeFromLoad(mode);
        // Same mode check as above: without it the source's own wake-up in another mode could
        // destroy the source.
        if (mode == kInstantiateOrCreateFromCodeAwakeFromLoad && GetGameObjectPtr() != nullptr)
            DestroyObjectWithChecks(GetGameObjectPtr());
    }
};

class CloneObjectTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterEngineClassOf<ReferenceHolder>();
        RegisterEngineClassOf<SharedTestAsset>();
        RegisterEngineClassOf<PlacementRecorder>();
        RegisterEngineClassOf<ChildDestroyer>();
        RegisterEngineClassOf<SelfDestroyer>();
    }

    void TearDown() override
    {
        // Ids are kept instead of pointers, because a clone may have been destroyed before the
        // teardown; its lookup then gives null and it is skipped.
        for (int32_t id : m_Clones)
        {
            Object* clone = FindLiveObject(id);
            if (clone == nullptr)
                continue;
            // A component's clone came with a copied game object, so that object is destroyed as a
            // whole, not the component alone. A loose component has none and is destroyed itself.
            if (clone->IsDerivedFrom(ClassID::Component) && static_cast<Component*>(clone)->GetGameObjectPtr())
                clone = static_cast<Component*>(clone)->GetGameObjectPtr();
            DestroyObjectWithChecks(clone);
        }
        HierarchyTest::TearDown();
    }

    // Notes the clone for the teardown and checks its class before the static cast, which would
    // not notice a wrong type by itself.
    template <class T>
    T& Keep(Object* clone)
    {
        EXPECT_NE(clone, nullptr);
        m_Clones.push_back(clone->GetInstanceID());
        EXPECT_TRUE(clone->IsDerivedFrom(T::kClassID));
        return *static_cast<T*>(clone);
    }

    template <class T>
    T& AddTo(GameObject& gameObject)
    {
        T& component = Produce<T>();
        gameObject.AddComponentInternal(&component);
        return component;
    }

    // "Enemy" with a child "Weapon"; the enemy's holder refers to the weapon
    // (strongly) and to a shared asset.
    GameObject& MakeEnemy()
    {
        GameObject& enemy = MakeObject("Enemy", Listener::kNone);
        Transform& weapon = MakeTransform("Weapon", &enemy.GetTransform(), Listener::kNone);
        weapon.SetLocalPosition(Vector3f(0.0f, 1.0f, 0.0f));
        ReferenceHolder& holder = AddTo<ReferenceHolder>(enemy);
        holder.strong = &weapon.GetGameObject();
        // The raw pointer goes into m_Asset first and then into the weak reference, so a test can
        // later compare ids with the asset.
        holder.weak = m_Asset = &Produce<SharedTestAsset>();
        holder.value = 7;
        return enemy;
    }

    SharedTestAsset* m_Asset = nullptr;
    std::vector<int32_t> m_Clones;
};

TEST_F(CloneObjectTest, CloneReferencesItsOwnChildAndTheSameSharedAsset)
{
    GameObject& enemy = MakeEnemy();
    GameObject& clone = Keep<GameObject>(CloneObject(enemy));

    // The suffix goes to the root alone; the child keeps its plain name, as checked below.
    EXPECT_STREQ(clone.GetName(), "Enemy(Clone)");
    ASSERT_EQ(clone.GetTransform().GetChildrenCount(), 1u);
    GameObject& clonedWeapon = clone.GetTransform().GetChild(0).GetGameObject();
    EXPECT_NE(&clonedWeapon, &enemy.GetTransform().GetChild(0).GetGameObject());
    EXPECT_STREQ(clonedWeapon.GetName(), "Weapon");
    EXPECT_EQ(clone.GetTransform().GetChild(0).GetLocalPosition(), Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(clone.GetTransform().GetParent(), nullptr);

    ReferenceHolder* holder = clone.QueryComponent<ReferenceHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder, enemy.QueryComponent<ReferenceHolder>());
    // The two references show the rule: a target inside the cloned hierarchy is redirected to its
    // copy, while a target outside it stays the same object.
    EXPECT_EQ(holder->strong.GetInstanceID(), clonedWeapon.GetInstanceID());
    EXPECT_EQ(holder->weak.GetInstanceID(), m_Asset->GetInstanceID());
    EXPECT_EQ(holder->value, 7);
    EXPECT_EQ(&holder->GetGameObject(), &clone);
    // The source is untouched.
    EXPECT_EQ(enemy.QueryComponent<ReferenceHolder>()->strong.GetInstanceID(),
              enemy.GetTransform().GetChild(0).GetGameObject().GetInstanceID());
}

TEST_F(CloneObjectTest, CloningACloneAppendsTheSuffixAgain)
{
    GameObject& clone = Keep<GameObject>(CloneObject(MakeEnemy()));
    GameObject& second = Keep<GameObject>(CloneObject(clone));
    EXPECT_STREQ(second.GetName(), "Enemy(Clone)(Clone)");
}

TEST_F(CloneObjectTest, CloningAComponentCopiesItsGameObjectAndReturnsItsOwnCopy)
{
    GameObject& enemy = MakeEnemy();
    ReferenceHolder& source = *enemy.QueryComponent<ReferenceHolder>();
    // Cloning the component copies the whole game object, so the result must be the holder on the
    // new object, not a second holder on the enemy.
    ReferenceHolder& clone = Keep<ReferenceHolder>(CloneObject(source));
    EXPECT_NE(&clone, &source);
    EXPECT_NE(&clone.GetGameObject(), &enemy);
    EXPECT_EQ(clone.GetGameObject().QueryComponent<ReferenceHolder>(), &clone);
    EXPECT_STREQ(clone.GetGameObject().GetName(), "Enemy(Clone)");
}

TEST_F(CloneObjectTest, CloningAChildCopiesItsSubtreeAsARoot)
{
    GameObject& enemy = MakeEnemy();
    // Moves the parent off the origin so that local and world positions differ: the weapon sits at
    // (0, 1, 0) locally but at (5, 1, 0) in the world. The parentless clone must keep the local
    // value.
    enemy.GetTransform().SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    Transform& weapon = enemy.GetTransform().GetChild(0);
    Transform& blade = MakeTransform("Blade", &weapon, Listener::kNone);
    GameObject& clone = Keep<GameObject>(CloneObject(weapon.GetGameObject()));
    EXPECT_EQ(clone.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(clone.GetTransform().GetLocalPosition(), weapon.GetLocalPosition());
    ASSERT_EQ(clone.GetTransform().GetChildrenCount(), 1u);
    EXPECT_NE(&clone.GetTransform().GetChild(0), &blade);
    // The clone must not be hung under the source's parent: the enemy still has its one child.
    EXPECT_EQ(enemy.GetTransform().GetChildrenCount(), 1u);
}

// A rect transform's own fields come over through a copy of its serialized
// data, after the hierarchy is rebuilt structurally: the copy must leave the
// clone's parent and children as the rebuild made them.
TEST_F(CloneObjectTest, ClonedRectTransformsKeepTheHierarchyTheCloneBuilt)
{
    // The canvas is the parent of what gets cloned and is not cloned itself. A parent link copied
    // with the serialized fields would make the clone point at it.
    RectTransform& canvas = MakeRectTransform("Canvas");
    RectTransform& panel = MakeRectTransform("Panel", &canvas);
    panel.SetAnchorMin(Vector2f(0.25f, 0.0f));
    panel.SetSizeDelta(Vector2f(40.0f, 30.0f));
    RectTransform& first = MakeRectTransform("First", &panel);
    MakeRectTransform("Second", &panel);

    GameObject& clone = Keep<GameObject>(CloneObject(panel.GetGameObject()));
    ASSERT_TRUE(clone.GetTransform().IsDerivedFrom(ClassID::RectTransform));
    RectTransform& cloned = static_cast<RectTransform&>(clone.GetTransform());
    EXPECT_EQ(cloned.GetParent(), nullptr);
    EXPECT_EQ(cloned.GetAnchorMin(), Vector2f(0.25f, 0.0f));
    EXPECT_EQ(cloned.GetSizeDelta(), Vector2f(40.0f, 30.0f));
    ASSERT_EQ(cloned.GetChildrenCount(), 2u);
    EXPECT_STREQ(cloned.GetChild(0).GetGameObject().GetName(), "First");
    EXPECT_STREQ(cloned.GetChild(1).GetGameObject().GetName(), "Second");
    // Checks both directions of the link: each child names the clone as its parent, and no child
    // is one of the source's own.
    for (size_t index = 0; index < 2; ++index)
    {
        EXPECT_EQ(cloned.GetChild(index).GetParent(), &cloned);
        EXPECT_NE(&cloned.GetChild(index), &panel.GetChild(index));
    }

    // The source side must be intact as well: a clone that took over the copied child links could
    // have pulled these children away.
    ASSERT_EQ(canvas.GetChildrenCount(), 1u);
    EXPECT_EQ(&canvas.GetChild(0), &panel);
    ASSERT_EQ(panel.GetChildrenCount(), 2u);
    EXPECT_EQ(&panel.GetChild(0), &first);
    EXPECT_EQ(first.GetParent(), &panel);
}

TEST_F(CloneObjectTest, PlacedCloneIsPositionedBeforeItWakes)
{
    GameObject& enemy = MakeEnemy();
    AddTo<PlacementRecorder>(enemy);
    const Vector3f target(3.0f, -2.0f, 8.0f);
    GameObject& clone = Keep<GameObject>(CloneObjectAt(enemy, target, Quaternionf::identity));
    PlacementRecorder* recorder = clone.QueryComponent<PlacementRecorder>();
    ASSERT_NE(recorder, nullptr);
    ASSERT_FALSE(recorder->positionsAtAwake.empty());
    // The first recorded position counts. If the clone were moved after waking, its final position
    // would be right, but this entry would hold the old one.
    EXPECT_EQ(recorder->positionsAtAwake.front(), target);
    EXPECT_EQ(clone.GetTransform().GetPosition(), target);
}

TEST_F(CloneObjectTest, ObjectWithoutGameObjectIsCopiedAloneWithItsSelfReferenceRedirected)
{
    // A component that was never added to a game object, so there is no hierarchy to copy along
    // with it.
    ReferenceHolder& loose = Produce<ReferenceHolder>();
    // The reference to itself lies inside the copied set and must lead to the copy, while the
    // asset below lies outside and stays shared.
    loose.strong = &loose;
    loose.weak = &Produce<SharedTestAsset>();
    loose.value = 11;
    ReferenceHolder& clone = Keep<ReferenceHolder>(CloneObject(loose));
    EXPECT_NE(&clone, &loose);
    EXPECT_EQ(clone.GetGameObjectPtr(), nullptr);
    EXPECT_EQ(clone.value, 11);
    EXPECT_EQ(clone.strong.GetInstanceID(), clone.GetInstanceID());
    EXPECT_EQ(clone.weak.GetInstanceID(), loose.weak.GetInstanceID());
}

TEST_F(CloneObjectTest, InactiveSourceGivesInactiveClone)
{
    GameObject& enemy = MakeEnemy();
    enemy.SetActive(false);
    GameObject& clone = Keep<GameObject>(CloneObject(enemy));
    // Both the object's own flag and the resulting state in the hierarchy are checked, since the
    // clone is a root and nothing above it could make it inactive.
    EXPECT_FALSE(clone.IsSelfActive());
    EXPECT_FALSE(clone.IsActiveInHierarchy());
}

TEST_F(CloneObjectTest, AwakeHandlerDestroyingPartOfTheCloneLeavesTheRestAwake)
{
    GameObject& enemy = MakeEnemy();
    // Added before the recorder, so that the recorder's wake-up is one that can still be
    // outstanding when the child is destroyed.
    AddTo<ChildDestroyer>(enemy);
    AddTo<PlacementRecorder>(enemy);
    GameObject& clone = Keep<GameObject>(CloneObject(enemy));
    EXPECT_EQ(clone.GetTransform().GetChildrenCount(), 0u);
    EXPECT_EQ(enemy.GetTransform().GetChildrenCount(), 1u) << "the source keeps its child";
    PlacementRecorder* recorder = clone.QueryComponent<PlacementRecorder>();
    ASSERT_NE(recorder, nullptr);
    // Exactly one entry: the recorder was neither skipped after the destruction nor woken twice.
    EXPECT_EQ(recorder->positionsAtAwake.size(), 1u);
}
TEST_F(CloneObjectTest, AwakeHandlerDestroyingTheWholeCloneGivesNull)
{
    GameObject& enemy = MakeEnemy();
    AddTo<SelfDestroyer>(enemy);
    const Vector3f target(1.0f, 2.0f, 3.0f);
    // Cloned as a game object, as a component and placed: the caller must not
    // get back a pointer to what the waking destroyed.
    EXPECT_EQ(CloneObject(enemy), nullptr);
    // The holder's clone brings the SelfDestroyer with it, because the whole game object is
    // copied, so this form loses its result too.
    EXPECT_EQ(CloneObject(*enemy.QueryComponent<ReferenceHolder>()), nullptr);
    EXPECT_EQ(CloneObjectAt(enemy, target, Quaternionf::identity), nullptr);
    EXPECT_EQ(enemy.GetTransform().GetChildrenCount(), 1u) << "the source is untouched";
}

TEST_F(CloneObjectTest, AHundredThousandDeepHierarchyClonesWithoutRecursion)
{
    // Deep enough that a clone, wake-up or destruction with one nested call per level would be
    // likely to exhaust the stack.
    constexpr int kDepth = 100000;
    const std::vector<GameObject*> chain = MakeChain(kDepth);
    GameObject* root = chain.front();
    chain.back()->SetName("Leaf");
    root->SetActiveRecursively(true);

    GameObject& clone = Keep<GameObject>(CloneObject(*root));
    // Walks down in a loop for the same reason. The count starts at 1 for the root and grows by
    // one per child, so 100000 levels take 99999 steps and end at the leaf, which has no child.
    Transform* level = &clone.GetTransform();
    int depth = 1;
    for (; level->GetChildrenCount() == 1; ++depth)
        level = &level->GetChild(0);
    EXPECT_EQ(depth, kDepth);
    EXPECT_STREQ(level->GetGameObject().GetName(), "Leaf");
    EXPECT_TRUE(level->GetGameObject().IsActiveInHierarchy());
    DestroyObjectWithChecks(root);
}
} // namespace
