#pragma once

// One hint (tooltip) box: a label on a stretchable background that fades in
// beside the mouse when given a text and fades out when given none. The box
// that woke last answers the static ShowText, which a receiver of the event
// camera's OnTooltip can call.

#include "platform/brisol/Array.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/String.h"
#include "scriptapi/Camera.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

namespace Toolkit
{

class UIHintBox : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIHintBox, OrvexEngine::MonoBehaviour)

public:
    void ctor();

    void Awake();
    void OnDestroy();
    void Start();
    void Update();

    // Every widget of the box gets alpha `a`, its colour kept.
    void SetAlpha(float a);
    // An empty text fades the box out and leaves the label as it was.
    void SetText(brisol::Ref<brisol::String> value);
    static void ShowText(brisol::Ref<brisol::String> value);

    brisol::Ref<OrvexEngine::Camera> uiCamera;
    brisol::Ref<UITextLabel> text;
    brisol::Ref<UISprite> background;
    float appearSpeed;
    bool scalePosition;
    brisol::Ref<OrvexEngine::Transform> boxTransform;
    float targetAlpha;
    float currentAlpha;
    OrvexEngine::Vector3 position;
    OrvexEngine::Vector3 size;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<UIWidget>>> widgets;

    static brisol::ClassStatic<brisol::Ref<UIHintBox>> instance;
};

} // namespace Toolkit
