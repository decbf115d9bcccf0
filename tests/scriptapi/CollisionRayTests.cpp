/*
 * Checks script-side collision records, the controller hit and the text form of a ray. The
 * collision tests fill the fields of a new Collision directly through one helper and then read
 * them back through the public members or an enumerator. The controller hit is left without a
 * collider to see which exception its members raise. The ray test needs no fixture, as it only
 * formats a value.
 */
#include "platform/brisol/Array.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/New.h"
#include "scriptapi/Collision.h"
#include "scriptapi/ControllerColliderHit.h"
#include "scriptapi/Ray.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using OrvexEngine::Collision;
using OrvexEngine::ContactPoint;
using OrvexEngine::Ray;
using OrvexEngine::Vector3;

class CollisionRecordTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, since the class registration is shared by all
    // of them.
    static void SetUpTestSuite() { OrvexEngine::RegisterScriptAPIClasses(); }

    // A collision with no rigid body, a collider of no native object and
    // contacts whose this-collider ids count up from 1.
    static brisol::Ref<Collision> MakeCollision(size_t contacts)
    {
        brisol::Ref<Collision> collision = brisol::New<Collision>();
        collision->m_Collider = brisol::New<OrvexEngine::BoxCollider>();
        collision->m_RelativeVelocity = Vector3f(1.0f, -2.0f, 3.0f);
        collision->m_Contacts = brisol::NewArray(brisol::ClassOf<ContactPoint>(), contacts);
        for (size_t k = 0; k < contacts; ++k)
            collision->m_Contacts->At<ContactPoint>(k).m_ThisColliderInstanceID = static_cast<int32_t>(k + 1);
        return collision;
    }
};

TEST_F(CollisionRecordTest, EnumeratingWalksTheContactsInArrayOrderAndStartsOverAfterReset)
{
    brisol::Ref<Collision> collision = MakeCollision(3);
    brisol::Ref<brisol::IEnumerator> walk = collision->GetEnumerator();
    std::vector<int32_t> seen;
    // The current item comes back as a boxed ContactPoint, so it is unboxed before its id is read.
    while (walk->MoveNext())
        seen.push_back(brisol::Unbox<ContactPoint>(walk->get_Current().Get())->m_ThisColliderInstanceID);
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3}));
    // Once past the end, further calls keep returning false. Only Reset makes the first contact
    // available again.
    EXPECT_FALSE(walk->MoveNext());
    walk->Reset();
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(brisol::Unbox<ContactPoint>(walk->get_Current().Get())->m_ThisColliderInstanceID, 1);

    // With no contacts the first MoveNext is already false, so a loop over the collision never
    // runs its body.
    EXPECT_FALSE(MakeCollision(0)->GetEnumerator()->MoveNext());
}

TEST_F(CollisionRecordTest, TheOlderMembersGiveTheVelocityAZeroForceAndTheColliderWithoutABody)
{
    brisol::Ref<Collision> collision = MakeCollision(1);
    const Vector3 velocity = collision->get_impactVelocity();
    EXPECT_EQ(velocity.x, 1.0f);
    EXPECT_EQ(velocity.y, -2.0f);
    EXPECT_EQ(velocity.z, 3.0f);
    // A nonzero impulse is set so that the zeros below show that the resting force ignores it.
    collision->m_Impulse = Vector3f(5.0f, 5.0f, 5.0f);
    const Vector3 force = collision->get_restingForce();
    EXPECT_EQ(force.x, 0.0f);
    EXPECT_EQ(force.y, 0.0f);
    EXPECT_EQ(force.z, 0.0f);
    // There is no rigid body here, so the hit component is the collider itself.
    EXPECT_EQ(collision->get_hitComponent().Get(), collision->m_Collider.Get());
}

TEST_F(CollisionRecordTest, AControllerHitWithoutAColliderRaisesFromEveryMemberThatReachesIt)
{
    brisol::Ref<OrvexEngine::ControllerColliderHit> hit = brisol::New<OrvexEngine::ControllerColliderHit>();
    // The calls are wrapped in functions so that each can run inside CatchRaised. They capture the
    // hit by reference and must not outlive this test.
    const std::vector<std::pair<const char*, std::function<void()>>> members = {
        {"rigidbody", [&] { hit->get_rigidbody(); }},
        {"gameObject", [&] { hit->get_gameObject(); }},
        {"transform", [&] { hit->get_transform(); }}};
    // The member's name is added to the failure text, since the loop would otherwise not show
    // which call went wrong.
    for (const auto& [name, member] : members)
        EXPECT_EQ(CatchRaised(member).exceptionClass, brisol::NullReferenceException::StaticClass()) << name;

    // A new hit starts with push off, and reading it works even though the collider is missing.
    EXPECT_FALSE(hit->get_push());
    hit->set_push(true);
    EXPECT_TRUE(hit->get_push()) << "push is the one member scripts may set";
}

TEST(RayText, ShowsOriginThenDirectionWithTwoDecimals)
{
    // The values need padding and a sign: -2.5 must be shown as -2.50 and 0 as 0.00.
    const Ray ray(Vector3(1.0f, -2.5f, 0.25f), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(brisol::StringToUTF8(ray.ToString().Get()), "Ray(origin (1.00, -2.50, 0.25), direction (0.00, 0.00, 1.00))");
}
} // namespace
