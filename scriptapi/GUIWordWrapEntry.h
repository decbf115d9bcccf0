#pragma once

// OrvexEngine.GUIWordWrapEntry: the layout item of a control whose style
// wraps words, so its height follows the width it is given: the width is
// measured from the content, the height after horizontal placement.

#include "scriptapi/GUILayoutItem.h"

namespace OrvexEngine
{

class GUIContent;

class GUIWordWrapEntry : public GUILayoutItem
{
    BRISOL_CLASS(GUIWordWrapEntry, GUILayoutItem)

public:
    // Keeps a copy of the content; heights the parameters fix stay forced.
    void ctor(brisol::Ref<GUIStyle> styleValue, brisol::Ref<GUIContent> contentValue, GUILayoutParams params);

    void MeasureWidth() override;
    void MeasureHeight() override;

    brisol::Ref<GUIContent> content;
    // 0: not forced.
    float forcedMinHeight = 0;
    float forcedMaxHeight = 0;
};

} // namespace OrvexEngine
