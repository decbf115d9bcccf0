/*
 * Builds, animates and tears down a drop-down list around one remembered string. A click runs the
 * checks in OnClick, which stores the highlight inset and then calls Open; Open lays out the rows,
 * hooks hover and press closures onto each label and starts the tweens. Presses and arrow keys
 * both end in set_selection, which tells the label, the delegate and the message receiver. While
 * the list is open, labelList runs parallel to items, and a set listObject is what counts as open.
 * Close clears both at once, even if the old objects are still fading.
 */
#include "toolkit/UIPopupList.h"

#include "platform/brisol/Closure.h"
#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Object.h"
#include "toolkit/LocalizationLink.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/TweenColor.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UIButtonSound.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIEventListener.h"
#include "toolkit/UITools.h"
#include "toolkit/UIUpdateManager.h"
#include "toolkit/UIMath.h"

#include <algorithm>

BRISOL_REGISTER_ENUM(Toolkit::PopupPosition, "Bilm", "", "UIPopupList/Position")
{
    c.Value("Auto", Toolkit::PopupPosition::Auto);
    c.Value("Above", Toolkit::PopupPosition::Above);
    c.Value("Below", Toolkit::PopupPosition::Below);
}

namespace Toolkit
{

using brisol::Ref;
using brisol::String;
using OrvexEngine::Color;
using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{

constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeyUp = 273;
constexpr int32_t kKeyDown = 274;
// Shared by the opening tweens, the closing fade and the delayed destroy in Close, so that the
// list object lives as long as its fade.
constexpr float kAnimationSeconds = 0.15f;
constexpr float kHighlightSeconds = 0.1f;

Ref<String> Text(const char* utf8)
{
    return brisol::NewStringFromUTF8(utf8);
}

// One more than the deepest widget on or below the object.
int32_t NextDepth(const Ref<GameObject>& object)
{
    Ref<brisol::ArrayOf<Ref<UIWidget>>> widgets = object->GetComponentsInChildren<UIWidget>(true);
    // Starting at -1 makes an object without widgets yield 0; depths of 3 and 7 yield 8.
    int32_t depth = -1;
    const size_t count = widgets.IsNull() ? 0 : widgets->GetLength();
    for (size_t index = 0; index < count; ++index)
        depth = std::max(depth, Ref<UIWidget>::FromObject(widgets->GetObject(index).Get())->get_depth());
    return depth + 1;
}

Ref<GameObject> AddChildObject(const Ref<GameObject>& parent, const char* name)
{
    Ref<GameObject> child = brisol::New<GameObject>(Text(name));
    Ref<Transform> transform = child->get_transform();
    transform->set_parent(parent->get_transform());
    transform->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localRotation(OrvexEngine::Quaternion::identity);
    transform->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    child->set_layer(parent->get_layer());
    return child;
}

Ref<UISprite> AddSprite(const Ref<GameObject>& parent, const Ref<UIAtlas>& atlas, const Ref<String>& name,
                        int32_t depth)
{
    Ref<UISprite> sprite = AddChildObject(parent, "Sprite")->AddComponent<UISprite>();
    sprite->set_atlas(atlas);
    sprite->set_spriteName(name);
    // With this pivot a sprite's position is its upper left corner and it extends right and down,
    // which the sums in Open rely on.
    sprite->set_pivot(Pivot::TopLeft);
    sprite->set_depth(depth);
    return sprite;
}

Color Transparent(Color color)
{
    color.a = 0.0f;
    return color;
}

// The present colour becomes the end of the fade, so the final colour must be set first. An alpha
// of 0.5 starts at 0 and returns to 0.5, not to 1.
void FadeIn(const Ref<UIWidget>& widget)
{
    const Color full = widget->get_color();
    widget->set_color(Transparent(full));
    TweenColor::Begin(widget->get_gameObject(), kAnimationSeconds, full)->easing = TweenEasing::EaseOut;
}

// The present local position becomes the destination, so the layout must be finished before this
// runs. x and z have their final values from the start.
void SlideIn(const Ref<UIWidget>& widget, float startY)
{
    Ref<Transform> transform = widget->get_transform();
    const Vector3 end = transform->get_localPosition();
    transform->set_localPosition(Vector3(end.x, startY, end.z));
    TweenPosition::Begin(widget->get_gameObject(), kAnimationSeconds, end)->easing = TweenEasing::EaseOut;
}

} // namespace

brisol::ClassStatic<Ref<UIPopupList>> UIPopupList::current;

BRISOL_REGISTER_NAMED(PopupSelectionHandler, "Bilm", "", "UIPopupList/SelectionHandler")
void PopupSelectionHandler::Bind(brisol::ClassBuilder<PopupSelectionHandler>&) {}

BRISOL_REGISTER(UIPopupList, "Bilm", "")
void UIPopupList::Bind(brisol::ClassBuilder<UIPopupList>& c)
{
    c.Field("atlas", &UIPopupList::atlas);
    c.Field("font", &UIPopupList::font);
    c.Field("selectionLabel", &UIPopupList::selectionLabel);
    c.Field("backgroundSprite", &UIPopupList::backgroundSprite);
    c.Field("highlightSprite", &UIPopupList::highlightSprite);
    c.Field("openDirection", &UIPopupList::openDirection);
    c.Field("items", &UIPopupList::items);
    c.Field("padding", &UIPopupList::padding);
    c.Field("textScale", &UIPopupList::textScale);
    c.Field("textColor", &UIPopupList::textColor);
    c.Field("backgroundColor", &UIPopupList::backgroundColor);
    c.Field("highlightColor", &UIPopupList::highlightColor);
    c.Field("animateList", &UIPopupList::animateList);
    c.Field("localizeItems", &UIPopupList::localizeItems);
    c.Field("eventReceiver", &UIPopupList::eventReceiver);
    c.Field("functionName", &UIPopupList::functionName);
    c.Field("selectionChanged", &UIPopupList::selectionChanged);
    c.Field("selection", &UIPopupList::selection);
    c.Field("panel", &UIPopupList::panel);
    c.Field("listObject", &UIPopupList::listObject);
    c.Field("background", &UIPopupList::background);
    c.Field("highlight", &UIPopupList::highlight);
    c.Field("highlightedLabel", &UIPopupList::highlightedLabel);
    c.Field("labelList", &UIPopupList::labelList);
    c.Field("backgroundBorder", &UIPopupList::backgroundBorder);
    c.Method<&UIPopupList::Start>("Start");
    c.Method<&UIPopupList::OnClick>("OnClick");
    c.Method<&UIPopupList::OnSelect>("OnSelect");
    c.Method<&UIPopupList::OnKey>("OnKey");
    c.Method<&UIPopupList::OnLanguageRefresh>("OnLanguageRefresh");
}

void UIPopupList::ctor()
{
    items = brisol::New<TextList>();
    padding = Vector2(4.0f, 4.0f);
    textScale = 1.0f;
    textColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    backgroundColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    highlightColor = Color(152.0f / 255.0f, 1.0f, 0.2f, 1.0f);
    animateList = true;
    functionName = Text(Literals::kSelectionChangeMessage);
    labelList = brisol::New<LabelList>();
}

// Translation is for display; the stored selection stays the untranslated item.
Ref<String> UIPopupList::Shown(const Ref<String>& item)
{
    return localizeItems ? LocalizationLink::Get(item) : item;
}

void UIPopupList::set_selection(Ref<String> value)
{
    if (brisol::StringEquals(selection.Get(), value.Get()))
        return;
    // Stored before anyone is told, so a handler that reads the selection sees the new value, and
    // one that sets the same value again returns at the test above instead of recursing.
    selection = value;
    if (selectionLabel)
        selectionLabel->set_text(Shown(value));
    *current = Ref<UIPopupList>(this);
    if (selectionChanged)
        selectionChanged->Invoke(selection);
    if (eventReceiver && !brisol::IsNullOrEmpty(functionName.Get()) &&
        OrvexEngine::Application::get_isPlaying())
        eventReceiver->SendMessage(functionName, selection,
                                   OrvexEngine::SendMessageOptions::DontRequireReceiver);
    *current = nullptr;
}

// Derived from the key component, not stored: true when that component is missing or disabled.
bool UIPopupList::get_keysHandled()
{
    Ref<UIButtonKeys> keys = GetComponent<UIButtonKeys>();
    return !keys || !keys->get_enabled();
}

void UIPopupList::set_keysHandled(bool value)
{
    if (Ref<UIButtonKeys> keys = GetComponent<UIButtonKeys>())
        keys->set_enabled(!value);
}

void UIPopupList::Start()
{
    if (brisol::IsNullOrEmpty(selection.Get()) && items->get_Count() > 0)
    {
        set_selection(items->get_Item(0));
        return;
    }
    // set_selection ignores an unchanged value, so a preset selection is cleared and set again;
    // otherwise the label and the listeners would not get the starting value.
    Ref<String> kept = selection;
    selection = nullptr;
    set_selection(kept);
}

void UIPopupList::OnClick()
{
    if (get_isOpen())
    {
        Close();
        return;
    }
    if (!atlas || !font || items->get_Count() < 2)
    {
        Close();
        return;
    }
    Ref<UIAtlasSprite> entry = atlas->GetSprite(highlightSprite);
    if (!entry)
    {
        // The highlight is drawn and placed from this sprite's rectangles.
        OrvexEngine::Debug::LogError(Text(Literals::kPopupHighlightMissingMessage), Ref<UIPopupList>(this));
        Close();
        return;
    }
    // Open and Highlight both use the inset, so it has to be set before Open runs. An outer xMin
    // of 10 and an inner xMin of 14 give 4.
    m_HighlightInset = Vector2(entry->inner.get_xMin() - entry->outer.get_xMin(),
                               entry->inner.get_yMin() - entry->outer.get_yMin());
    Open();
}

void UIPopupList::OnSelect(bool selected)
{
    if (!selected)
        Close();
}

void UIPopupList::OnKey(int32_t key)
{
    if (!get_enabled() || !UITools::GetActive(get_gameObject()) || !get_keysHandled())
        return;
    // -1 means that no row of this list is highlighted, as when highlightedLabel is left from an
    // earlier list. Down then picks row 0 and Up does nothing. The ends do not wrap: with 3 rows,
    // Down on index 2 is ignored.
    int32_t index = -1;
    for (int32_t at = 0; at < labelList->get_Count(); ++at)
        if (labelList->get_Item(at) == highlightedLabel)
            index = at;
    if (key == kKeyEscape)
        Close();
    else if (key == kKeyDown && index + 1 < labelList->get_Count())
        Select(index + 1, false);
    else if (key == kKeyUp && index > 0)
        Select(index - 1, false);
}

// Relies on labelList and items having the same indexes, as Open adds one label per item in order;
// changing items while the list is open would break that.
void UIPopupList::Select(int32_t index, bool instant)
{
    Highlight(labelList->get_Item(index), instant);
    set_selection(items->get_Item(index));
}

// Refreshes the selection label; the rows of an open list keep the text they were built with.
void UIPopupList::OnLanguageRefresh(Ref<brisol::Object>)
{
    if (localizeItems && selectionLabel)
        selectionLabel->set_text(LocalizationLink::Get(selection));
}

bool UIPopupList::OpensAbove()
{
    if (openDirection != PopupPosition::Auto)
        return openDirection == PopupPosition::Above;
    Ref<UICamera> camera = UICamera::FindForLayer(get_gameObject()->get_layer());
    if (!camera)
        return false;
    // Viewport y runs from 0 at the bottom to 1 at the top, so a popup at 0.3 opens upwards, where
    // there is more room, and one at 0.5 or higher opens downwards.
    return camera->get_cachedCamera()->WorldToViewportPoint(get_transform()->get_position()).y < 0.5f;
}

void UIPopupList::Open()
{
    labelList->Clear();
    set_keysHandled(true);
    Ref<Transform> own = get_transform();
    panel = UIPanel::Locate(own, true);
    Ref<Transform> parent = own->get_parent();
    // With a parent, the bounds are measured in its space and the list is placed under that same
    // parent, so their minimum serves directly as the list's local position.
    const OrvexEngine::Bounds bounds =
        parent ? UIMath::CalculateRelativeWidgetBounds(parent, own) : UIMath::CalculateRelativeWidgetBounds(own);

    listObject = brisol::New<GameObject>(Text(Literals::kDropDownListName));
    listObject->set_layer(get_gameObject()->get_layer());
    Ref<Transform> listTransform = listObject->get_transform();
    listTransform->set_parent(parent);
    listTransform->set_localPosition(bounds.get_min());
    listTransform->set_localRotation(OrvexEngine::Quaternion::identity);
    listTransform->set_localScale(Vector3(1.0f, 1.0f, 1.0f));

    // Depths count on from the deepest widget in the panel: if that is 7, the background gets 8,
    // the highlight 9 and the labels 10.
    background = AddSprite(listObject, atlas, backgroundSprite, NextDepth(panel->get_gameObject()));
    background->set_color(backgroundColor);
    const OrvexEngine::Vector4 border = background->get_border();
    backgroundBorder = border.y;
    background->get_transform()->set_localPosition(Vector3(0.0f, border.y, 0.0f));

    highlight = AddSprite(listObject, atlas, highlightSprite, background->get_depth() + 1);
    highlight->set_color(highlightColor);

    const float lineHeight = static_cast<float>(font->get_size()) * textScale;
    const float x0 = border.x + padding.x;
    // Runs downwards as a negative offset. With a line height of 20, a vertical padding of 4 and
    // three items, the rows sit at -4, -28 and -52 and y ends at -76.
    float y = -padding.y;
    float width = 0.0f;
    Ref<UIPopupList> self(this);
    for (int32_t index = 0; index < items->get_Count(); ++index)
    {
        const Ref<String> item = items->get_Item(index);
        Ref<UITextLabel> label = AddChildObject(listObject, "Label")->AddComponent<UITextLabel>();
        label->set_pivot(Pivot::TopLeft);
        label->set_depth(highlight->get_depth() + 1);
        label->set_font(font);
        label->set_text(Shown(item));
        label->set_color(textColor);
        label->get_transform()->set_localPosition(Vector3(x0, y, 0.0f));
        label->SnapToPixels();
        if (textScale != 1.0f)
            label->get_transform()->set_localScale(label->get_transform()->get_localScale() * textScale);
        y -= lineHeight + padding.y;
        width = std::max(width, lineHeight * label->get_sizeScale().x);
        Ref<UIEventListener> listener = UIEventListener::Get(label->get_gameObject());
        listener->onHover = brisol::MakeClosure<UIEventBoolHandler>(
            [](Ref<UIPopupList> popup, Ref<UITextLabel> hovered, Ref<GameObject>, bool over)
            { popup->OnItemHover(hovered, over); },
            self, label);
        // The raw item is bound rather than the text shown, so a translated row still reports its
        // untranslated value.
        listener->onPress = brisol::MakeClosure<UIEventBoolHandler>(
            [](Ref<UIPopupList> popup, Ref<UITextLabel> pressedLabel, Ref<String> text, Ref<GameObject>,
               bool down) { popup->OnItemPress(pressedLabel, text, down); },
            self, label, item);
        // Has to happen before the row starts to slide, since Highlight ignores a moving label. If
        // items holds duplicates, the last match ends up highlighted.
        if (brisol::StringEquals(item.Get(), selection.Get()))
            Highlight(label, true);
        labelList->Add(label);
    }

    // Keeps the background at least as wide as the popup once x0 is added on both sides: a popup
    // 200 wide with an x0 of 10 needs rows of 180. The colliders wait for a second loop because
    // the widest row is not known earlier.
    width = std::max(width, bounds.get_size().x - 2.0f * x0);
    for (int32_t index = 0; index < labelList->get_Count(); ++index)
    {
        Ref<UITextLabel> label = labelList->get_Item(index);
        Ref<OrvexEngine::BoxCollider> box = label->get_gameObject()->AddComponent<OrvexEngine::BoxCollider>();
        const float z = label->get_transform()->get_localPosition().z;
        // The box is expressed in line heights: a width of 100, a line height of 20 and a padding
        // of 4 give a size of 5 by 1.2, centred at 2.5, -0.5. With the padding included, a box is
        // as tall as the distance between rows.
        box->set_center(Vector3(width * 0.5f / lineHeight, -0.5f, z));
        box->set_size(Vector3(width / lineHeight, (lineHeight + padding.y) / lineHeight, 1.0f));
    }

    // Continuing the example with a border of 6, y goes from -76 to -82 and the background height
    // is 6 + 82 = 88, which takes in the rows and both borders.
    y -= border.y;
    background->get_transform()->set_localScale(Vector3(width + 2.0f * x0, border.y - y, 1.0f));
    // Enlarged by the inset on both sides, so that the sprite's inner rectangle has the size of a
    // row.
    highlight->get_transform()->set_localScale(
        Vector3(width + 2.0f * m_HighlightInset.x, lineHeight + 2.0f * m_HighlightInset.y, 1.0f));

    const bool above = OpensAbove();
    if (animateList)
    {
        // The parts unfold away from the popup: from the list's origin when it opens downwards,
        // from near its lower end when it opens upwards, 20 - 82 = -62 in the example.
        const float startY = above ? lineHeight + y : 0.0f;
        FadeIn(highlight);
        SlideIn(highlight, startY);
        for (int32_t index = 0; index < labelList->get_Count(); ++index)
        {
            FadeIn(labelList->get_Item(index));
            SlideIn(labelList->get_Item(index), startY);
        }
        FadeIn(background);
        Ref<Transform> backgroundTransform = background->get_transform();
        const Vector3 size = backgroundTransform->get_localScale();
        // One row plus both borders, 2 * 6 + 20 = 32 in the example. The full size has to be read
        // before this height replaces it.
        const float startHeight = 2.0f * backgroundBorder + lineHeight;
        backgroundTransform->set_localScale(Vector3(size.x, startHeight, size.z));
        TweenScale::Begin(background->get_gameObject(), kAnimationSeconds, size)->easing =
            TweenEasing::EaseOut;
        if (above)
        {
            // The background grows down from its top edge, so when opening upwards the position
            // must move too. Starting at 6 - 88 + 32 = -50 with a height of 32 puts the lower edge
            // at -82, where it also ends; equal duration and easing hold it there meanwhile.
            const Vector3 end = backgroundTransform->get_localPosition();
            backgroundTransform->set_localPosition(Vector3(end.x, end.y - size.y + startHeight, end.z));
            TweenPosition::Begin(background->get_gameObject(), kAnimationSeconds, end)->easing =
                TweenEasing::EaseOut;
        }
    }
    // Puts the end of the last row at the popup's upper edge: a y of -82 and a border of 6 raise
    // the list 76 above the bounds. The children's tweens use local positions and are not
    // disturbed.
    if (above)
        listTransform->set_localPosition(
            Vector3(bounds.get_min().x, bounds.get_max().y - y - border.y, bounds.get_min().z));
}

void UIPopupList::Close()
{
    if (!get_isOpen())
        return;
    labelList->Clear();
    set_keysHandled(false);
    if (animateList)
    {
        Ref<brisol::ArrayOf<Ref<UIWidget>>> widgets = listObject->GetComponentsInChildren<UIWidget>(false);
        const size_t widgetCount = widgets.IsNull() ? 0 : widgets->GetLength();
        for (size_t index = 0; index < widgetCount; ++index)
        {
            Ref<UIWidget> widget = Ref<UIWidget>::FromObject(widgets->GetObject(index).Get());
            TweenColor::Begin(widget->get_gameObject(), kAnimationSeconds, Transparent(widget->get_color()))
                ->easing = TweenEasing::EaseOut;
        }
        // The rows outlive this call by the length of the fade, so their colliders go off now to
        // keep them from taking more hovers or presses.
        Ref<brisol::ArrayOf<Ref<OrvexEngine::Collider>>> colliders =
            listObject->GetComponentsInChildren<OrvexEngine::Collider>(false);
        const size_t colliderCount = colliders.IsNull() ? 0 : colliders->GetLength();
        for (size_t index = 0; index < colliderCount; ++index)
            Ref<OrvexEngine::Collider>::FromObject(colliders->GetObject(index).Get())->set_enabled(false);
        UIUpdateManager::AddDestroy(listObject, kAnimationSeconds);
    }
    else
    {
        UITools::Destroy(listObject);
    }
    // get_isOpen turns false here, even if the object awaits its delayed destroy, so the next
    // click builds a new list.
    listObject = nullptr;
    background = nullptr;
    highlight = nullptr;
}

void UIPopupList::Highlight(const Ref<UITextLabel>& label, bool instant)
{
    if (!highlight)
        return;
    // A label that is still sliding in has not reached its row, so its position would be a wrong
    // target. The request is dropped, not postponed.
    Ref<TweenPosition> moving = label->GetComponent<TweenPosition>();
    if (moving && moving->get_enabled())
        return;
    highlightedLabel = label;
    // Shifts left and up by the inset so that the inner rectangle meets the label: a label at 10,
    // -28 with an inset of 4, 3 gives 6, -25.
    const Vector3 target =
        label->get_transform()->get_localPosition() + Vector3(-m_HighlightInset.x, m_HighlightInset.y, 0.0f);
    if (instant || !animateList)
        highlight->get_transform()->set_localPosition(target);
    else
        TweenPosition::Begin(highlight->get_gameObject(), kHighlightSeconds, target)->easing =
            TweenEasing::EaseOut;
}

void UIPopupList::OnItemHover(const Ref<UITextLabel>& label, bool over)
{
    // Leaving a row changes nothing, so the last one hovered stays highlighted.
    if (over)
        Highlight(label, false);
}

void UIPopupList::OnItemPress(const Ref<UITextLabel>& label, const Ref<String>& item, bool pressed)
{
    // The choice is made on the press, not on the release, and the list is not closed here.
    if (!pressed)
        return;
    Highlight(label, true);
    set_selection(item);
    // The popup's own click sounds, at their volume but the usual pitch.
    Ref<brisol::Array> sounds = get_gameObject()->GetComponents<UIButtonSound>();
    for (size_t index = 0; !sounds.IsNull() && index < sounds->GetLength(); ++index)
    {
        Ref<UIButtonSound> sound = Ref<UIButtonSound>::FromObject(sounds->GetObject(index).Get());
        if (sound && sound->trigger == ButtonTrigger::Click)
            UITools::PlaySound(sound->audioClip, sound->volume, 1.0f);
    }
}

} // namespace Toolkit
