/*
 * Runs one fixed physics step: steps the kit scene, copies the results to the transforms and then
 * delivers events. The order matters, since constraint correction needs the transforms as they
 * were before the step, and event receivers should find them up to date.
 */
#include "Runtime/Physics/PhysicsStep.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Physics/KitConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/RigidbodyInterpolation.h"
#include "Runtime/Transform/Transform.h"

#include "platform/physicskit/KitPhysics.h"

namespace
{
constexpr uint32_t kSupportsVelocityChange = 0x20;

void WriteBackPose(Rigidbody& body)
{
    physicskit::RigidDynamic* actor = body.GetActor();
    if (actor == nullptr || actor->IsSleeping())
        return;
    // Comes before the pose is read, as it corrects the actor's pose against the still unwritten
    // transform.
    if (body.GetConstraints() != 0)
        body.ApplyConstraintsAfterStep();
    // Set when the transform drove a kinematic body; writing back would overwrite the source of
    // the pose.
    if (body.GetKeepTransform())
        return;
    const physicskit::Pose pose = actor->GetGlobalPose();
    GameObject& gameObject = body.GetGameObject();
    gameObject.GetTransform().SetPositionAndRotation(FromKit(pose.p), FromKit(pose.q));
    if ((gameObject.GetSupportedMessages() & kSupportsVelocityChange) != 0)
    {
        Vector3f velocity = FromKit(actor->GetLinearVelocity());
        MessageData data = MessageData::FromPayload(&velocity, kMessageDataVelocityChange);
        gameObject.SendMessage(kOnDidVelocityChange, data);
    }
}
} // namespace

void FixedUpdatePhysics()
{
    PhysicsManager* manager = GetPhysicsManager();
    if (manager != nullptr)
        manager->ReportColliderWarnings();
    physicskit::Scene* scene = GetPhysicsScene();
    if (GetPhysicsSDK() == nullptr || scene == nullptr || manager == nullptr)
        return;
    // The hook runs inside a fixed step, where the active clock is the fixed one.
    const float dt = GetRenderingTime().deltaTime;
    // Written this way round, the test also stops a NaN.
    if (!(dt > 0.0f))
        return;
    manager->SetLastFixedDeltaTime(dt);
    RecordPosesBeforeStep();
    StepPhysicsScene(*scene, dt);

    // Awake dynamic bodies ignore transform changes while this is off, so the write-back does not
    // return to the actors as a move. It is on again before events are delivered, so moves made by
    // receivers reach the bodies.
    manager->SetColliderTransformMessages(false);
    // A parent's write moves its children, so children are written after it.
    for (int32_t depth = 0; depth < PhysicsManager::kRigidbodyOrderDepths; ++depth)
    {
        const IntrusiveList<Rigidbody>& list = manager->GetRigidbodyOrder(depth);
        for (IntrusiveListNode<Rigidbody>* node = list.First(); node != nullptr; node = list.After(*node))
            WriteBackPose(*node->GetOwner());
    }
    manager->SetColliderTransformMessages(true);

    manager->GetEvents().Deliver();
    manager->GetEvents().PurgeRemovedPairs();
}
