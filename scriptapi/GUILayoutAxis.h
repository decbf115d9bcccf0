#pragma once

// The rules of measuring and placing are the same along the width and along
// the height with the sides swapped; an axis names which members play the
// part of "size", "near side" and "far side" for one of them.

#include "scriptapi/GUILayoutBlock.h"

namespace OrvexEngine
{

struct GUILayoutAxis
{
    float GUILayoutItem::*minSize;
    float GUILayoutItem::*maxSize;
    int32_t GUILayoutItem::*stretch;
    float Rect::*position;
    float Rect::*length;
    float GUILayoutBlock::*childrenMin;
    float GUILayoutBlock::*childrenMax;
    int32_t GUILayoutBlock::*stretchCount;
    // The parameter on the other axis that keeps the edge margins inside.
    bool GUILayoutBlock::*keepsMarginsInside;
    // Whether children side by side add their margins to their sizes.
    bool acrossAddsMargins;
    // Which of a RectOffset's sides lies at the start and at the end.
    int32_t (RectOffset::*nearSide)();
    int32_t (RectOffset::*farSide)();
    void (RectOffset::*setNearSide)(int32_t);
    void (RectOffset::*setFarSide)(int32_t);
    float (GUIStyle::*fixedSize)();
    bool (GUIStyle::*styleStretches)();
    void (GUILayoutItem::*measure)();
    void (GUILayoutItem::*place)(float, float);

    // The children follow one another along this axis in a block of this
    // direction (a row along the width, a column along the height).
    bool Along(const GUILayoutBlock& block) const;

    static const GUILayoutAxis& Width();
    static const GUILayoutAxis& Height();
};

} // namespace OrvexEngine
