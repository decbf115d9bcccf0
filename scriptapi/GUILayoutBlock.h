#pragma once

// OrvexEngine.GUILayoutBlock: a layout item holding other items in one row
// or one column (rows, columns, fixed areas, windows and every script's root).
// Measuring collapses the children's margins and sums their limits; placing
// divides the block's length among them along its direction, in whole
// numbers, and spans them across it.

#include "scriptapi/GUILayoutItem.h"

#include "platform/brisol/List.h"

namespace OrvexEngine
{

class GUILayoutBlock : public GUILayoutItem
{
    BRISOL_CLASS(GUILayoutBlock, GUILayoutItem)

public:
    using ItemList = brisol::List<brisol::Ref<GUILayoutItem>>;

    // A column with no style; the limits sums start at 100, windowId at -1.
    void ctor();

    // The block's own margin: its style's, or the children's collapsed edge
    // margins when it has no style and passes them up.
    brisol::Ref<RectOffset> get_margin() override { return ownMargin; }
    void ApplyStyle(brisol::Ref<GUIStyle> value) override;
    void ApplyParams(GUILayoutParams params) override;
    void MeasureWidth() override;
    void MeasureHeight() override;
    void PlaceHorizontally(float x, float width) override;
    void PlaceVertically(float y, float height) override;
    brisol::Ref<brisol::String> ToString() override;

    void Append(brisol::Ref<GUILayoutItem> item);
    // The next child in call order; ArgumentException when the event asks
    // for more than the layout event recorded.
    brisol::Ref<GUILayoutItem> NextItem();
    void Rewind() { cursor = 0; }

    brisol::Ref<ItemList> items;
    bool vertical = false;
    // Set where the block opens its own clip: children are placed from 0.
    bool resetCoordinates = false;
    float spacing = 0;
    bool isWindow = false;
    int32_t windowId = 0;
    int32_t cursor = 0;
    int32_t stretchCountX = 0;
    int32_t stretchCountY = 0;
    bool heightParamGiven = false;
    bool widthParamGiven = false;
    float childrenMinWidth = 0;
    float childrenMaxWidth = 0;
    float childrenMinHeight = 0;
    float childrenMaxHeight = 0;
    brisol::Ref<RectOffset> ownMargin;

    // Any style but the empty one: a styled group keeps its children inside
    // its padding, an unstyled one passes their margins up.
    bool HasStyle();
};

} // namespace OrvexEngine
