/*
 * Adds colliders to game objects and checks the kit shapes they build: geometry, filter words,
 * flags, material, and the body a shape hangs on. The shape exists as soon as the component is
 * added, and later changes must show in it or in its replacement, so the tests call GetShape again
 * after a change. Older stored records, asset marking and scene queries are covered as well. The
 * last suite repeats one series of size, center and scale changes for boxes with different bodies
 * and trigger settings, asking the scene after each change without a simulation step.
 */
#include "Runtime/BaseClasses/UnusedAssetMarking.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "tests/Runtime/Physics/PhysicsTestFixture.h"
#include "tests/support/OlderRecordRead.h"

#include <gtest/gtest.h>

namespace
{
// A component whose game object then handles the given collision messages.
template <int32_t ClassID, uint32_t Messages>
class CollisionListener : public Component
{
    // A different ClassID makes each instantiation a class of its own for the engine, so both
    // listeners can sit on one object.
    ORVEX_DECLARE_CLASS(CollisionListener, Component, ClassID, false)
public:
    CollisionListener(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    // The value 2 alone leads to the enter and exit request 0x21400; with the 1 of the other
    // listener added it becomes 0x21C00.
    uint32_t GetSupportedMessages() override { return Messages; }
};
using StayListener = CollisionListener<242, 1>;
using EnterListener = CollisionListener<243, 2>;

class ColliderTest : public PhysicsTest
{
protected:
    void RegisterExtraClasses() override
    {
        PhysicsTest::RegisterExtraClasses();
        RegisterEngineClassOf<StayListener>();
        RegisterEngineClassOf<EnterListener>();
    }
};

TEST_F(ColliderTest, AStaticBoxGetsItsScaledHalfExtentsAndFilterWords)
{
    GameObject& object = MakeObject("box", Listener::kNone);
    object.SetLayer(8);
    // Layer and scale are set before the collider is added, so the first shape is built from them.
    // The default size 1 under scale -2 gives a half extent of 1: the sign is dropped.
    object.GetTransform().SetLocalScale(Vector3f(-2.0f, 1.0f, 1.0f));
    BoxCollider& box = AddComponent<BoxCollider>(object);
    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(box.GetAttachedRigidbody(), nullptr);
    const physicskit::BoxGeometry& geometry = box.GetShape()->GetGeometry().Box();
    EXPECT_EQ(geometry.halfExtents.x, 1.0f);
    EXPECT_EQ(geometry.halfExtents.y, 0.5f);
    EXPECT_EQ(geometry.halfExtents.z, 0.5f);

    const physicskit::FilterData simulation = box.GetShape()->GetSimulationFilterData();
    // With no listener on the object word0 is just the layer. word1 carries the instance ID, and
    // word2 is 1 here but 2 for a collider on a dynamic body.
    EXPECT_EQ(simulation.word0, 8u);
    EXPECT_EQ(simulation.word1, static_cast<uint32_t>(box.GetInstanceID()));
    EXPECT_EQ(simulation.word2, 1u);
    EXPECT_EQ(box.GetShape()->GetQueryFilterData().word1, static_cast<uint32_t>(box.GetInstanceID()));
    EXPECT_EQ(box.GetShape()->GetContactOffset(), 0.01f);

    box.SetSize(Vector3f(0.0f, 2.0f, 0.0f));
    const physicskit::BoxGeometry& flat = box.GetShape()->GetGeometry().Box();
    EXPECT_EQ(flat.halfExtents.x, 1.1920929e-7f);
    EXPECT_EQ(flat.halfExtents.y, 1.0f);
}

TEST_F(ColliderTest, AStaticColliderAsksForTheReportsItsScriptsHandleAndKeepsThemAcrossALayerChange)
{
    GameObject& object = MakeObject("box", Listener::kNone);
    BoxCollider& box = AddComponent<BoxCollider>(object);
    // The collider is already built when the listeners arrive, so adding a component must refresh
    // the filter word of the live shape.
    object.AddComponentInternal(&Produce<EnterListener>());
    EXPECT_EQ(box.GetShape()->GetSimulationFilterData().word0, 0x21400u);
    object.AddComponentInternal(&Produce<StayListener>());
    EXPECT_EQ(box.GetShape()->GetSimulationFilterData().word0, 0x21C00u);

    // The layer fills the low bits beneath the report request: 0x21C00 with layer 5 is 0x21C05.
    // The test calls OnLayersChanged itself, and both the simulation and the query words must
    // follow.
    object.SetLayer(5);
    box.OnLayersChanged();
    EXPECT_EQ(box.GetShape()->GetSimulationFilterData().word0, 0x21C05u);
    EXPECT_EQ(box.GetShape()->GetQueryFilterData().word0, 0x21C05u);
    EXPECT_EQ(box.GetShape()->GetSimulationFilterData().word2, 1u);
}

TEST_F(ColliderTest, AColliderOnABodysChildHangsOnThatBodyUntilTheBodyGoesInactive)
{
    GameObject& parent = MakeObject("body", Listener::kNone);
    Rigidbody& body = AddComponent<Rigidbody>(parent);
    Transform& child = MakeTransform("child", &parent.GetTransform(), Listener::kNone);
    child.SetLocalPosition(Vector3f(0.0f, 2.0f, 0.0f));
    SphereCollider& sphere = AddComponent<SphereCollider>(child.GetGameObject());
    ASSERT_NE(sphere.GetShape(), nullptr);
    EXPECT_EQ(sphere.GetAttachedRigidbody(), &body);
    EXPECT_EQ(sphere.GetShape()->GetActor(), body.GetActor());
    // The pose is relative to the body's actor, so the child's offset of 2 appears here instead of
    // in an actor of its own.
    EXPECT_EQ(sphere.GetShape()->GetLocalPose().p.y, 2.0f);
    EXPECT_EQ(sphere.GetShape()->GetSimulationFilterData().word2, 2u);

    // Released with its colliders rebuilt: they can no longer use it.
    body.ReleaseActor(true);
    ASSERT_NE(sphere.GetShape(), nullptr);
    EXPECT_EQ(sphere.GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(sphere.GetShape()->GetSimulationFilterData().word2, 1u);
}

TEST_F(ColliderTest, ATriggerShapeNeverSimulatesAndDisablingDropsTheShape)
{
    GameObject& object = MakeObject("trigger", Listener::kNone);
    BoxCollider& box = AddComponent<BoxCollider>(object);
    box.SetIsTrigger(true);
    // A trigger gives up the simulation flag but stays visible to scene queries.
    const uint32_t flags = box.GetShape()->GetFlags();
    EXPECT_EQ(flags & physicskit::kShapeSimulation, 0u);
    EXPECT_NE(flags & physicskit::kShapeTrigger, 0u);
    EXPECT_NE(flags & physicskit::kShapeSceneQuery, 0u);

    box.SetEnabled(false);
    EXPECT_EQ(box.GetShape(), nullptr);
    // The new shape takes its trigger flag from the collider's stored setting, since the old shape
    // is gone.
    box.SetEnabled(true);
    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_NE(box.GetShape()->GetFlags() & physicskit::kShapeTrigger, 0u);
}

TEST_F(ColliderTest, AMaterialGivesItsKitMaterialClampedBounceAndAMissingOneTheDefault)
{
    const struct
    {
        float bounciness, restitution;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}};
    for (const auto& c : cases)
    {
        PhysicMaterial& material = Produce<PhysicMaterial>();
        // Reset goes first so that it cannot overwrite the bounciness, and AwakeFromLoad goes last
        // so that the kit material reflects the field. The field may lie outside 0 to 1; the kit
        // gets 1.5 as 1 and -0.2 as 0.
        material.Reset();
        material.bounciness = c.bounciness;
        material.AwakeFromLoad(kDidLoadFromDisk);
        ASSERT_NE(material.GetKitMaterial(), nullptr);
        EXPECT_FLOAT_EQ(material.GetKitMaterial()->GetRestitution(), c.restitution) << c.bounciness;
    }

    PhysicMaterial& material = Produce<PhysicMaterial>();
    material.Reset();
    material.AwakeFromLoad(kDidLoadFromDisk);
    GameObject& object = MakeObject("box", Listener::kNone);
    BoxCollider& box = AddComponent<BoxCollider>(object);
    box.SetMaterial(PPtr<PhysicMaterial>(material.GetInstanceID()));
    EXPECT_EQ(box.GetShape()->GetMaterial(), material.GetKitMaterial());
    // Instance ID 0 refers to no material, so the shape falls back to the shared default.
    box.SetMaterial(PPtr<PhysicMaterial>(0));
    EXPECT_EQ(box.GetShape()->GetMaterial(), GetDefaultKitMaterial());
}

// A box stored before sizes were whole: half sizes under "m_Extents".
struct VersionOneBoxRecord
{
    Vector3f m_Extents{0.5f, 1.0f, 2.0f};

