/*
 * Drives a transform to a target in world or local space, on scaled or real time. Begin finds or
 * adds the component and enables it; Update then steps it, and on arrival writes the exact target
 * before telling anyone. Receivers may start a new motion from inside their callback, so the
 * target is compared again before the component is disabled.
 */
#include "toolkit/SpringPosition.h"

#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Object.h"
#include "scriptapi/Time.h"
#include "toolkit/UIMath.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Vector3;

// The runtime knows this delegate by a nested name, though the C++ type stands beside
// SpringPosition. It has no members of its own to bind.
BRISOL_REGISTER_NAMED(SpringPositionFinishedHandler, "Bilm", "", "SpringPosition/FinishedHandler")
void SpringPositionFinishedHandler::Bind(brisol::ClassBuilder<SpringPositionFinishedHandler>&) {}

BRISOL_REGISTER(SpringPosition, "Bilm", "")
void SpringPosition::Bind(brisol::ClassBuilder<SpringPosition>& c)
{
    c.Field("target", &SpringPosition::target);
    c.Field("strength", &SpringPosition::strength);
    c.Field("useWorldSpace", &SpringPosition::useWorldSpace);
    c.Field("useRealTime", &SpringPosition::useRealTime);
    c.Field("notifyTarget", &SpringPosition::notifyTarget);
    c.Field("finishedMessage", &SpringPosition::finishedMessage);
    c.Field("finishedHandler", &SpringPosition::finishedHandler);
    c.Field("transformCache", &SpringPosition::transformCache);
    c.Field("threshold", &SpringPosition::threshold);
    c.Method<&SpringPosition::Start>("Start");
    c.Method<&SpringPosition::Update>("Update");
}

void SpringPosition::ctor()
{
    strength = 10.0f;
}

Ref<SpringPosition> SpringPosition::Begin(Ref<OrvexEngine::GameObject> gameObject, Vector3 position,
                                          float strength)
{
    Ref<SpringPosition> spring = gameObject->GetComponent<SpringPosition>();
    if (!spring)
        spring = gameObject->AddComponent<SpringPosition>();
    spring->target = position;
    spring->strength = strength;
    // Each Begin drops the previous handler, so a caller that wants one must set it on the
    // returned spring. The notify target and its message are kept from earlier use.
    spring->finishedHandler = nullptr;
    if (!spring->get_enabled())
    {
        spring->threshold = 0.0f;
        spring->set_enabled(true);
    }
    return spring;
}

void SpringPosition::Start()
{
    transformCache = get_transform();
}

void SpringPosition::Update()
{
    if (!transformCache)
        transformCache = get_transform();
    // On scaled time the motion stands still while the time scale is 0. The real-time clock is
    // stepped only when it is used.
    const float delta = useRealTime ? StepRealTime() : OrvexEngine::Time::get_deltaTime();
    const Vector3 current =
        useWorldSpace ? transformCache->get_position() : transformCache->get_localPosition();
    // Zero means not yet measured. The distance is fixed on the first step, at a thousandth of the
    // way: 500 units to go give 0.5.
    if (threshold == 0.0f)
        threshold = Vector3::Distance(target, current) * 0.001f;
    Vector3 next = UIMath::SpringLerp(current, target, strength, delta);
    const bool arrived = threshold >= Vector3::Distance(target, next);
    if (arrived)
        next = target;
    if (useWorldSpace)
        transformCache->set_position(next);
    else
        transformCache->set_localPosition(next);
    if (!arrived)
        return;
    Ref<SpringPosition> self(this);
    // Copied before the callbacks, since a Begin called from one of them overwrites the target.
    const Vector3 arrivedAt = target;
    if (finishedHandler)
        finishedHandler->Invoke(self);
    // The message needs both a live target and a name, and a target without a matching method is
    // no error.
    if (OrvexEngine::Object::op_Implicit(notifyTarget) && !brisol::IsNullOrEmpty(finishedMessage.Get()))
        notifyTarget->SendMessage(finishedMessage, self,
                                  OrvexEngine::SendMessageOptions::DontRequireReceiver);
    // A receiver that began a motion to somewhere else keeps the spring
    // moving; otherwise its request would be dropped here.
    if (target == arrivedAt)
        set_enabled(false);
}

} // namespace Toolkit
