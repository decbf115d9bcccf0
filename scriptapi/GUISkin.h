#pragma once

// OrvexEngine.GUISkin: the immediate-mode GUI's styles, twenty in fixed slots
// plus named custom ones, a default font and the text-editing settings. Its
// table of every style by name ignores letter case; each slot's style is
// found under its key, and a scroll bar's parts under the bar's key followed
// by the part suffixes below.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Enumerator.h"
#include "scriptapi/Font.h"
#include "scriptapi/GUISettings.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/ScriptableObject.h"

namespace OrvexEngine
{

class GUISkin : public ScriptableObject
{
    BRISOL_CLASS(GUISkin, ScriptableObject)

public:
    static constexpr int32_t kSlotCount = 20;
    // Slot n's key is kSlotKeys[n - 1].
    static constexpr const char* kSlotKeys[kSlotCount] = {"box", "button", "toggle", "label", "textfield", "textarea", "window", "horizontalslider", "horizontalsliderthumb", "verticalslider", "verticalsliderthumb", "horizontalscrollbar", "horizontalscrollbarthumb", "horizontalscrollbarleftbutton", "horizontalscrollbarrightbutton", "verticalscrollbar", "verticalscrollbarthumb", "verticalscrollbarupbutton", "verticalscrollbardownbutton", "scrollview"};
    static constexpr const char* kThumbSuffix = "thumb";
    static constexpr const char* kLeftButtonSuffix = "leftbutton";
    static constexpr const char* kRightButtonSuffix = "rightbutton";
    static constexpr const char* kUpButtonSuffix = "upbutton";
    static constexpr const char* kDownButtonSuffix = "downbutton";

    class SkinChangedDelegate : public brisol::DelegateType<void>
    {
        BRISOL_CLASS(SkinChangedDelegate, brisol::MulticastDelegate)
    };

    void ctor();
    // Sent when the asset is loaded or enabled.
    void OnEnable();

    Ref<Font> get_font() { return font; }
    // Passed on as the styles' default font when this skin is current.
    void set_font(Ref<Font> value);

    // Slots 1 to 20; a setter stores the style, then rebuilds the table.
    Ref<GUIStyle> GetSlot(int32_t slot);
    void SetSlot(int32_t slot, Ref<GUIStyle> value);
    Ref<GUIStyle> get_box() { return boxStyle; }
    void set_box(Ref<GUIStyle> value) { SetSlot(1, std::move(value)); }
    Ref<GUIStyle> get_button() { return buttonStyle; }
    void set_button(Ref<GUIStyle> value) { SetSlot(2, std::move(value)); }
    Ref<GUIStyle> get_toggle() { return toggleStyle; }
    void set_toggle(Ref<GUIStyle> value) { SetSlot(3, std::move(value)); }
    Ref<GUIStyle> get_label() { return labelStyle; }
    void set_label(Ref<GUIStyle> value) { SetSlot(4, std::move(value)); }
    Ref<GUIStyle> get_textField() { return textFieldStyle; }
    void set_textField(Ref<GUIStyle> value) { SetSlot(5, std::move(value)); }
    Ref<GUIStyle> get_textArea() { return textAreaStyle; }
    void set_textArea(Ref<GUIStyle> value) { SetSlot(6, std::move(value)); }
    Ref<GUIStyle> get_window() { return windowStyle; }
    void set_window(Ref<GUIStyle> value) { SetSlot(7, std::move(value)); }
    Ref<GUIStyle> get_horizontalSlider() { return hSliderStyle; }
    void set_horizontalSlider(Ref<GUIStyle> value) { SetSlot(8, std::move(value)); }
    Ref<GUIStyle> get_horizontalSliderThumb() { return hSliderThumbStyle; }
    void set_horizontalSliderThumb(Ref<GUIStyle> value) { SetSlot(9, std::move(value)); }
    Ref<GUIStyle> get_verticalSlider() { return vSliderStyle; }
    void set_verticalSlider(Ref<GUIStyle> value) { SetSlot(10, std::move(value)); }
    Ref<GUIStyle> get_verticalSliderThumb() { return vSliderThumbStyle; }
    void set_verticalSliderThumb(Ref<GUIStyle> value) { SetSlot(11, std::move(value)); }
    Ref<GUIStyle> get_horizontalScrollbar() { return hScrollbarStyle; }
    void set_horizontalScrollbar(Ref<GUIStyle> value) { SetSlot(12, std::move(value)); }
    Ref<GUIStyle> get_horizontalScrollbarThumb() { return hScrollbarThumbStyle; }
    void set_horizontalScrollbarThumb(Ref<GUIStyle> value) { SetSlot(13, std::move(value)); }
    Ref<GUIStyle> get_horizontalScrollbarLeftButton() { return hScrollbarLeftStyle; }
    void set_horizontalScrollbarLeftButton(Ref<GUIStyle> value) { SetSlot(14, std::move(value)); }
    Ref<GUIStyle> get_horizontalScrollbarRightButton() { return hScrollbarRightStyle; }
    void set_horizontalScrollbarRightButton(Ref<GUIStyle> value) { SetSlot(15, std::move(value)); }
    Ref<GUIStyle> get_verticalScrollbar() { return vScrollbarStyle; }
    void set_verticalScrollbar(Ref<GUIStyle> value) { SetSlot(16, std::move(value)); }
    Ref<GUIStyle> get_verticalScrollbarThumb() { return vScrollbarThumbStyle; }
    void set_verticalScrollbarThumb(Ref<GUIStyle> value) { SetSlot(17, std::move(value)); }
    Ref<GUIStyle> get_verticalScrollbarUpButton() { return vScrollbarUpStyle; }
    void set_verticalScrollbarUpButton(Ref<GUIStyle> value) { SetSlot(18, std::move(value)); }
    Ref<GUIStyle> get_verticalScrollbarDownButton() { return vScrollbarDownStyle; }
    void set_verticalScrollbarDownButton(Ref<GUIStyle> value) { SetSlot(19, std::move(value)); }
    Ref<GUIStyle> get_scrollView() { return scrollViewStyle; }
    void set_scrollView(Ref<GUIStyle> value) { SetSlot(20, std::move(value)); }

