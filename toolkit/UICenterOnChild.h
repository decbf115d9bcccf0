#pragma once

// Sits on a draggable panel's content and, after each drag, springs the
// panel so the child nearest to where the momentum would carry the view's
// centre comes to rest in the centre.

#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UIDraggablePanel.h"

namespace Toolkit
{

class UICenterOnChild : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UICenterOnChild, OrvexEngine::MonoBehaviour)

public:
    brisol::Ref<OrvexEngine::GameObject> get_centeredObject() const { return centeredObject; }
    void OnEnable();
    void OnDragFinished();
    void Recenter();

    brisol::Ref<UIDraggablePanel> draggablePanel;
    brisol::Ref<OrvexEngine::GameObject> centeredObject;
};

} // namespace Toolkit
