#pragma once

#include "scriptapi/Behaviour.h"
#include "scriptapi/GUIElement.h"
#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

// OrvexEngine.GUILayer: the camera component that finds the GUI element
// under a screen point.
class GUILayer : public Behaviour
{
    BRISOL_CLASS(GUILayer, Behaviour)

public:
    // The frontmost element the camera sees at the point, or null.
    Ref<GUIElement> HitTest(Vector3 screenPosition);
};

} // namespace OrvexEngine
