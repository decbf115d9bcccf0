#pragma once

// UIEventForwarder: passes the UI camera's input events that reach its own
// game object on to another object; each event is forwarded only while its
// switch is on, and nothing goes to a missing or destroyed target.

#include "platform/brisol/String.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector2.h"

namespace Game
{
class UIEventForwarder : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIEventForwarder, OrvexEngine::MonoBehaviour)

public:
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool selected);
    void OnDrag(OrvexEngine::Vector2 delta);
    void OnDrop(brisol::Ref<OrvexEngine::GameObject> dropped);
    void OnInput(brisol::Ref<brisol::String> text);
    void OnSubmit();

    brisol::Ref<OrvexEngine::GameObject> target;
    bool forwardHover = false;
    bool forwardPress = false;
    bool forwardClick = false;
    bool forwardDoubleClick = false;
    bool forwardSelect = false;
    bool forwardDrag = false;
    bool forwardDrop = false;
    bool forwardInput = false;
    bool forwardSubmit = false;

private:
    bool forwarding = false;
    void Forward(bool enabled, const char* message, const brisol::Ref<brisol::Object>& argument);
};
} // namespace Game
