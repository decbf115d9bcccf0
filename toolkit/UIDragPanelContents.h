#pragma once

// Sits on each touchable item inside a draggable panel and hands the item's
// press, drag and wheel events to that panel, so dragging any item scrolls
// the list.

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector2.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIPanel.h"

namespace Toolkit
{

class UIDragPanelContents : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIDragPanelContents, OrvexEngine::MonoBehaviour)

public:
    void Awake();
    void Start();
    void OnPress(bool pressed);
    void OnDrag(OrvexEngine::Vector2 delta);
    void OnScroll(float delta);

    brisol::Ref<UIDraggablePanel> draggablePanel;
    // An older way of naming the panel, turned into `draggablePanel` on Awake.
    brisol::Ref<UIPanel> legacyPanel;

private:
    bool Forwarding();
};

} // namespace Toolkit
