/*
 * Measures a word-wrapping control in two steps: MeasureWidth fills the width limits from the
 * content, then, once rect.width is set, MeasureHeight derives the height limits from that width.
 * A limit of 0 means not fixed.
 */
#include "scriptapi/GUIWordWrapEntry.h"

#include "scriptapi/GUIContent.h"
#include "scriptapi/GUIStyle.h"

namespace OrvexEngine
{

BRISOL_REGISTER(GUIWordWrapEntry, "OrvexEngine", "OrvexEngine")
void GUIWordWrapEntry::Bind(brisol::ClassBuilder<GUIWordWrapEntry>& c)
{
    c.Field("content", &GUIWordWrapEntry::content);
    c.Field("forcedMinHeight", &GUIWordWrapEntry::forcedMinHeight);
    c.Field("forcedMaxHeight", &GUIWordWrapEntry::forcedMaxHeight);
    c.Method<static_cast<void (GUIWordWrapEntry::*)(brisol::Ref<GUIStyle>, brisol::Ref<GUIContent>,
                                                    GUILayoutParams)>(&GUIWordWrapEntry::ctor)>(".ctor");
    c.Method<&GUIWordWrapEntry::MeasureWidth>("MeasureWidth");
    c.Method<&GUIWordWrapEntry::MeasureHeight>("MeasureHeight");
}

void GUIWordWrapEntry::ctor(brisol::Ref<GUIStyle> styleValue, brisol::Ref<GUIContent> contentValue,
                            GUILayoutParams params)
{
    GUILayoutItem::ctor(0.0f, 0.0f, 0.0f, 0.0f, std::move(styleValue));
    content = brisol::New<GUIContent>(std::move(contentValue));
    GUILayoutItem::ApplyParams(std::move(params));
    // Read after ApplyParams and kept apart, because MeasureHeight overwrites minHeight and
    // maxHeight and must still tell a fixed height from a measured one.
    forcedMinHeight = minHeight;
    forcedMaxHeight = maxHeight;
}

void GUIWordWrapEntry::MeasureWidth()
{
    if (minWidth != 0.0f && maxWidth != 0.0f)
        return;
    float contentMin = 0;
    float contentMax = 0;
    style->CalcMinMaxWidth(content, contentMin, contentMax);
    // Only a limit still at 0 is filled: a minWidth fixed at 80 stays 80 while maxWidth takes the
    // content's 200.
    if (minWidth == 0.0f)
        minWidth = contentMin;
    if (maxWidth == 0.0f)
        maxWidth = contentMax;
}

void GUIWordWrapEntry::MeasureHeight()
{
    if (forcedMinHeight != 0.0f && forcedMaxHeight != 0.0f)
        return;
    const float height = style->CalcHeight(content, rect.width);
    // With a forced minimum of 30, no forced maximum and a computed height of 48, the limits
    // become 30 and 48.
    minHeight = forcedMinHeight != 0.0f ? forcedMinHeight : height;
    maxHeight = forcedMaxHeight != 0.0f ? forcedMaxHeight : height;
}

} // namespace OrvexEngine