    static const char* GetTypeString() { return "BoxCollider"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Version 1 marks the layout with half sizes, which the reader doubles: (0.5, 1, 2) comes
        // back as (1, 2, 4).
        transfer.SetVersion(1);
        TRANSFER(m_Extents);
    }
};

// Restitution stored under its old spelling.
struct OldSpellingMaterialRecord
{
    // The member's spelling is the stored name, as TRANSFER takes it from the member; it must not
    // be corrected.
    float bouncyness = 0.3f;

    static const char* GetTypeString() { return "PhysicMaterial"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(bouncyness);
    }
};

TEST_F(ColliderTest, OlderRecordsReadIntoTodaysFields)
{
    VersionOneBoxRecord storedBox;
    BoxCollider& box = Produce<BoxCollider>();
    SafeReadOlderRecord(storedBox, box);
    EXPECT_EQ(box.GetSize(), Vector3f(1.0f, 2.0f, 4.0f));

    OldSpellingMaterialRecord storedMaterial;
    PhysicMaterial& material = Produce<PhysicMaterial>();
    SafeReadOlderRecord(storedMaterial, material);
    EXPECT_EQ(material.bounciness, 0.3f);
}

TEST_F(ColliderTest, ACapsuleWithANegativeRadiusKeepsItsHeight)
{
    GameObject& object = MakeObject("capsule", Listener::kNone);
    CapsuleCollider& capsule = AddComponent<CapsuleCollider>(object);
    capsule.SetRadius(-1.0f);
    capsule.SetHeight(3.0f);
    const physicskit::CapsuleGeometry& geometry = capsule.GetShape()->GetGeometry().Capsule();
    EXPECT_FLOAT_EQ(geometry.radius, 1e-5f);
    EXPECT_FLOAT_EQ(geometry.halfHeight, (3.0f - 2e-5f) * 0.5f);
}

struct StoredCapsuleRecord
{
    // Just these two fields are stored, so the capsule keeps its other values, among them the
    // radius 0.5 that the bounds show.
    float m_Height = 3.0f;
    int32_t m_Direction = 4;