    Ref<brisol::ArrayOf<GUIStyle>> get_customStyles() { return m_CustomStyles; }
    void set_customStyles(Ref<brisol::ArrayOf<GUIStyle>> value);
    Ref<GUISettings> get_settings() { return settings; }

    // Red text, stretching vertically: what a missing style draws with.
    static Ref<GUIStyle> get_error();
    // The skin made current last.
    static Ref<GUISkin> get_current();

    void Apply();
    void BuildStyleTable();
    // Ignores letter case; null when there is none (logged as an error when
    // the skin is destroyed).
    Ref<GUIStyle> FindStyle(Ref<brisol::String> styleName);
    // Never null: a missing name is logged as a warning and gives the error style.
    Ref<GUIStyle> GetStyle(Ref<brisol::String> styleName);
    void MakeCurrent();
    // Over the table's styles, built first when missing.
    Ref<brisol::IEnumerator> GetEnumerator();

    static void add_m_SkinChanged(Ref<SkinChangedDelegate> handler);
    static void remove_m_SkinChanged(Ref<SkinChangedDelegate> handler);

    // Fields in their serialized order.
    Ref<Font> font;
    Ref<GUIStyle> boxStyle, buttonStyle, toggleStyle, labelStyle, textFieldStyle, textAreaStyle, windowStyle;
    Ref<GUIStyle> hSliderStyle, hSliderThumbStyle, vSliderStyle, vSliderThumbStyle;
    Ref<GUIStyle> hScrollbarStyle, hScrollbarThumbStyle, hScrollbarLeftStyle, hScrollbarRightStyle;
    Ref<GUIStyle> vScrollbarStyle, vScrollbarThumbStyle, vScrollbarUpStyle, vScrollbarDownStyle;
    Ref<GUIStyle> scrollViewStyle;
    Ref<brisol::ArrayOf<GUIStyle>> m_CustomStyles;
    Ref<GUISettings> settings;
    Ref<brisol::Dictionary<Ref<brisol::String>, Ref<GUIStyle>>> styleTable;

private:
    Ref<GUIStyle>& SlotField(int32_t slot);
};

} // namespace OrvexEngine
