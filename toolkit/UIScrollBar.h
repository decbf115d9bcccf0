#pragma once

// A scroll bar of two sprites: a track and a thumb whose length shows the
// visible fraction (`barSize`) and whose place shows the position
// (`scrollValue`, 0 to 1). Pressing or dragging the track jumps the thumb to
// the pointer; dragging the thumb moves it with the pointer. Every change of
// value or size is reported to `onChange` at once; the layout follows in the
// next Update.

#include "platform/brisol/Delegate.h"
#include "scriptapi/Camera.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "toolkit/UISprite.h"

#include <cstdint>

namespace Toolkit
{

class UIScrollBar;

class UIScrollBarChangeHandler : public brisol::DelegateType<void, brisol::Ref<UIScrollBar>>
{
    BRISOL_CLASS(UIScrollBarChangeHandler, brisol::MulticastDelegate)
};

class UIScrollBar : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIScrollBar, OrvexEngine::MonoBehaviour)

public:
    void ctor();

    brisol::Ref<UISprite> get_background() const { return background; }
    void set_background(brisol::Ref<UISprite> value);
    brisol::Ref<UISprite> get_foreground() const { return foreground; }
    void set_foreground(brisol::Ref<UISprite> value);
    int32_t get_direction() const { return direction; }
    void set_direction(int32_t value);
    bool get_inverted() const { return inverted; }
    void set_inverted(bool value);
    float get_scrollValue() const { return scrollValue; }
    void set_scrollValue(float value);
    float get_barSize() const { return barSize; }
    void set_barSize(float value);
    float get_alpha();
    void set_alpha(float value);
    void ForceUpdate();

    void Start();
    void Update();
    void OnPressBackground(brisol::Ref<OrvexEngine::GameObject> go, bool isPressed);
    void OnDragBackground(brisol::Ref<OrvexEngine::GameObject> go, OrvexEngine::Vector2 delta);
    void OnPressForeground(brisol::Ref<OrvexEngine::GameObject> go, bool isPressed);
    void OnDragForeground(brisol::Ref<OrvexEngine::GameObject> go, OrvexEngine::Vector2 delta);

    brisol::Ref<UISprite> background;
    brisol::Ref<UISprite> foreground;
    int32_t direction;
    bool inverted;
    float scrollValue;
    float barSize;
    brisol::Ref<OrvexEngine::Transform> cachedTransform;
    bool isDirty;
    brisol::Ref<OrvexEngine::Camera> cachedCamera;
    OrvexEngine::Vector2 thumbScreenPos;
    brisol::Ref<UIScrollBarChangeHandler> onChange;

private:
    brisol::Ref<OrvexEngine::Transform> OwnTransform();
    brisol::Ref<OrvexEngine::Camera> Camera();
    void Reposition(OrvexEngine::Vector2 screenPosition);
    void Report();
};

} // namespace Toolkit