    static const char* GetTypeString() { return "CapsuleCollider"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Height);
        TRANSFER(m_Direction);
    }
};

TEST_F(ColliderTest, ACapsuleOfAStoredDirectionOutsideTheAxesIsBoundedAlongX)
{
    GameObject& object = MakeObject("capsule", Listener::kNone);
    CapsuleCollider& capsule = AddComponent<CapsuleCollider>(object);
    StoredCapsuleRecord stored;
    SafeReadOlderRecord(stored, capsule);
    capsule.AwakeFromLoad(kDidLoadFromDisk);
    // Loading keeps the odd direction as it is, so the fallback to X must happen where the
    // direction is used. The bounds are then 3 / 2 along X and the radius on the other two axes.
    ASSERT_EQ(capsule.GetDirection(), 4);
    Vector3f center, extents;
    capsule.GetBounds(center, extents);
    EXPECT_NEAR(extents.x, 1.5f, 1e-4f);
    EXPECT_NEAR(extents.y, 0.5f, 1e-4f);
    EXPECT_NEAR(extents.z, 0.5f, 1e-4f);
}
} // namespace

namespace
{
TEST_F(ColliderTest, TheStartedKitPublishesSceneQueriesThatSeeLayeredColliders)
{
    IRaycast* queries = GetIRaycast();
    ASSERT_NE(queries, nullptr);
    GameObject& object = MakeObject("box", Listener::kNone);
    object.SetLayer(8);
    AddComponent<BoxCollider>(object);
    // From height 5 down to the top of the unit box at 0.5 is 4.5. Mask 0x100 is bit 8, the
    // object's layer; 0xFFFFFEFF has every bit but that one, so the second ray misses.
    const Ray down(Vector3f(0.0f, 5.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f));
    RaycastHit hit{};
    ASSERT_TRUE(queries->Raycast(down, 100.0f, 0x100, kQueryTriggerUseGlobal, hit));
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(queries->GetHitOwner(hit), &object);
    EXPECT_FALSE(queries->Raycast(down, 100.0f, 0xFFFFFEFF, kQueryTriggerUseGlobal, hit));
}
} // namespace

