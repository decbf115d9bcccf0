#pragma once

// OrvexEngine.GUILayoutUtility: the layout trees and the layout pass. During
// the layout event every request records an item in the innermost open block
// and gets a placeholder; at the end of the GUI code the pass measures and
// places the tree; in the next events the same requests, made in the same
// order, take the computed rectangles back one by one. One tree per GUI owner
// (a component's instance id) and one per window id, kept for the whole run.

#include "scriptapi/GUILayoutTree.h"

#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Type.h"

namespace OrvexEngine
{

class GUIContent;

class GUILayoutUtility : public brisol::Object
{
    BRISOL_CLASS(GUILayoutUtility, brisol::Object)

public:
    using TreeTable = brisol::Dictionary<int32_t, brisol::Ref<GUILayoutTree>>;

    // The stored tree of the id (made on first use), whose references the
    // working tree then takes.
    static brisol::Ref<GUILayoutTree> SelectTree(int32_t id, bool isWindow);
    // A fresh tree in a layout event; the stored one in any other.
    static void BeginLayout(int32_t instanceID);
    static void BeginWindowLayout(int32_t windowID, brisol::Ref<GUIStyle> style, GUILayoutParams params);

    // Layout type 1: the root no larger than the screen, or a window's root
    // at its native rectangle.
    static void LayoutRoot();
    // Layout type 2: the root at the full screen.
    static void LayoutRootToScreen();
    static void LayoutFreeBlocks(brisol::Ref<GUILayoutBlock> block);
    static void LayoutOneBlock(brisol::Ref<GUILayoutBlock> block);

    // ArgumentException for a type that is no layout block.
    static brisol::Ref<GUILayoutBlock> CreateBlock(brisol::Ref<brisol::Type> type);
    static brisol::Ref<GUILayoutBlock> BeginBlock(brisol::Ref<GUIStyle> style, GUILayoutParams params,
                                                  brisol::Ref<brisol::Type> type);
    static void EndBlock();
    // A free-standing block (a fixed area), kept in the tree's windowsBlock.
    static brisol::Ref<GUILayoutBlock> BeginAreaBlock(brisol::Ref<GUIStyle> style,
                                                      brisol::Ref<brisol::Type> type);

    // A control sized by its content.
    static Rect ReserveRect(brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style,
                            GUILayoutParams params);
    static Rect ReserveRect(float width, float height, brisol::Ref<GUIStyle> style, GUILayoutParams params);
    static Rect ReserveSizedRect(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                 brisol::Ref<GUIStyle> style, GUILayoutParams params);

    // The one style that marks spacers, compared by identity.
    static brisol::Ref<GUIStyle> get_spacerStyle();
    // Whether the style is the spacer style; unlike the getter it leaves the
    // style as it is, so the passes can ask it of every child cheaply.
    static bool IsSpacerStyle(const GUIStyle* style);

    // The native GUI's rectangle of the window; zero for an unknown id.
    static Rect Internal_GetWindowRect(int32_t windowID);
    static void Internal_MoveWindow(int32_t windowID, Rect rect);

    // The working tree the layout calls use.
    static brisol::Ref<GUILayoutTree> get_current();

    // Every request's answer in the layout event and in a used event.
    static constexpr Rect kDummyRect{0.0f, 0.0f, 1.0f, 1.0f};

private:
    static brisol::ClassStatic<brisol::Ref<TreeTable>> s_StoredLayouts;
    static brisol::ClassStatic<brisol::Ref<TreeTable>> s_StoredWindows;
    static brisol::ClassStatic<brisol::Ref<GUILayoutTree>> s_Current;
    static brisol::ClassStatic<brisol::Ref<GUIStyle>> s_SpacerStyle;
};

} // namespace OrvexEngine
