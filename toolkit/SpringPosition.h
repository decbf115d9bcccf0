#pragma once

// Moves a transform towards a target with a frame-rate-independent spring
// and stops, snapped to the target, once close enough; then reports the
// arrival (handler, then message by name) and disables itself.

#include "platform/brisol/Delegate.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/IgnoreTimeScale.h"

namespace Toolkit
{

class SpringPosition;

class SpringPositionFinishedHandler : public brisol::DelegateType<void, brisol::Ref<SpringPosition>>
{
    BRISOL_CLASS(SpringPositionFinishedHandler, brisol::MulticastDelegate)
};

class SpringPosition : public IgnoreTimeScale
{
    BRISOL_CLASS(SpringPosition, IgnoreTimeScale)

public:
    void ctor();

    static brisol::Ref<SpringPosition> Begin(brisol::Ref<OrvexEngine::GameObject> gameObject,
                                             OrvexEngine::Vector3 position, float strength);
    void Start();
    void Update();

    OrvexEngine::Vector3 target;
    float strength;
    bool useWorldSpace;
    bool useRealTime;
    brisol::Ref<OrvexEngine::GameObject> notifyTarget;
    brisol::Ref<brisol::String> finishedMessage;
    brisol::Ref<SpringPositionFinishedHandler> finishedHandler;
    brisol::Ref<OrvexEngine::Transform> transformCache;
    float threshold;
};

} // namespace Toolkit
