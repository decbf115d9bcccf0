#pragma once

// A scrolling list of paragraphs shown on one label: a plain text box whose
// first lines show, or a chat log whose last lines show. Paragraphs are
// wrapped once when added; the label then shows the window of lines that
// fits the view, moved by the wheel while the list is selected.

#include "platform/brisol/List.h"
#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

#include <cstdint>

namespace Toolkit
{

enum class TextListStyle : int32_t
{
    // The first lines show; scrolling moves down.
    Text = 0,
    // The last lines show; scrolling moves up.
    Chat = 1,
};

class TextListParagraph : public brisol::Object
{
    BRISOL_CLASS(TextListParagraph, brisol::Object)

public:
    brisol::Ref<brisol::String> text;
    // The wrapped text split at its line breaks.
    brisol::Ref<brisol::ArrayOf<brisol::Ref<brisol::String>>> lines;
};

class UITextList : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UITextList, OrvexEngine::MonoBehaviour)

public:
    using ParagraphList = brisol::List<brisol::Ref<TextListParagraph>>;

    void ctor();

    void Add(brisol::Ref<brisol::String> text);
    void Add(brisol::Ref<brisol::String> text, bool updateVisible);
    void Clear();

    void Start();
    void OnSelect(bool isSelected);
    void OnScroll(float delta);

    TextListStyle listStyle;
    brisol::Ref<UITextLabel> listLabel;
    float wrapWidth;
    float viewHeight;
    int32_t paragraphLimit;
    bool wheelScrolling;
    brisol::Ref<brisol::ArrayOf<char16_t>> separator;
    brisol::Ref<ParagraphList> paragraphs;
    float scroll;
    bool selected;
    int32_t totalLines;

private:
    void UpdateVisibleText();
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::TextListStyle)
