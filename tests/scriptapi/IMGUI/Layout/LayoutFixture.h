/*
 * Common ground for the layout tests: it registers the script classes and internal calls, gives
 * each test a current event of type Layout, and builds items, blocks, styles and parameters in one
 * expression. The blocks made here belong to no owner's tree, so a test can measure and place them
 * on their own through LayOut. Tests that go through GUILayoutUtility instead use SetEventType to
 * move from the recording event to one that reads back. Derived fixtures that override SetUp must
 * call this one first.
 */
#pragma once

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/IMGUIInternalCallList.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/New.h"
#include "scriptapi/Event.h"
#include "scriptapi/GUILayoutBlock.h"
#include "scriptapi/GUILayoutParam.h"
#include "scriptapi/GUILayoutUtility.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <gtest/gtest.h>

#include <initializer_list>

// A free function so that fixtures not derived from LayoutTest can use it as well. An empty list
// gives an array of length zero, not a null array.
inline OrvexEngine::GUILayoutParams
MakeLayoutParams(std::initializer_list<brisol::Ref<OrvexEngine::GUILayoutParam>> list)
{
    OrvexEngine::GUILayoutParams params =
        brisol::NewArray(OrvexEngine::GUILayoutParam::StaticClass(), list.size());
    size_t index = 0;
    for (const auto& param : list)
        params->SetObject(index++, param.Get());
    return params;
}

// Layout items, blocks and styles made directly, with the current event's
// type set by hand.
class LayoutTest : public ::testing::Test
{
protected:
    // The test framework calls this once per derived suite, so several suites in one program
    // repeat the registrations, while the GUI states are made only the first time.
    static void SetUpTestSuite()
    {
        OrvexEngine::RegisterScriptAPIClasses();
        RegisterInternalCalls();
        RegisterIMGUIInternalCalls();
        if (!GUIStatesExist())
            CreateGUIStates();
    }
    void SetUp() override
    {
        // This must come before the type is set, since SetEventType writes to whatever event is
        // current. Setting it per test also undoes a type the previous test left behind.
        OrvexEngine::Event::Internal_MakeMasterEventCurrent(0);
        SetEventType(OrvexEngine::EventType::Layout);
    }

    static void SetEventType(OrvexEngine::EventType type)
    {
        OrvexEngine::Event::get_current()->set_type(type);
    }

    static brisol::Ref<OrvexEngine::GUIStyle> StyleWithMargin(int32_t left, int32_t right, int32_t top,
                                                              int32_t bottom)
    {
        brisol::Ref<OrvexEngine::GUIStyle> style = brisol::New<OrvexEngine::GUIStyle>();
        // The style hands out its own margin object, so the setters below change the style
        // directly and nothing has to be assigned back.
        brisol::Ref<OrvexEngine::RectOffset> margin = style->get_margin();
        margin->set_left(left);
        margin->set_right(right);
        margin->set_top(top);
        margin->set_bottom(bottom);
        return style;
    }

    // The arguments run left, right, top, bottom, the same as for the margins.
    static brisol::Ref<OrvexEngine::GUIStyle> StyleWithPadding(int32_t left, int32_t right, int32_t top,
                                                               int32_t bottom)
    {
        brisol::Ref<OrvexEngine::GUIStyle> style = brisol::New<OrvexEngine::GUIStyle>();
        brisol::Ref<OrvexEngine::RectOffset> padding = style->get_padding();
        padding->set_left(left);
        padding->set_right(right);
        padding->set_top(top);
        padding->set_bottom(bottom);
        return style;
    }

    // An item that does not stretch unless told to.
    static brisol::Ref<OrvexEngine::GUILayoutItem> Item(float minWidth, float maxWidth, float minHeight,
                                                        float maxHeight,
                                                        brisol::Ref<OrvexEngine::GUIStyle> style = nullptr)
    {
        brisol::Ref<OrvexEngine::GUILayoutItem> item =
            brisol::New<OrvexEngine::GUILayoutItem>(minWidth, maxWidth, minHeight, maxHeight, style);
        // The constructor takes stretching from the style, so the weights are cleared after
        // construction, whatever style was passed.
        item->stretchWidth = 0;
        item->stretchHeight = 0;
        return item;
    }

    static brisol::Ref<OrvexEngine::GUILayoutBlock>
    Row(std::initializer_list<brisol::Ref<OrvexEngine::GUILayoutItem>> children)
    {
        return Block(false, children);
    }
    static brisol::Ref<OrvexEngine::GUILayoutBlock>
    Column(std::initializer_list<brisol::Ref<OrvexEngine::GUILayoutItem>> children)
    {
        return Block(true, children);
    }
    // Children are appended in list order, which is also their order along the group. No style is
    // set, so a test wanting padding or a styled group sets one afterwards.
    static brisol::Ref<OrvexEngine::GUILayoutBlock>
    Block(bool vertical, std::initializer_list<brisol::Ref<OrvexEngine::GUILayoutItem>> children)
    {
        brisol::Ref<OrvexEngine::GUILayoutBlock> block = brisol::New<OrvexEngine::GUILayoutBlock>();
        block->vertical = vertical;
        for (const auto& child : children)
            block->Append(child);
        return block;
    }

    static OrvexEngine::GUILayoutParams
    Params(std::initializer_list<brisol::Ref<OrvexEngine::GUILayoutParam>> list)
    {
        return MakeLayoutParams(list);
    }
    // The value is boxed as a float, and a size parameter accepts nothing else: an int boxed for
    // one raises an invalid cast.
    static brisol::Ref<OrvexEngine::GUILayoutParam> FloatParam(OrvexEngine::GUILayoutParamKind kind,
                                                               float value)
    {
        return brisol::New<OrvexEngine::GUILayoutParam>(kind, brisol::Box(value));
    }
    // For the kinds whose value is an integer, such as stretch weights and spacing.
    static brisol::Ref<OrvexEngine::GUILayoutParam> IntParam(OrvexEngine::GUILayoutParamKind kind,
                                                             int32_t value)
    {
        return brisol::New<OrvexEngine::GUILayoutParam>(kind, brisol::Box(value));
    }

    // Measures and places a block the way the layout pass does.
    static void LayOut(OrvexEngine::GUILayoutBlock& block, float width, float height)
    {
        // Width is finished before height starts because height can depend on it: a scroll block
        // decides on its horizontal bar while being placed horizontally, and MeasureHeight then
        // adds the thickness of that bar.
        block.MeasureWidth();
        block.PlaceHorizontally(0.0f, width);
        block.MeasureHeight();
        block.PlaceVertically(0.0f, height);
    }
};
