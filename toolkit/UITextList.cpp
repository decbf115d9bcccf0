/*
 * Wraps each added text once into lines, keeps the newest paragraphs, and shows a window of those
 * lines in one label. Add, Clear and OnScroll change the shared paragraphs, totalLines and scroll,
 * then UpdateVisibleText limits the scroll and joins the visible lines. Scroll is counted in
 * lines, from the top in the Text style and from the end in Chat.
 */
#include "toolkit/UITextList.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Mathf.h"

#include <algorithm>
#include <string>
#include <vector>

BRISOL_REGISTER_ENUM(Toolkit::TextListStyle, "Bilm", "", "TextListStyle")
{
    c.Value("Text", Toolkit::TextListStyle::Text);
    c.Value("Chat", Toolkit::TextListStyle::Chat);
}

namespace Toolkit
{

using brisol::Ref;
using brisol::String;
using OrvexEngine::Mathf;

// One added text with its wrapped lines. While lines is null the paragraph counts as no lines and
// shows nothing.
BRISOL_REGISTER(TextListParagraph, "Bilm", "")
void TextListParagraph::Bind(brisol::ClassBuilder<TextListParagraph>& c)
{
    c.Field("text", &TextListParagraph::text);
    c.Field("lines", &TextListParagraph::lines);
}

BRISOL_REGISTER(UITextList, "Bilm", "")
void UITextList::Bind(brisol::ClassBuilder<UITextList>& c)
{
    c.Field("listStyle", &UITextList::listStyle);
    c.Field("listLabel", &UITextList::listLabel);
    c.Field("wrapWidth", &UITextList::wrapWidth);
    c.Field("viewHeight", &UITextList::viewHeight);
    c.Field("paragraphLimit", &UITextList::paragraphLimit);
    c.Field("wheelScrolling", &UITextList::wheelScrolling);
    c.Field("separator", &UITextList::separator, brisol::kFieldFamily);
    c.Field("paragraphs", &UITextList::paragraphs, brisol::kFieldFamily);
    c.Field("scroll", &UITextList::scroll, brisol::kFieldFamily);
    c.Field("selected", &UITextList::selected, brisol::kFieldFamily);
    c.Field("totalLines", &UITextList::totalLines, brisol::kFieldFamily);
    c.Method<&UITextList::OnSelect>("OnSelect");
    c.Method<&UITextList::OnScroll>("OnScroll");
}

void UITextList::ctor()
{
    paragraphLimit = 50;
    wheelScrolling = true;
    separator = brisol::NewArray(brisol::ClassOf<char16_t>(), 1);
    separator->At<char16_t>(0) = u'\n';
    paragraphs = brisol::New<ParagraphList>();
}

void UITextList::Start()
{
    if (!listLabel)
        listLabel = GetComponentInChildren<UITextLabel>();
    // The text arrives already wrapped, so the label's own width is turned off to keep it from
    // breaking the lines again.
    if (listLabel && listLabel->get_lineWidth() != 0)
        listLabel->set_lineWidth(0);
    Ref<OrvexEngine::Collider> collider = GetComponent<OrvexEngine::Collider>();
    if (!collider)
        return;
    const OrvexEngine::Vector3 size = collider->get_bounds().get_size();
    // The collider's bounds are in world units; dividing by the world scale gives local ones, so
    // 300 at scale 2 becomes 150. Sizes that were set beforehand are kept.
    const OrvexEngine::Vector3 scale = get_transform()->get_lossyScale();
    if (viewHeight <= 0.0f)
        viewHeight = size.y / scale.y;
    if (wrapWidth <= 0.0f)
        wrapWidth = size.x / scale.x;
}

void UITextList::Add(Ref<String> text)
{
    Add(std::move(text), true);
}

void UITextList::Add(Ref<String> text, bool updateVisible)
{
    Ref<TextListParagraph> paragraph;
    if (paragraphs->get_Count() < paragraphLimit)
        paragraph = brisol::New<TextListParagraph>();
    else
    {
        // A full list reuses its oldest paragraph for the new text: with a limit of 50, the 51st
        // text takes over the first one's object.
        paragraph = paragraphs->get_Item(0);
        paragraphs->RemoveAt(0);
    }
    paragraph->text = text;
    paragraphs->Add(paragraph);

    Ref<UIBitmapFont> font = listLabel ? listLabel->get_font() : nullptr;
    if (font)
    {
        // Converts the width to the label's font units: 300 at scale 20 wraps at 15. The label's
        // own markup settings are used, so wrapping and printing treat the text alike.
        const float scaleY = listLabel->get_transformCache()->get_localScale().y;
        const Ref<String> wrapped = font->WrapText(text, wrapWidth / scaleY, listLabel->get_maxLineCount(),
                                                   listLabel->get_encoding(), listLabel->get_symbolStyle());
        std::vector<char16_t> separators;
        for (size_t index = 0; index < separator->GetLength(); ++index)
            separators.push_back(separator->At<char16_t>(index));
        paragraph->lines = brisol::Split(wrapped.Get(), separators);
        // Counted afresh, since reusing a paragraph also drops its old lines.
        totalLines = 0;
        for (int32_t index = 0; index < paragraphs->get_Count(); ++index)
        {
            Ref<TextListParagraph> kept = paragraphs->get_Item(index);
            totalLines += kept->lines.IsNull() ? 0 : static_cast<int32_t>(kept->lines->GetLength());
        }
    }
    // Passing false lets a caller add several texts and build the visible text once, with the
    // last.
    if (updateVisible)
        UpdateVisibleText();
}

void UITextList::Clear()
{
    paragraphs->Clear();
    totalLines = 0;
    UpdateVisibleText();
}

void UITextList::OnSelect(bool isSelected)
{
    selected = isSelected;
}

void UITextList::OnScroll(float delta)
{
    if (!selected || !wheelScrolling)
        return;
    // Chat counts back from the end, so the sign flips: a delta of 0.1 adds one line in Chat and
    // takes one away in Text. The upper limit is applied in UpdateVisibleText.
    scroll = std::max(0.0f, scroll + delta * (listStyle == TextListStyle::Chat ? 10.0f : -10.0f));
    UpdateVisibleText();
}

void UITextList::UpdateVisibleText()
{
    if (!listLabel || !listLabel->get_font())
        return;
    int32_t maxLines = 100000;
    // Rounds down, so a line that would fit only partly is left out: 210 at scale 20 shows 10
    // lines.
    if (viewHeight > 0.0f)
        maxLines = Mathf::FloorToInt(viewHeight / listLabel->get_transformCache()->get_localScale().y);
    int32_t skip = Mathf::RoundToInt(scroll);
    if (totalLines < maxLines + skip)
    {
        // Stops at the last full view: 30 lines, 10 visible and scroll 25 give 20. Storing it back
        // lets the next turn the other way take effect at once.
        skip = std::max(0, totalLines - maxLines);
        scroll = static_cast<float>(skip);
    }
    if (listStyle == TextListStyle::Chat)
        skip = std::max(0, totalLines - maxLines - skip);

    std::u16string shown;
    int32_t taken = 0;
    for (int32_t index = 0; index < paragraphs->get_Count() && taken < maxLines; ++index)
    {
        Ref<TextListParagraph> paragraph = paragraphs->get_Item(index);
        for (size_t line = 0; !paragraph->lines.IsNull() && line < paragraph->lines->GetLength(); ++line)
        {
            // The lines to skip are used up across paragraphs, so the view can begin in the middle
            // of one.
            if (skip > 0)
            {
                --skip;
                continue;
            }
            if (taken == maxLines)
                break;
            if (taken > 0)
                shown.push_back(u'\n');
            const Ref<String> text = Ref<String>::FromObject(paragraph->lines->GetObject(line).Get());
            shown.append(text->GetChars(), static_cast<size_t>(text->GetLength()));
            ++taken;
        }
    }
    listLabel->set_text(brisol::NewString(shown.data(), shown.size()));
}

} // namespace Toolkit
