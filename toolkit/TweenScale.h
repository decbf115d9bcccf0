#pragma once

// Tweens the local scale of its object; it can ask the nearest table above
// it to lay out again after each step, so rows follow a growing cell.

#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UITable.h"
#include "toolkit/UITweener.h"

namespace Toolkit
{

class TweenScale : public UITweener
{
    BRISOL_CLASS(TweenScale, UITweener)

public:
    void ctor();
    OrvexEngine::Vector3 get_scale();
    void set_scale(OrvexEngine::Vector3 value);

    static brisol::Ref<TweenScale> Begin(brisol::Ref<OrvexEngine::GameObject> gameObject, float duration,
                                         OrvexEngine::Vector3 scale);

    OrvexEngine::Vector3 from;
    OrvexEngine::Vector3 to;
    bool refreshTable;
    brisol::Ref<OrvexEngine::Transform> transformCache;
    brisol::Ref<UITable> table;

protected:
    void ApplyFactor(float value, bool finished) override;

private:
    const brisol::Ref<OrvexEngine::Transform>& OwnTransform();
};

} // namespace Toolkit
