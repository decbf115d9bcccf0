#pragma once

// OrvexEngine.GUIClip: pushes and pops the native GUI clip stack of the
// current display; GUI groups, scroll views and windows clip through it.

#include "platform/brisol/Registration.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Vector2.h"

namespace OrvexEngine
{

class GUIClip : public brisol::Object
{
    BRISOL_CLASS(GUIClip, brisol::Object)

public:
    // The rectangle in the current clip's coordinates; the scroll offset
    // moves the content, the render offset only where it is drawn.
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset);
    static void Pop();
};

} // namespace OrvexEngine
