/*
 * Covers single layout items: how parameters and styles turn into limits and stretch weights, how
 * items describe themselves, and how a word wrapping entry keeps fixed sizes. Items are built
 * directly and checked straight after construction or ApplyParams, mostly without a layout pass.
 * ApplyParams works through its array in order and changes the item as it goes, so both the order
 * of parameters and a failure halfway leave visible traces.
 */
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUIWordWrapEntry.h"
#include "tests/scriptapi/IMGUI/Layout/LayoutFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <vector>

namespace
{

using namespace OrvexEngine;
using Kind = GUILayoutParamKind;

class LayoutItemTest : public LayoutTest
{
};

TEST_F(LayoutItemTest, LaterParametersOverrideEarlierOnes)
{
    struct Case
    {
        const char* name;
        std::vector<brisol::Ref<GUILayoutParam>> params;
        float minWidth;
        float maxWidth;
        int32_t stretchWidth;
    };
    // A fixed width sets both limits and clears the weight. A minimum above the maximum pulls the
    // maximum up (20 to 50), and a maximum below the minimum pulls the minimum down (30 to 10).
    const Case cases[] = {
        {"min then fixed", {FloatParam(Kind::MinWidth, 50), FloatParam(Kind::FixedWidth, 20)}, 20, 20, 0},
        {"fixed then min", {FloatParam(Kind::FixedWidth, 20), FloatParam(Kind::MinWidth, 50)}, 50, 50, 0},
        {"max below the minimum", {FloatParam(Kind::MaxWidth, 10)}, 10, 10, 0},
        {"stretch weight", {IntParam(Kind::StretchWidth, 3)}, 30, 40, 3},
        {"spacing is a group's", {IntParam(Kind::Spacing, 7)}, 30, 40, 1},
        {"none", {}, 30, 40, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        brisol::Ref<GUILayoutItem> item = Item(30, 40, 0, 0);
        // The start values 30, 40 and 1 are what an unaffected item still shows, as in the spacing
        // and empty cases.
        item->stretchWidth = 1;
        GUILayoutParams params = brisol::NewArray(GUILayoutParam::StaticClass(), c.params.size());
        for (size_t index = 0; index < c.params.size(); ++index)
            params->SetObject(index, c.params[index].Get());
        item->ApplyParams(params);
        EXPECT_EQ(item->minWidth, c.minWidth);
        EXPECT_EQ(item->maxWidth, c.maxWidth);
        EXPECT_EQ(item->stretchWidth, c.stretchWidth);
    }
}

TEST_F(LayoutItemTest, AMaximumOfZeroStaysUnsetAndANullArrayChangesNothing)
{
    // A maximum of 0 below a minimum of 30 stands for no maximum, so applying parameters must not
    // raise it to 30.
    brisol::Ref<GUILayoutItem> item = Item(30, 0, 5, 0);
    item->ApplyParams(Params({FloatParam(Kind::MinHeight, 8)}));
    EXPECT_EQ(item->maxWidth, 0.0f);
    EXPECT_EQ(item->minHeight, 8.0f);
    // The height parameter does lift the maximum of its own axis, from 0 to 8.
    EXPECT_EQ(item->maxHeight, 8.0f);
    item->ApplyParams(nullptr);
    EXPECT_EQ(item->minWidth, 30.0f);
}

TEST_F(LayoutItemTest, AValueOfTheWrongTypeRaisesAfterTheParametersBeforeIt)
{
    brisol::Ref<GUILayoutItem> item = Item(0, 0, 0, 0);
    const RaisedScriptException raised = CatchRaised(
        [&] {
            // The second value is boxed as an int where a float is expected.
            item->ApplyParams(Params({FloatParam(Kind::MinWidth, 12), IntParam(Kind::FixedHeight, 3)}));
        });
    EXPECT_EQ(raised.exceptionClass, brisol::InvalidCastException::StaticClass());
    // Nothing is rolled back: the minimum width applied before the failure stays.
    EXPECT_EQ(item->minWidth, 12.0f);
}

TEST_F(LayoutItemTest, AStyleStretchesOnlyWhereItFixesNoSize)
{
    brisol::Ref<GUIStyle> style = brisol::New<GUIStyle>();
    style->set_stretchWidth(true);
    style->set_stretchHeight(true);
    // The fixed width overrides the style's wish to stretch horizontally; the height has no fixed
    // size and keeps its weight of 1.
    style->set_fixedWidth(40);
    brisol::Ref<GUILayoutItem> item = brisol::New<GUILayoutItem>(0.0f, 0.0f, 0.0f, 0.0f, style);
    EXPECT_EQ(item->stretchWidth, 0);
    EXPECT_EQ(item->stretchHeight, 1);
    // The same object, not a copy, so later changes to the style's margin reach the item.
    EXPECT_EQ(item->get_margin().Get(), style->get_margin().Get());
}

TEST_F(LayoutItemTest, ANullStyleIsTheEmptyStyleOnlyForTheStyleConstructor)
{
    brisol::Ref<GUILayoutItem> item = brisol::New<GUILayoutItem>(0.0f, 0.0f, 0.0f, 0.0f, nullptr);
    EXPECT_EQ(item->style.Get(), GUIStyle::get_none().Get());
    // The constructor that also takes parameters raises on a null style, even when the parameters
    // are null as well.
    const RaisedScriptException raised = CatchRaised(
        [] { brisol::New<GUILayoutItem>(0.0f, 0.0f, 0.0f, 0.0f, nullptr, GUILayoutParams(nullptr)); });
    EXPECT_EQ(raised.exceptionClass, brisol::NullReferenceException::StaticClass());
}

TEST_F(LayoutItemTest, TheDescriptionIndentsChildrenUnderTheirGroup)
{
    brisol::Ref<GUILayoutBlock> column = Column({Item(1, 2, 3, 4)});
    const std::string text = brisol::StringToUTF8(column->ToString().Get());
    // A line break followed by four spaces marks the start of a nested line. The next search
    // starts there, so it cannot match the group's own line.
    const size_t childLine = text.find("\n    ");
    ASSERT_NE(childLine, std::string::npos) << text;
    EXPECT_NE(text.find("GUILayoutItem", childLine), std::string::npos) << text;
    // The indent is shared by all items, so it must be back at 0 or every later description would
    // be shifted.
    EXPECT_EQ(*GUILayoutItem::indent, 0);
}

TEST_F(LayoutItemTest, AWrappingItemKeepsWhatItsParametersFixWhateverItsWidth)
{
    brisol::Ref<GUIStyle> style = brisol::New<GUIStyle>();
    style->set_wordWrap(true);
    brisol::Ref<GUIContent> content = GUIContent::Temp(brisol::NewStringFromUTF8("some words to wrap"));
    // The entry receives limits for both axes, leaving nothing for the text measurement to decide.
    brisol::Ref<GUIWordWrapEntry> entry = brisol::New<GUIWordWrapEntry>(
        style, content,
        Params({FloatParam(Kind::FixedHeight, 30), FloatParam(Kind::MinWidth, 40),
                FloatParam(Kind::MaxWidth, 90)}));
    // Its own copy: the temporary content is reused by the next call.
    EXPECT_NE(entry->content.Get(), content.Get());
    EXPECT_EQ(brisol::StringToUTF8(entry->content->get_text().Get()), "some words to wrap");
    // Placing comes before measuring because a wrapped text's height follows from its placed
    // width. Neither a very narrow nor a very wide placement may move the fixed values.
    for (const float width : {10.0f, 500.0f})
    {
        entry->PlaceHorizontally(0, width);
        entry->MeasureWidth();
        entry->MeasureHeight();
        EXPECT_EQ(entry->minWidth, 40.0f);
        EXPECT_EQ(entry->maxWidth, 90.0f);
        EXPECT_EQ(entry->minHeight, 30.0f);
        EXPECT_EQ(entry->maxHeight, 30.0f);
    }
}

} // namespace
