/*
 * Calls the native functions behind the script physics API directly from C++ and checks what a
 * script would see. The PhysicsScripts namespace declares the script-side classes and records,
 * which the fixture registers before the scripted scene starts. The tests then pass wrappers from
 * ScriptingWrapperFor into the calls and compare the wrappers, arrays and records that come back.
 * They cover ray queries, collider properties, materials, collision records seen from both sides,
 * and the lookup of calls by name.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Mono/EngineScriptObject.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/CollisionRecord.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/ScriptingCollision.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Registration.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace PhysicsScripts
{
// Root of the script classes below. Its two bound fields are inherited from EngineScriptObject and
// tie a script object to its native one.
class EngineObject : public EngineScriptObject
{
    BRISOL_CLASS(EngineObject, brisol::Object)
};
class Collider : public EngineObject
{
    BRISOL_CLASS(Collider, EngineObject)
};
class BoxCollider : public Collider
{
    BRISOL_CLASS(BoxCollider, Collider)
};
class Rigidbody : public EngineObject
{
    BRISOL_CLASS(Rigidbody, EngineObject)
};
class PhysicMaterial : public EngineObject
{
    BRISOL_CLASS(PhysicMaterial, EngineObject)
};
// The script record the native side fills, field for field.
struct RaycastHit
{
    BRISOL_CLASS(RaycastHit, void)

public:
    float px, py, pz, nx, ny, nz;
    int32_t faceIndex;
    float distance, u, v;
    brisol::Ref<Collider> collider;
};
// Ray results are written as ScriptingRaycastHit and read as this record, so the two layouts must
// agree. The assertion catches a field added to one side, but not two fields of equal size that
// swap places, so keep the order in step by hand.
static_assert(sizeof(RaycastHit) == sizeof(ScriptingRaycastHit));
// Deriving from the native data class means that the fields exist once and need no size check, and
// it lets the tests cast a created collision back to ScriptingCollisionData.
class Collision : public ScriptingCollisionData
{
    BRISOL_CLASS(Collision, brisol::Object)
};
struct ContactPoint
{
    BRISOL_CLASS(ContactPoint, void)

public:
    float px, py, pz, nx, ny, nz;
    int32_t thisCollider, otherCollider;
};
// Contacts are written into script arrays as ScriptingContactPoint, so the same layout rule holds
// here. Colliders are stored as instance IDs, not as references.
static_assert(sizeof(ContactPoint) == sizeof(ScriptingContactPoint));

// The script name is given separately because scripts know this class as Object, while its C++
// name is EngineObject.
BRISOL_REGISTER_NAMED(EngineObject, "OrvexEngine", "OrvexEngine", "Object")
void EngineObject::Bind(brisol::ClassBuilder<EngineObject>& c)
{
    c.Field("m_InstanceID", &EngineObject::m_InstanceID);
    c.Field("m_NativeObjectPtr", &EngineObject::m_NativeObjectPtr);
}
BRISOL_REGISTER(Collider, "OrvexEngine", "OrvexEngine")
void Collider::Bind(brisol::ClassBuilder<Collider>&) {}
BRISOL_REGISTER(BoxCollider, "OrvexEngine", "OrvexEngine")
void BoxCollider::Bind(brisol::ClassBuilder<BoxCollider>&) {}
BRISOL_REGISTER(Rigidbody, "OrvexEngine", "OrvexEngine")
void Rigidbody::Bind(brisol::ClassBuilder<Rigidbody>&) {}
BRISOL_REGISTER(PhysicMaterial, "OrvexEngine", "OrvexEngine")
void PhysicMaterial::Bind(brisol::ClassBuilder<PhysicMaterial>&) {}
BRISOL_REGISTER(Collision, "OrvexEngine", "OrvexEngine")
void Collision::Bind(brisol::ClassBuilder<Collision>& c)
{
    c.Field("m_Rigidbody", &Collision::m_Rigidbody);
    c.Field("m_Collider", &Collision::m_Collider);
    c.Field("m_Contacts", &Collision::m_Contacts);
}
BRISOL_REGISTER(ContactPoint, "OrvexEngine", "OrvexEngine")
void ContactPoint::Bind(brisol::ClassBuilder<ContactPoint>& c)
{
    c.Field("m_ThisColliderInstanceID", &ContactPoint::thisCollider);
}
BRISOL_REGISTER(RaycastHit, "OrvexEngine", "OrvexEngine")
void RaycastHit::Bind(brisol::ClassBuilder<RaycastHit>& c)
{
    // The script's point is bound at px, the first of its three consecutive floats; py and pz must
    // stay directly behind it.
    c.Field("m_Point", &RaycastHit::px);
    c.Field("m_Collider", &RaycastHit::collider);
}
} // namespace PhysicsScripts

namespace
{
using namespace PhysicsInternalCalls;

class PhysicsInternalCallsTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        // Script classes are registered ahead of the base SetUp, which starts the scripted scene,
        // while the manager is produced after it, once the fixture can create objects.
        brisol::RegisterClasses<PhysicsScripts::EngineObject, PhysicsScripts::Collider, PhysicsScripts::BoxCollider,
                                PhysicsScripts::Rigidbody, PhysicsScripts::RaycastHit, PhysicsScripts::Collision,
                                PhysicsScripts::ContactPoint, PhysicsScripts::PhysicMaterial>();
        ScriptedSceneTest::SetUp();
        PhysicsManager& physics = Produce<PhysicsManager>();
        SetManagerInTable(kPhysicsManager, &physics);
    }
    void RegisterScriptedSceneClasses() override { RegisterPhysicsClasses(); }

    BoxCollider& AddBox(GameObject& gameObject)
    {
        // The class ID passed in decides the type of the component returned, which is what makes
        // the static cast valid.
        auto& box = *static_cast<BoxCollider*>(AddComponent(gameObject, ClassID::BoxCollider));
        return box;
    }
};

TEST_F(PhysicsInternalCallsTest, RaysFindTheLayeredBoxAndAZeroDirectionFindsNothing)
{
    GameObject& gameObject = MakeObject("box", Listener::kNone);
    gameObject.SetLayer(8);
    BoxCollider& box = AddBox(gameObject);
    ASSERT_NE(box.GetShape(), nullptr);
    const Vector3f origin(0.0f, 5.0f, 0.0f);
    // The direction has length 2 on purpose: distances must come out in world units, so the call
    // has to normalise it.
    const Vector3f down(0.0f, -2.0f, 0.0f);
    ScriptingRaycastHit hit{};
    // Mask 0x100 is 1 << 8, the box's layer. The default box reaches up to y = 0.5, so a ray from
    // y = 5 hits after 4.5; an unnormalised direction would give 2.25.
    EXPECT_EQ(Physics_Internal_Raycast(&origin, &down, &hit, 100.0f, 0x100, 0), 1);
    EXPECT_EQ(hit.collider.Get(), ScriptingWrapperFor(&box).Get());
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    // 0xFFFFFEFF has all bits set but bit 8, so the ray passes the box. The hit record is reused
    // from the call above, which shows that a miss clears the old collider.
    EXPECT_EQ(Physics_Internal_Raycast(&origin, &down, &hit, 100.0f, static_cast<int32_t>(0xFFFFFEFF), 0), 0);
    EXPECT_EQ(hit.collider.Get(), nullptr);

    const Vector3f none(0.0f, 0.0f, 0.0f);
    // Without a direction there is no ray to cast, and the call answers with an empty array
    // instead of null, so a script can loop over the result unchecked.
    ScriptingArrayRef empty = Physics_RaycastAll(&origin, &none, 100.0f, -1, 0);
    ASSERT_NE(empty.Get(), nullptr);
    EXPECT_EQ(ScriptingArrayGetLength(empty.Get()), 0u);
    ScriptingArrayRef all = Physics_RaycastAll(&origin, &down, 100.0f, -1, 0);
    ASSERT_EQ(ScriptingArrayGetLength(all.Get()), 1u);
    EXPECT_EQ(static_cast<ScriptingRaycastHit*>(ScriptingArrayGetElementAddress(all.Get(), 0))->collider.Get(),
              ScriptingWrapperFor(&box).Get());
}

TEST_F(PhysicsInternalCallsTest, ColliderCallsReachTheirComponentAndANullOneRaises)
{
    GameObject& gameObject = MakeObject("box", Listener::kNone);
    BoxCollider& box = AddBox(gameObject);
    ScriptingObjectRef self = ScriptingWrapperFor(&box);
    EXPECT_EQ(Collider_get_enabled(self.Get()), 1);
    Collider_set_enabled(self.Get(), 0);
    // Disabling removes the kit shape and not just a flag, so native code that holds a shape
    // pointer must fetch it again after a change of the enabled state.
    EXPECT_EQ(box.GetShape(), nullptr);
    Collider_set_enabled(self.Get(), 1);
    EXPECT_EQ(Collider_get_attachedRigidbody(self.Get()).Get(), nullptr);
    const Vector3f size(2.0f, 4.0f, 6.0f);
    BoxCollider_set_size(self.Get(), &size);
    Vector3f read;
    BoxCollider_get_size(self.Get(), &read);
    EXPECT_EQ(read, size);
    AABB bounds;
    Collider_get_bounds(self.Get(), &bounds);
    // Bounds hold half sizes, so a height of 4 reads back as an extent of 2. The new size has
    // already reached the collider without a physics step.
    EXPECT_NEAR(bounds.m_Extent.y, 2.0f, 1e-4f);

    // A script object created this way has no native component behind it. The call must turn that
    // into a script exception before it touches the collider.
    ScriptingObjectRef unbound = ScriptingObjectNew(PhysicsScripts::BoxCollider::StaticClass());
    EXPECT_THROW(Collider_get_enabled(unbound.Get()), brisol::ScriptException);
}

TEST_F(PhysicsInternalCallsTest, AColliderGivesBackTheMaterialSetAndNullForTheDefault)
{
    GameObject& gameObject = MakeObject("box", Listener::kNone);
    ScriptingObjectRef self = ScriptingWrapperFor(&AddBox(gameObject));
    // A collider without a material of its own reports null and not the default material, so
    // scripts can tell the two cases apart.
    EXPECT_EQ(Collider_get_material(self.Get()).Get(), nullptr);
    PhysicMaterial& ice = Produce<PhysicMaterial>();
    ScriptingObjectRef material = ScriptingWrapperFor(&ice);
    ASSERT_NE(material.Get(), nullptr);
    Collider_set_material(self.Get(), material.Get());
    // The getter returns the very same wrapper that was set, which keeps reference comparisons in
    // scripts working. Setting null afterwards goes back to the default.
    EXPECT_EQ(Collider_get_material(self.Get()).Get(), material.Get());
    Collider_set_material(self.Get(), nullptr);
    EXPECT_EQ(Collider_get_material(self.Get()).Get(), nullptr);
}

TEST_F(PhysicsInternalCallsTest, ABodysCollisionWithAStaticColliderNamesTheColliderAndItsOwnContacts)
{
    GameObject& crate = MakeObject("crate", Listener::kNone);
    auto& body = *static_cast<::Rigidbody*>(AddComponent(crate, ClassID::Rigidbody));
    BoxCollider& own = AddBox(crate);
    GameObject& ground = MakeObject("ground", Listener::kNone);
    BoxCollider& floor = AddBox(ground);
    CollisionRecord record;
    // body1 is not set because the ground has no Rigidbody. Side 0 stands for the crate and side 1
    // for the ground; the one record serves both.
    record.body0 = &body;
    record.collider0 = &own;
    record.collider1 = &floor;
    record.relativeVelocity = Vector3f(0.0f, -3.0f, 0.0f);
    record.contacts.push_back({&own, &floor, Vector3f(0.0f, 0.5f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f)});

    record.side = 0;
    brisol::Ref<brisol::Object> seenByBody = CreateScriptingCollision(record);
    auto* collision = dynamic_cast<ScriptingCollisionData*>(seenByBody.Get());
    ASSERT_NE(collision, nullptr);
    // A collision names the other party. Seen from the crate that is the ground, which has a
    // collider but no body, hence the null here beside a valid collider below.
    EXPECT_EQ(collision->m_Rigidbody.Get(), nullptr);
    EXPECT_EQ(collision->m_Collider.Get(), ScriptingWrapperFor(&floor).Get());
    // Side 0 receives the recorded velocity negated, (0, -3, 0) becoming (0, 3, 0), while side 1
    // further down receives it as recorded.
    EXPECT_EQ(collision->m_RelativeVelocity, Vector3f(0.0f, 3.0f, 0.0f));
    ASSERT_EQ(ScriptingArrayGetLength(collision->m_Contacts.Get()), 1u);
    const auto& contact = *static_cast<ScriptingContactPoint*>(
        ScriptingArrayGetElementAddress(collision->m_Contacts.Get(), 0));
    EXPECT_EQ(contact.thisColliderInstanceID, own.GetInstanceID());
    // Normals go the other way round from velocities: side 0 gets the recorded normal unchanged
    // and side 1 gets it negated. A change to one rule must not be copied to the other.
    EXPECT_EQ(contact.normal, Vector3f(0.0f, 1.0f, 0.0f));

    record.side = 1;
    brisol::Ref<brisol::Object> seenByGround = CreateScriptingCollision(record);
    collision = dynamic_cast<ScriptingCollisionData*>(seenByGround.Get());
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(collision->m_Rigidbody.Get(), ScriptingWrapperFor(&body).Get());
    EXPECT_EQ(collision->m_RelativeVelocity, Vector3f(0.0f, -3.0f, 0.0f));
    const auto& flipped = *static_cast<ScriptingContactPoint*>(
        ScriptingArrayGetElementAddress(collision->m_Contacts.Get(), 0));
    // The contact is turned round as well, so "this collider" is the receiver's own one, here the
    // floor, on whichever side the message arrives.
    EXPECT_EQ(flipped.thisColliderInstanceID, floor.GetInstanceID());
    EXPECT_EQ(flipped.normal, Vector3f(0.0f, -1.0f, 0.0f));
}

TEST_F(PhysicsInternalCallsTest, TheCallsAreRegisteredUnderTheirNames)
{
    RegisterPhysicsInternalCalls();
    // The lookup key is the full script signature, with structs passed by reference marked by "&".
    // A change to a parameter type in the name breaks the binding even if the C++ function stays
    // the same.
    EXPECT_EQ(ResolveInternalCall("OrvexEngine.Rigidbody::INTERNAL_CALL_MovePosition(OrvexEngine.Rigidbody,"
                                  "OrvexEngine.Vector3&)"),
              reinterpret_cast<ScriptingInternalCall>(&Rigidbody_MovePosition));
    EXPECT_NE(ResolveInternalCall("OrvexEngine.SphereCollider::set_radius(System.Single)"), nullptr);
    EXPECT_NE(ResolveInternalCall("OrvexEngine.Physics::INTERNAL_CALL_RaycastAll(OrvexEngine.Vector3&,"
                                  "OrvexEngine.Vector3&,System.Single,System.Int32,"
                                  "OrvexEngine.QueryTriggerInteraction)"),
              nullptr);
}
} // namespace
