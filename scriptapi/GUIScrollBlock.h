#pragma once

// OrvexEngine.GUIScrollBlock: the block behind a laid-out scroll area. It
// asks its parent for little (at most 32 unless a parameter fixed more), so
// long content does not push the surrounding layout apart, lays its children
// out at their full size and works out which bars take room and how large the
// scrollable client area is.

#include "scriptapi/GUILayoutBlock.h"

namespace OrvexEngine
{

class GUIScrollBlock : public GUILayoutBlock
{
    BRISOL_CLASS(GUIScrollBlock, GUILayoutBlock)

public:
    // The most a scrolling block asks of its parent.
    static constexpr float kScrollLimit = 32.0f;

    // Scrolls both ways.
    void ctor();

    void MeasureWidth() override;
    void MeasureHeight() override;
    void PlaceHorizontally(float x, float width) override;
    void PlaceVertically(float y, float height) override;

    float measuredMinWidth = 0;
    float measuredMaxWidth = 0;
    float measuredMinHeight = 0;
    float measuredMaxHeight = 0;
    float clientWidth = 0;
    float clientHeight = 0;
    bool allowHorizontalScroll = false;
    bool allowVerticalScroll = false;
    bool needsHorizontalBar = false;
    bool needsVerticalBar = false;
    brisol::Ref<GUIStyle> horizontalBarStyle;
    brisol::Ref<GUIStyle> verticalBarStyle;

private:
    float VerticalBarWidth();
    float HorizontalBarHeight();
};

} // namespace OrvexEngine
