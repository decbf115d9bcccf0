#pragma once

// Tweens the field of view of the camera on its object. Without a camera it
// reads 0 and writes nothing.

#include "scriptapi/Camera.h"
#include "toolkit/UITweener.h"

namespace Toolkit
{

class TweenFOV : public UITweener
{
    BRISOL_CLASS(TweenFOV, UITweener)

public:
    float get_fieldOfView();
    void set_fieldOfView(float value);

    static brisol::Ref<TweenFOV> Begin(brisol::Ref<OrvexEngine::GameObject> gameObject, float duration,
                                       float fieldOfView);

    float from;
    float to;
    brisol::Ref<OrvexEngine::Camera> camera;

protected:
    void ApplyFactor(float value, bool finished) override;

private:
    bool FindCamera();
};

} // namespace Toolkit
