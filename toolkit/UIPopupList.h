#pragma once

// A drop-down list: clicked, it builds a list of text items (a background
// sprite, a highlight sprite and one label per item) beside itself, below
// it or above it, highlights the item under the finger or picked with the
// arrow keys, and reports the chosen item through a delegate, a message by
// name and an optional label. While open it handles the arrow keys itself,
// so the key-navigation component on its object is switched off.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/List.h"
#include "scriptapi/Color.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector2.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIBitmapFont.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

#include <cstdint>

namespace Toolkit
{

enum class PopupPosition : int32_t
{
    Auto = 0,
    Above = 1,
    Below = 2,
};

class PopupSelectionHandler : public brisol::DelegateType<void, brisol::Ref<brisol::String>>
{
    BRISOL_CLASS(PopupSelectionHandler, brisol::MulticastDelegate)
};

class UIPopupList : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIPopupList, OrvexEngine::MonoBehaviour)

public:
    using TextList = brisol::List<brisol::Ref<brisol::String>>;
    using LabelList = brisol::List<brisol::Ref<UITextLabel>>;

    void ctor();

    bool get_isOpen() const { return static_cast<bool>(listObject); }
    brisol::Ref<brisol::String> get_selection() const { return selection; }
    void set_selection(brisol::Ref<brisol::String> value);
    bool get_keysHandled();
    void set_keysHandled(bool value);

    void Start();
    void OnClick();
    void OnSelect(bool selected);
    void OnKey(int32_t key);
    void OnLanguageRefresh(brisol::Ref<brisol::Object> service);

    brisol::Ref<UIAtlas> atlas;
    brisol::Ref<UIBitmapFont> font;
    brisol::Ref<UITextLabel> selectionLabel;
    brisol::Ref<brisol::String> backgroundSprite;
    brisol::Ref<brisol::String> highlightSprite;
    PopupPosition openDirection;
    brisol::Ref<TextList> items;
    OrvexEngine::Vector2 padding;
    float textScale;
    OrvexEngine::Color textColor;
    OrvexEngine::Color backgroundColor;
    OrvexEngine::Color highlightColor;
    bool animateList;
    bool localizeItems;
    brisol::Ref<OrvexEngine::GameObject> eventReceiver;
    brisol::Ref<brisol::String> functionName;
    brisol::Ref<PopupSelectionHandler> selectionChanged;
    brisol::Ref<brisol::String> selection;
    brisol::Ref<UIPanel> panel;
    brisol::Ref<OrvexEngine::GameObject> listObject;
    brisol::Ref<UISprite> background;
    brisol::Ref<UISprite> highlight;
    brisol::Ref<UITextLabel> highlightedLabel;
    brisol::Ref<LabelList> labelList;
    float backgroundBorder;

    // The list whose selection change is being reported, only meanwhile.
    static brisol::ClassStatic<brisol::Ref<UIPopupList>> current;

private:
    void Open();
    void Close();
    void Highlight(const brisol::Ref<UITextLabel>& label, bool instant);
    void Select(int32_t index, bool instant);
    void OnItemHover(const brisol::Ref<UITextLabel>& label, bool over);
    void OnItemPress(const brisol::Ref<UITextLabel>& label, const brisol::Ref<brisol::String>& item,
                     bool pressed);
    brisol::Ref<brisol::String> Shown(const brisol::Ref<brisol::String>& item);
    bool OpensAbove();

    // The highlight sprite's inner rectangle inset from its outer one.
    OrvexEngine::Vector2 m_HighlightInset;
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::PopupPosition)
