/*
 * Checks which lines a text list puts into its label as paragraphs are added, scrolled, wrapped,
 * reused and cleared. MakeList builds a list and its label, AddNumbered and Scroll drive it, and
 * Window reads the visible range back from the label's text. The label is shared through the
 * fixture, so MakeList has to run before anything reads it.
 */
#include "tests/toolkit/FontFrameFixture.h"

#include "platform/brisol/Boxing.h"
#include "toolkit/UITextList.h"

#include <gtest/gtest.h>

namespace
{

using brisol::Ref;
using OrvexEngine::Vector3;
using Toolkit::TextListStyle;
using Toolkit::UITextLabel;
using Toolkit::UITextList;

class TextLists : public FontFrameFixture
{
protected:
    // A list with room for ten lines of the 10-pixel font, 100 pixels wide.
    Ref<UITextList> MakeList(TextListStyle style)
    {
        Ref<OrvexEngine::GameObject> box = AddChild("list");
        Ref<OrvexEngine::GameObject> text = brisol::New<OrvexEngine::GameObject>(S("text"));
        text->get_transform()->set_parent(box->get_transform());
        text->get_transform()->set_localScale(Vector3(10.0f, 10.0f, 1.0f));
        label = text->AddComponent<UITextLabel>();
        label->set_font(font);
        // A width other than 0, so that a test can see the list reset it.
        label->set_lineWidth(200);
        Ref<UITextList> list = box->AddComponent<UITextList>();
        list->listStyle = style;
        list->wrapWidth = 100.0f;
        list->viewHeight = 100.0f;
        // Start is called by hand once the style and sizes are set, so the tests can add lines
        // without running a frame first.
        list->Start();
        return list;
    }
    void AddNumbered(UITextList& list, int32_t count)
    {
        for (int32_t line = 1; line <= count; ++line)
            list.Add(S(std::to_string(line).c_str()));
    }
    void Scroll(UITextList& list, float delta)
    {
        list.get_gameObject()->SendMessage(S("OnScroll"), brisol::Box(delta));
    }
    // The first and last line the label shows.
    std::pair<std::string, std::string> Window() const
    {
        // With a single line both searches find nothing: the first substr takes the whole text and
        // npos + 1 wraps to 0, so both halves are that line.
        const std::string shown = Text(label->get_text());
        return {shown.substr(0, shown.find('\n')), shown.substr(shown.rfind('\n') + 1)};
    }

    Ref<UITextLabel> label;
};

TEST_F(TextLists, ATextListShowsItsFirstLinesAndScrollsDownWithinItsLines)
{
    Ref<UITextList> list = MakeList(TextListStyle::Text);
    EXPECT_EQ(label->get_lineWidth(), 0) << "the list wraps the text itself";
    AddNumbered(*list, 30);
    EXPECT_EQ(list->totalLines, 30);
    EXPECT_EQ(Window(), std::make_pair(std::string("1"), std::string("10")));

    Scroll(*list, -1.5f);
    EXPECT_EQ(Window(), std::make_pair(std::string("1"), std::string("10"))) << "not selected: ignored";

    list->get_gameObject()->SendMessage(S("OnSelect"), brisol::Box(true));
    Scroll(*list, -1.5f);
    EXPECT_EQ(Window(), std::make_pair(std::string("16"), std::string("25")));
    Scroll(*list, -1.0f);
    EXPECT_EQ(Window(), std::make_pair(std::string("21"), std::string("30")));
    EXPECT_FLOAT_EQ(list->scroll, 20.0f) << "clamped to the last full window";
}

TEST_F(TextLists, AChatListShowsItsLastLinesAndScrollsUp)
{
    Ref<UITextList> list = MakeList(TextListStyle::Chat);
    AddNumbered(*list, 30);
    EXPECT_EQ(Window(), std::make_pair(std::string("21"), std::string("30")));
    list->OnSelect(true);
    Scroll(*list, 0.5f);
    EXPECT_EQ(Window(), std::make_pair(std::string("16"), std::string("25")));
}

TEST_F(TextLists, ParagraphsAreWrappedOnceAndTheOldestIsReusedWhenFull)
{
    Ref<UITextList> list = MakeList(TextListStyle::Text);
    list->Add(S("one\ntwo"));
    list->Add(S("abcdefghijkl"));
    EXPECT_EQ(list->totalLines, 4) << "a line break and the wrap at 100 pixels";
    EXPECT_EQ(Text(label->get_text()), "one\ntwo\nabcdefghij\nkl");

    Ref<Toolkit::TextListParagraph> first = list->paragraphs->get_Item(0);
    // Two paragraphs and 49 more make 51, one above the 50 the list keeps, so the last Add takes
    // over the record of "one\ntwo".
    AddNumbered(*list, 49);
    EXPECT_EQ(list->paragraphs->get_Count(), 50);
    EXPECT_EQ(list->paragraphs->get_Item(49), first) << "the first record, moved to the end";
    EXPECT_EQ(Text(first->text), "49");
    EXPECT_EQ(list->totalLines, 2 + 48 + 1) << "the wrapped paragraph, 48 numbers and the reused record";

    list->Clear();
    EXPECT_EQ(Text(label->get_text()), "");
}

TEST_F(TextLists, WithoutAFontParagraphsAreKeptButNothingIsShown)
{
    Ref<UITextList> list = MakeList(TextListStyle::Text);
    label->set_font(nullptr);
    // The text acts as a marker: a rebuild of the label would replace it.
    label->set_text(S("kept"));
    list->Add(S("one"));
    EXPECT_EQ(list->paragraphs->get_Count(), 1);
    EXPECT_EQ(Text(label->get_text()), "kept");
}

} // namespace
