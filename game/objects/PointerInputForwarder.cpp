/*
 * Polls input on each Update and turns it into calls on the shared swipeDetector, touch first and
 * then mouse. The touch path keeps no state of its own, while the mouse path uses mouseHeld to
 * know that a press is still open between frames.
 */
#include "game/objects/PointerInputForwarder.h"

#include "platform/brisol/Ref.h"
#include "scriptapi/Input.h"

namespace Game
{
namespace
{
constexpr int32_t kMouseButton = 0;

// Checked only when there is something to forward, so an unset detector raises a null reference on
// the first press or touch, not on idle frames.
TouchControlScheme& Receiver(const brisol::Ref<TouchControlScheme>& detector)
{
    if (detector.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    return *detector.Get();
}
} // namespace

BRISOL_REGISTER(PointerInputForwarder, "Bilm", "Game")
void PointerInputForwarder::Bind(brisol::ClassBuilder<PointerInputForwarder>& c)
{
    c.Field("swipeDetector", &PointerInputForwarder::swipeDetector);
    c.Field("mouseHeld", &PointerInputForwarder::mouseHeld, brisol::kFieldPrivate);
}

void PointerInputForwarder::Update()
{
    ForwardTouch();
    ForwardMouse();
}

void PointerInputForwarder::ForwardTouch()
{
    // Only the touch at index 0 is read; further fingers are ignored.
    if (OrvexEngine::Input::get_touchCount() < 1)
        return;
    const OrvexEngine::Touch touch = OrvexEngine::Input::GetTouch(0);
    const OrvexEngine::Vector2 position = touch.get_position();
    switch (touch.get_phase())
    {
    case OrvexEngine::TouchPhase::Began:
        Receiver(swipeDetector).OnTouchBegan(position.x, position.y);
        break;
    case OrvexEngine::TouchPhase::Moved:
        Receiver(swipeDetector).OnTouchMoved(position.x, position.y);
        break;
    case OrvexEngine::TouchPhase::Ended:
    case OrvexEngine::TouchPhase::Canceled:
        Receiver(swipeDetector).OnTouchEnded(position.x, position.y);
        break;
    case OrvexEngine::TouchPhase::Stationary:
        break;
    }
}

void PointerInputForwarder::ForwardMouse()
{
    const OrvexEngine::Vector3 mouse = OrvexEngine::Input::get_mousePosition();
    // The press frame sends only the began call. From the next frame on, mouseHeld sends a move
    // every frame, even with the mouse at rest, until the button goes up.
    if (OrvexEngine::Input::GetMouseButtonDown(kMouseButton))
    {
        Receiver(swipeDetector).OnTouchBegan(mouse.x, mouse.y);
        mouseHeld = true;
    }
    else if (OrvexEngine::Input::GetMouseButtonUp(kMouseButton))
    {
        Receiver(swipeDetector).OnTouchEnded(mouse.x, mouse.y);
        mouseHeld = false;
    }
    else if (mouseHeld)
    {
        Receiver(swipeDetector).OnTouchMoved(mouse.x, mouse.y);
    }
}
} // namespace Game
