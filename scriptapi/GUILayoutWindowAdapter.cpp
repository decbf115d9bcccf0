/*
 * Runs a window's script function with the window's layout block prepared for it. The constructor
 * only stores what it is given; DoWindow later takes the current top block, sets it up in a layout
 * event or rewinds it in other events, and then invokes the stored function. The adapter therefore
 * has to stay alive for as long as its window can be called.
 */
#include "scriptapi/GUILayoutWindowAdapter.h"

#include "scriptapi/GUILayoutEvents.h"
#include "scriptapi/GUILayoutUtility.h"
#include "scriptapi/GUIStyle.h"

namespace OrvexEngine
{

BRISOL_REGISTER(GUILayoutWindowAdapter, "OrvexEngine", "OrvexEngine")
void GUILayoutWindowAdapter::Bind(brisol::ClassBuilder<GUILayoutWindowAdapter>& c)
{
    c.Field("function", &GUILayoutWindowAdapter::function);
    c.Field("screenRect", &GUILayoutWindowAdapter::screenRect);
    c.Field("params", &GUILayoutWindowAdapter::params);
    c.Field("style", &GUILayoutWindowAdapter::style);
    c.Method<static_cast<void (GUILayoutWindowAdapter::*)(
        brisol::Ref<GUI::WindowFunction>, Rect, brisol::Ref<GUIContent>, GUILayoutParams,
        brisol::Ref<GUIStyle>)>(&GUILayoutWindowAdapter::ctor)>(".ctor");
    c.Method<&GUILayoutWindowAdapter::DoWindow>("DoWindow");
}

void GUILayoutWindowAdapter::ctor(brisol::Ref<GUI::WindowFunction> functionValue, Rect screenRectValue,
                                  brisol::Ref<GUIContent>, GUILayoutParams paramsValue,
                                  brisol::Ref<GUIStyle> styleValue)
{
    function = std::move(functionValue);
    screenRect = screenRectValue;
    params = std::move(paramsValue);
    style = std::move(styleValue);
}

void GUILayoutWindowAdapter::DoWindow(int32_t windowID)
{
    brisol::Ref<GUILayoutBlock> root = GUILayoutUtility::get_current()->topBlock;
    // Only the layout event builds the block's entries. Other events walk the same entries again,
    // so the block goes back to its first one before the function runs.
    if (CurrentEventType() == kLayoutEventType)
    {
        root->resetCoordinates = true;
        root->rect = screenRect;
        // Null means the caller gave no layout parameters, and the block keeps its own limits.
        if (!params.IsNull())
            root->ApplyParams(params);
        root->isWindow = true;
        root->windowId = windowID;
        // Last, so the style's stretch behaviour replaces the parameters'.
        root->set_style(style);
    }
    else
    {
        root->Rewind();
    }
    function->Invoke(windowID);
}

} // namespace OrvexEngine
