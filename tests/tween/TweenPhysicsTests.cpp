#include "tests/tween/TweenFixture.h"

#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "scriptapi/Rigidbody.h"

#include <gmock/gmock.h>

namespace
{
using brisol::Ref;
using namespace TweenTests;

// The stepped player with a physics manager, so rigid bodies can be added.
class TweenOnARigidBody : public TweenFixture
{
protected:
    void SetUp() override
    {
        RegisterPhysicsClasses();
        TweenFixture::SetUp();
        RegisterPhysicsInternalCalls();
        PhysicsManager* physics = Make<PhysicsManager>();
        SetManagerInTable(kPhysicsManager, physics);
        physics->AwakeFromLoad(kDidLoadFromDisk);
    }
};

TEST_F(TweenOnARigidBody, StepsInTheFixedUpdateAndHandsEachMoveToTheBody)
{
    Ref<OrvexEngine::GameObject> object = NewObject();
    Ref<OrvexEngine::Rigidbody> body = object->AddComponent<OrvexEngine::Rigidbody>();
    ASSERT_TRUE(body);
    TweenLibrary::MoveTo(object, TweenLibrary::Hash("position", Vector3(0, 0, 5), "time", 1.0f));
    std::vector<Ref<TweenLibrary>> tweens = TweensOn(object);
    ASSERT_EQ(tweens.size(), 1u);
    EXPECT_TRUE(tweens[0]->usePhysics);
    Run(0.5);
    ASSERT_TRUE(tweens[0]->isRunning);
    // The body carries the object along: the transform is put back after
    // each step and the pose handed to the body.
    EXPECT_GT(tweens[0]->valueAfterUpdate.z, 0.0f);
    EXPECT_GT(Position(object).z, 0.5f);
    EXPECT_LT(Position(object).z, 5.0f);
}

} // namespace
