#pragma once

// OrvexEngine.GUILayoutItem: one rectangle request of the automatic layout,
// with its size limits, stretch weights and style. The layout pass measures
// and places it; the next event hands its rectangle back to the control.

#include "scriptapi/GUILayoutParam.h"
#include "scriptapi/Rect.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/String.h"

namespace OrvexEngine
{

class GUIStyle;
class RectOffset;

class GUILayoutItem : public brisol::Object
{
    BRISOL_CLASS(GUILayoutItem, brisol::Object)

public:
    // A null style becomes the empty style; the style's stretch flags apply.
    void ctor(float minWidthValue, float maxWidthValue, float minHeightValue, float maxHeightValue,
              brisol::Ref<GUIStyle> styleValue);
    // The style is taken as given (a null one raises when read), then the
    // parameters apply over it.
    void ctor(float minWidthValue, float maxWidthValue, float minHeightValue, float maxHeightValue,
              brisol::Ref<GUIStyle> styleValue, GUILayoutParams params);

    brisol::Ref<GUIStyle> get_style() { return style; }
    // Stores the style, then takes its stretch behaviour.
    void set_style(brisol::Ref<GUIStyle> value);

    // The outer margin: the style's for an item.
    virtual brisol::Ref<RectOffset> get_margin();
    // An item's sizes are fixed when it is made: nothing to measure.
    virtual void MeasureWidth() {}
    virtual void MeasureHeight() {}
    virtual void PlaceHorizontally(float x, float width);
    virtual void PlaceVertically(float y, float height);
    virtual void ApplyStyle(brisol::Ref<GUIStyle> value);
    // Parameters in order, later ones overriding earlier ones; null changes
    // nothing.
    virtual void ApplyParams(GUILayoutParams params);
    // One line for debugging, indented by the nesting depth.
    virtual brisol::Ref<brisol::String> ToString();

    float minWidth = 0;
    float maxWidth = 0;
    float minHeight = 0;
    float maxHeight = 0;
    Rect rect{};
    int32_t stretchWidth = 0;
    int32_t stretchHeight = 0;
    brisol::Ref<GUIStyle> style;

    // The nesting depth of the description ToString is writing.
    static brisol::ClassStatic<int32_t> indent;

protected:
    // The description of this item alone, without the indentation.
    std::string Describe();
    static std::string IndentText(int32_t depth);
};

} // namespace OrvexEngine
