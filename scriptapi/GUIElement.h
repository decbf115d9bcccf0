#pragma once

#include "scriptapi/Behaviour.h"

namespace OrvexEngine
{

// OrvexEngine.GUIElement: the base of the legacy screen-space GUI elements a
// GUILayer hit-tests (GUITexture and GUIText here).
class GUIElement : public Behaviour
{
    BRISOL_CLASS(GUIElement, Behaviour)
};

} // namespace OrvexEngine
