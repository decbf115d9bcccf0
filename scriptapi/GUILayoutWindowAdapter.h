#pragma once

// OrvexEngine.GUILayoutWindowAdapter: carries what a laid-out window needs
// into its window function, so the window's root block takes the window's
// rectangle, parameters and style before the script's function fills it.

#include "scriptapi/GUI.h"
#include "scriptapi/GUILayoutParam.h"

namespace OrvexEngine
{

class GUILayoutWindowAdapter : public brisol::Object
{
    BRISOL_CLASS(GUILayoutWindowAdapter, brisol::Object)

public:
    // The content is the window's title, drawn by the window itself: not kept.
    void ctor(brisol::Ref<GUI::WindowFunction> functionValue, Rect screenRectValue,
              brisol::Ref<GUIContent> content, GUILayoutParams paramsValue, brisol::Ref<GUIStyle> styleValue);

    // The window function the native window code calls.
    void DoWindow(int32_t windowID);

    brisol::Ref<GUI::WindowFunction> function;
    Rect screenRect{};
    GUILayoutParams params;
    brisol::Ref<GUIStyle> style;
};

} // namespace OrvexEngine
