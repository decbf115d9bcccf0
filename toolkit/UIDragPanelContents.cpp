/*
 * Relays an item's press, drag and wheel events to a UIDraggablePanel. Awake turns a legacy panel
 * reference into a draggable panel, Start searches the parents if there is still none, and the
 * event handlers pass their event on only while Forwarding allows it.
 */
#include "toolkit/UIDragPanelContents.h"

#include "toolkit/UITools.h"

namespace Toolkit
{

using brisol::Ref;

BRISOL_REGISTER(UIDragPanelContents, "Bilm", "")
void UIDragPanelContents::Bind(brisol::ClassBuilder<UIDragPanelContents>& c)
{
    c.Field("draggablePanel", &UIDragPanelContents::draggablePanel);
    c.Field("legacyPanel", &UIDragPanelContents::legacyPanel);
    c.Method<&UIDragPanelContents::Awake>("Awake");
    c.Method<&UIDragPanelContents::Start>("Start");
    c.Method<&UIDragPanelContents::OnPress>("OnPress");
    c.Method<&UIDragPanelContents::OnDrag>("OnDrag");
    c.Method<&UIDragPanelContents::OnScroll>("OnScroll");
}

void UIDragPanelContents::Awake()
{
    if (!legacyPanel)
        return;
    if (!draggablePanel)
    {
        Ref<OrvexEngine::GameObject> panelObject = legacyPanel->get_gameObject();
        draggablePanel = panelObject->GetComponent<UIDraggablePanel>();
        // Items that name the same legacy panel end up sharing one component, because later ones
        // find the one added here.
        if (!draggablePanel)
            draggablePanel = panelObject->AddComponent<UIDraggablePanel>();
    }
    // Dropped even if draggablePanel was already set, which then wins.
    legacyPanel = nullptr;
}

void UIDragPanelContents::Start()
{
    if (!draggablePanel)
        draggablePanel = UITools::FindInParents<UIDraggablePanel>(get_gameObject());
}

bool UIDragPanelContents::Forwarding()
{
    // An item that found no panel ignores its events instead of failing.
    return get_enabled() && UITools::GetActive(get_gameObject()) && draggablePanel;
}

void UIDragPanelContents::OnPress(bool pressed)
{
    if (Forwarding())
        draggablePanel->Press(pressed);
}

void UIDragPanelContents::OnDrag(OrvexEngine::Vector2 delta)
{
    if (Forwarding())
        draggablePanel->Drag(delta);
}

void UIDragPanelContents::OnScroll(float delta)
{
    if (Forwarding())
        draggablePanel->Scroll(delta);
}

} // namespace Toolkit