namespace
{
TEST_F(ColliderTest, TheUnusedAssetMarkingOfABoxReachesItsGameObjectAndMaterial)
{
    GameObject& object = MakeObject("box", Listener::kNone);
    BoxCollider& box = AddComponent<BoxCollider>(object);
    PhysicMaterial& material = Produce<PhysicMaterial>();
    PhysicMaterial& unrelated = Produce<PhysicMaterial>();
    box.SetMaterial(PPtr<PhysicMaterial>(material.GetInstanceID()));

    GarbageCollectorState state;
    // Entries go in before the mapping is created, and the mapping before marking, as marking
    // looks the objects up through it. The second material shows that marking follows the box's
    // references and not the class.
    const size_t gameObjectEntry = state.AddEntry(object);
    const size_t materialEntry = state.AddEntry(material);
    const size_t unrelatedEntry = state.AddEntry(unrelated);
    state.CreateObjectMapping();
    ObjectMarkingFunction row = GetObjectMarkingFunction(ClassID::BoxCollider);
    ASSERT_NE(row, nullptr);
    row(box, state);
    EXPECT_TRUE(state.IsMarked(gameObjectEntry));
    EXPECT_TRUE(state.IsMarked(materialEntry));
    EXPECT_FALSE(state.IsMarked(unrelatedEntry));
}
} // namespace

