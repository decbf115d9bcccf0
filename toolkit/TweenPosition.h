/*
 * Declares a tween whose two end points are plain vectors, with the object's transform cached
 * beside them.
 */
#pragma once

// Tweens the local position of its object between two points.

#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UITweener.h"

namespace Toolkit
{

class TweenPosition : public UITweener
{
    BRISOL_CLASS(TweenPosition, UITweener)

public:
    OrvexEngine::Vector3 get_position();
    void set_position(OrvexEngine::Vector3 value);

    static brisol::Ref<TweenPosition> Begin(brisol::Ref<OrvexEngine::GameObject> gameObject, float duration,
                                            OrvexEngine::Vector3 position);

    OrvexEngine::Vector3 from;
    OrvexEngine::Vector3 to;
    // Empty until OwnTransform first runs, so code in this class reads it through that method and
    // not directly.
    brisol::Ref<OrvexEngine::Transform> transformCache;

protected:
    void ApplyFactor(float value, bool finished) override;

private:
    const brisol::Ref<OrvexEngine::Transform>& OwnTransform();
};

} // namespace Toolkit
