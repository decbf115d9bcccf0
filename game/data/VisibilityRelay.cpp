/*
 * Passes a renderer's visibility up to the parent object, first as it stands at start and then
 * from the visibility callbacks. Every message goes through Tell, which looks the parent up on
 * each call, so after a change of parent the new one is told.
 */
#include "game/data/VisibilityRelay.h"

#include "scriptapi/Renderer.h"
#include "scriptapi/Transform.h"

namespace Game
{
BRISOL_REGISTER(VisibilityRelay, "Bilm", "Game")
void VisibilityRelay::Bind(brisol::ClassBuilder<VisibilityRelay>&) {}

void VisibilityRelay::Start()
{
    const brisol::Ref<OrvexEngine::Renderer> renderer = GetComponent<OrvexEngine::Renderer>();
    if (renderer.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    // Sends the present state once, so the parent need not wait for a change to learn it.
    Tell(renderer->get_isVisible() ? kRelayVisibleMessage : kRelayInvisibleMessage);
}

void VisibilityRelay::OnBecameVisible()
{
    Tell(kRelayVisibleMessage);
}

void VisibilityRelay::OnBecameInvisible()
{
    Tell(kRelayInvisibleMessage);
}

void VisibilityRelay::Tell(const char* message)
{
    const brisol::Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    if (parent.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    parent->SendMessage(brisol::NewStringFromUTF8(message), OrvexEngine::SendMessageOptions::DontRequireReceiver);
}
} // namespace Game
