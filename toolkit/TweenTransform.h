#pragma once

// Tweens its object's whole pose from one transform (or the pose it had at
// its first sample) to another: position and rotation in world space, scale
// as local scales; it can move under the target transform when it ends.

#include "scriptapi/Quaternion.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UITweener.h"

namespace Toolkit
{

class TweenTransform : public UITweener
{
    BRISOL_CLASS(TweenTransform, UITweener)

public:
    static brisol::Ref<TweenTransform> Begin(brisol::Ref<OrvexEngine::GameObject> gameObject, float duration,
                                             brisol::Ref<OrvexEngine::Transform> to);
    static brisol::Ref<TweenTransform> Begin(brisol::Ref<OrvexEngine::GameObject> gameObject, float duration,
                                             brisol::Ref<OrvexEngine::Transform> from,
                                             brisol::Ref<OrvexEngine::Transform> to);

    brisol::Ref<OrvexEngine::Transform> from;
    brisol::Ref<OrvexEngine::Transform> to;
    bool reparentOnFinish;
    brisol::Ref<OrvexEngine::Transform> transformCache;
    OrvexEngine::Vector3 startPosition;
    OrvexEngine::Quaternion startRotation;
    OrvexEngine::Vector3 startScale;

protected:
    void ApplyFactor(float value, bool finished) override;
};

} // namespace Toolkit