namespace
{
enum class BoxBody
{
    // The box sits on the object with the body, except for kParentDynamic, where the body is on
    // the parent and the box on a child.
    kNone,
    kKinematic,
    kDynamic,
    kParentDynamic
};

struct ResizedBoxCase
{
    const char* name;
    BoxBody body;
    bool trigger;
};

class ResizedBoxTest : public ColliderTest, public ::testing::WithParamInterface<ResizedBoxCase>
{
protected:
    // A ray along +x at the given height, from x = -50; the nearest hit and
    // the query for all hits must agree.
    bool HitAtHeight(float y, float& distance)
    {
        const Ray ray(Vector3f(-50.0f, y, 0.0f), Vector3f(1.0f, 0.0f, 0.0f));
        RaycastHit hit{};
        const bool found = GetIRaycast()->Raycast(ray, 100.0f, ~0u, kQueryTriggerUseGlobal, hit);
        dynamic_array<RaycastHit> all;
        GetIRaycast()->RaycastAll(ray, 100.0f, ~0u, kQueryTriggerUseGlobal, all);
        // The scene holds one box, so the full query returns one hit or none.
        EXPECT_EQ(all.size(), found ? 1u : 0u) << "at height " << y;
        if (found && all.size() == 1)
        {
            EXPECT_FLOAT_EQ(all[0].distance, hit.distance);
        }
        distance = hit.distance;
        return found;
    }
    GameObject& BoxObject(BoxBody body)
    {
        GameObject& object = MakeObject("box", Listener::kNone);
        if (body == BoxBody::kNone)
            return object;
        Rigidbody& rigidbody = AddComponent<Rigidbody>(object);
        // Gravity is off so that nothing pulls the body away from the expected place.
        rigidbody.SetUseGravity(false);
        rigidbody.SetIsKinematic(body == BoxBody::kKinematic);
        if (body != BoxBody::kParentDynamic)
            return object;
        return MakeTransform("child", &object.GetTransform(), Listener::kNone).GetGameObject();
    }
};

TEST_P(ResizedBoxTest, QueriesSeeTheNewSizeCenterAndScaleAtOnce)
{
    GameObject& object = BoxObject(GetParam().body);
    BoxCollider& box = AddComponent<BoxCollider>(object);
    box.SetIsTrigger(GetParam().trigger);
    float distance = 0.0f;
    ASSERT_TRUE(HitAtHeight(0.0f, distance));
    EXPECT_NEAR(distance, 49.5f, 1e-2f);
    EXPECT_FALSE(HitAtHeight(3.0f, distance));

    // The ray starts at x = -50, so the distance is 50 minus half the width: 45 for size 10. The
    // box now reaches up to 5 and so covers height 3.
    box.SetSize(Vector3f(10.0f, 10.0f, 10.0f));
    ASSERT_TRUE(HitAtHeight(3.0f, distance)) << "grown box";
    EXPECT_NEAR(distance, 45.0f, 1e-2f);

    box.SetCenter(Vector3f(0.0f, 20.0f, 0.0f));
    EXPECT_FALSE(HitAtHeight(3.0f, distance)) << "moved away from the old place";
    ASSERT_TRUE(HitAtHeight(22.0f, distance)) << "found at the new center";
    EXPECT_NEAR(distance, 45.0f, 1e-2f);

    box.SetSize(Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(HitAtHeight(22.0f, distance)) << "shrunk box";
    ASSERT_TRUE(HitAtHeight(20.0f, distance));
    EXPECT_NEAR(distance, 49.5f, 1e-2f);

    // Scale 4 moves the center from 20 to 80 and makes the half size 2, so the box spans 78 to 82
    // and the ray meets it at 50 - 2 = 48.
    object.GetTransform().SetLocalScale(Vector3f(4.0f, 4.0f, 4.0f));
    ASSERT_TRUE(HitAtHeight(81.0f, distance)) << "the center scales with the transform";
    EXPECT_NEAR(distance, 48.0f, 1e-2f);
    EXPECT_FALSE(HitAtHeight(20.0f, distance));
}

INSTANTIATE_TEST_SUITE_P(Boxes, ResizedBoxTest,
                         ::testing::Values(ResizedBoxCase{"Static", BoxBody::kNone, false},
                                           ResizedBoxCase{"StaticTrigger", BoxBody::kNone, true},
                                           ResizedBoxCase{"OnKinematicBody", BoxBody::kKinematic, false},
                                           ResizedBoxCase{"OnDynamicBody", BoxBody::kDynamic, false},
                                           ResizedBoxCase{"TriggerOnDynamicBody", BoxBody::kDynamic, true},
                                           ResizedBoxCase{"OnChildOfDynamicBody", BoxBody::kParentDynamic, false}),
                         [](const ::testing::TestParamInfo<ResizedBoxCase>& info) { return info.param.name; });
} // namespace
