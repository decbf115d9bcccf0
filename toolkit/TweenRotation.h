#pragma once

// Tweens the local rotation of its object between two sets of Euler angles
// (degrees), along the shortest arc.

#include "scriptapi/Quaternion.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UITweener.h"

namespace Toolkit
{

class TweenRotation : public UITweener
{
    BRISOL_CLASS(TweenRotation, UITweener)

public:
    OrvexEngine::Quaternion get_rotation();
    void set_rotation(OrvexEngine::Quaternion value);

    static brisol::Ref<TweenRotation> Begin(brisol::Ref<OrvexEngine::GameObject> gameObject, float duration,
                                            OrvexEngine::Quaternion rotation);

    OrvexEngine::Vector3 from;
    OrvexEngine::Vector3 to;
    brisol::Ref<OrvexEngine::Transform> transformCache;

protected:
    void ApplyFactor(float value, bool finished) override;

private:
    const brisol::Ref<OrvexEngine::Transform>& OwnTransform();
};

} // namespace Toolkit
