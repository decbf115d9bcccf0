#pragma once

// A horizontal or vertical value control from 0 to 1, optionally in a number
// of even steps: it shows its value by scaling a foreground widget (or
// filling a filled sprite) and moving a thumb, follows the pointer pressed or
// dragged on its own box collider or on the thumb, steps with the arrow keys,
// and reports changes to a receiver by message and to a delegate.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "scriptapi/Collider.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "toolkit/IgnoreTimeScale.h"
#include "toolkit/UIFilledSprite.h"
#include "toolkit/UIWidget.h"

#include <cstdint>

namespace Toolkit
{

class UISliderValueHandler : public brisol::DelegateType<void, float>
{
    BRISOL_CLASS(UISliderValueHandler, brisol::MulticastDelegate)
};

class UISlider : public IgnoreTimeScale
{
    BRISOL_CLASS(UISlider, IgnoreTimeScale)

public:
    void ctor();

    float get_sliderValue() const { return stepValue; }
    void set_sliderValue(float value) { Set(value, false); }
    void Set(float value, bool force);
    void ForceUpdate() { Set(rawValue, true); }

    void Awake();
    void Start();
    void OnPress(bool pressed);
    void OnDrag(OrvexEngine::Vector2 delta);
    void OnKey(int32_t key);
    void OnPressThumb(brisol::Ref<OrvexEngine::GameObject> thumbObject, bool pressed);
    void OnDragThumb(brisol::Ref<OrvexEngine::GameObject> thumbObject, OrvexEngine::Vector2 delta);

    // The slider whose change message is being sent.
    static brisol::ClassStatic<brisol::Ref<UISlider>> current;

    brisol::Ref<OrvexEngine::Transform> foreground;
    brisol::Ref<OrvexEngine::Transform> thumb;
    int32_t direction;
    OrvexEngine::Vector2 fullSize;
    brisol::Ref<OrvexEngine::GameObject> eventReceiver;
    brisol::Ref<brisol::String> functionName;
    brisol::Ref<UISliderValueHandler> onValueChange;
    int32_t numberOfSteps;
    float rawValue;
    float stepValue;
    brisol::Ref<OrvexEngine::BoxCollider> boxCollider;
    brisol::Ref<OrvexEngine::Transform> cachedTransform;
    brisol::Ref<OrvexEngine::Transform> foregroundTransform;
    brisol::Ref<UIWidget> foregroundWidget;
    brisol::Ref<UIFilledSprite> filledForeground;
    bool initialized;

private:
    void Init();
    void UpdateDrag();
    void PlaceThumb(OrvexEngine::Vector3 scale);
};

} // namespace Toolkit
