#pragma once

// OrvexEngine.GUIScrollAreaState: what an open scroll area keeps between its
// begin and its end: where it is on screen, the part of the view shown, the
// view and the scroll position, and whether the end applies the position.

#include "scriptapi/Rect.h"
#include "scriptapi/Vector2.h"

#include "platform/brisol/Registration.h"

namespace OrvexEngine
{

class GUIScrollAreaState : public brisol::Object
{
    BRISOL_CLASS(GUIScrollAreaState, brisol::Object)

public:
    Rect position{};
    Rect visibleRect{};
    Rect viewRect{};
    Vector2 scrollPosition{};
    bool apply = false;
};

} // namespace OrvexEngine
