/*
 * Keeps a skin's built-in and custom styles and finds them by name without regard to case. The
 * built-in styles live in numbered slots; setting one goes through SetSlot and Apply, which
 * rebuilds the name table from the slots and then the custom array. FindStyle, GetStyle and
 * GetEnumerator work from that table and build it first if it is null. The current skin, the error
 * style and the change handlers are shared by all skins, and the methods using them make sure the
 * class statics are initialised first.
 */
#include "scriptapi/GUISkin.h"

#include "platform/brisol/ClassStatics.h"

#include "platform/brisol/EnumText.h"
#include "platform/brisol/List.h"
#include "platform/brisol/StringComparer.h"
#include "scriptapi/Attributes.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Event.h"

namespace OrvexEngine
{

namespace
{
// Created by get_error on first use and then shared, so a change to it shows in all skins.
brisol::ClassStatic<Ref<GUIStyle>> s_Error;
brisol::ClassStatic<Ref<GUISkin::SkinChangedDelegate>> s_SkinChanged;
brisol::ClassStatic<Ref<GUISkin>> s_Current;

// The slots in the order the style table takes them.
constexpr int32_t kTableOrder[GUISkin::kSlotCount] = {1, 2, 3, 4, 7, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}
} // namespace

BRISOL_REGISTER(GUISkin, "OrvexEngine", "OrvexEngine")
void GUISkin::Bind(brisol::ClassBuilder<GUISkin>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Field("font", &GUISkin::font);
    c.Field("boxStyle", &GUISkin::boxStyle);
    c.Field("buttonStyle", &GUISkin::buttonStyle);
    c.Field("toggleStyle", &GUISkin::toggleStyle);
    c.Field("labelStyle", &GUISkin::labelStyle);
    c.Field("textFieldStyle", &GUISkin::textFieldStyle);
    c.Field("textAreaStyle", &GUISkin::textAreaStyle);
    c.Field("windowStyle", &GUISkin::windowStyle);
    c.Field("hSliderStyle", &GUISkin::hSliderStyle);
    c.Field("hSliderThumbStyle", &GUISkin::hSliderThumbStyle);
    c.Field("vSliderStyle", &GUISkin::vSliderStyle);
    c.Field("vSliderThumbStyle", &GUISkin::vSliderThumbStyle);
    c.Field("hScrollbarStyle", &GUISkin::hScrollbarStyle);
    c.Field("hScrollbarThumbStyle", &GUISkin::hScrollbarThumbStyle);
    c.Field("hScrollbarLeftStyle", &GUISkin::hScrollbarLeftStyle);
    c.Field("hScrollbarRightStyle", &GUISkin::hScrollbarRightStyle);
    c.Field("vScrollbarStyle", &GUISkin::vScrollbarStyle);
    c.Field("vScrollbarThumbStyle", &GUISkin::vScrollbarThumbStyle);
    c.Field("vScrollbarUpStyle", &GUISkin::vScrollbarUpStyle);
    c.Field("vScrollbarDownStyle", &GUISkin::vScrollbarDownStyle);
    c.Field("scrollViewStyle", &GUISkin::scrollViewStyle);
    c.Field("m_CustomStyles", &GUISkin::m_CustomStyles, brisol::kFieldPrivate).Attribute<SerializeField>();
    c.Field("settings", &GUISkin::settings, brisol::kFieldPrivate).Attribute<SerializeField>();
    // Not marked for serialization, as it is derived from the slots and the custom styles and can
    // be rebuilt from them.
    c.Field("styleTable", &GUISkin::styleTable, brisol::kFieldPrivate);
    c.Method<&GUISkin::OnEnable>("OnEnable");
    c.Method<&GUISkin::get_font>("get_font");
    c.Method<&GUISkin::set_font>("set_font");
    c.Method<&GUISkin::get_box>("get_box");
    c.Method<&GUISkin::set_box>("set_box");
    c.Method<&GUISkin::get_button>("get_button");
    c.Method<&GUISkin::set_button>("set_button");
    c.Method<&GUISkin::get_toggle>("get_toggle");
    c.Method<&GUISkin::set_toggle>("set_toggle");
    c.Method<&GUISkin::get_label>("get_label");
    c.Method<&GUISkin::set_label>("set_label");
    c.Method<&GUISkin::get_textField>("get_textField");
    c.Method<&GUISkin::set_textField>("set_textField");
    c.Method<&GUISkin::get_textArea>("get_textArea");
    c.Method<&GUISkin::set_textArea>("set_textArea");
    c.Method<&GUISkin::get_window>("get_window");
    c.Method<&GUISkin::set_window>("set_window");
    c.Method<&GUISkin::get_horizontalSlider>("get_horizontalSlider");
    c.Method<&GUISkin::set_horizontalSlider>("set_horizontalSlider");
    c.Method<&GUISkin::get_horizontalSliderThumb>("get_horizontalSliderThumb");
    c.Method<&GUISkin::set_horizontalSliderThumb>("set_horizontalSliderThumb");
    c.Method<&GUISkin::get_verticalSlider>("get_verticalSlider");
    c.Method<&GUISkin::set_verticalSlider>("set_verticalSlider");
    c.Method<&GUISkin::get_verticalSliderThumb>("get_verticalSliderThumb");
    c.Method<&GUISkin::set_verticalSliderThumb>("set_verticalSliderThumb");
    c.Method<&GUISkin::get_horizontalScrollbar>("get_horizontalScrollbar");
    c.Method<&GUISkin::set_horizontalScrollbar>("set_horizontalScrollbar");
    c.Method<&GUISkin::get_horizontalScrollbarThumb>("get_horizontalScrollbarThumb");
    c.Method<&GUISkin::set_horizontalScrollbarThumb>("set_horizontalScrollbarThumb");
    c.Method<&GUISkin::get_horizontalScrollbarLeftButton>("get_horizontalScrollbarLeftButton");
    c.Method<&GUISkin::set_horizontalScrollbarLeftButton>("set_horizontalScrollbarLeftButton");
    c.Method<&GUISkin::get_horizontalScrollbarRightButton>("get_horizontalScrollbarRightButton");
    c.Method<&GUISkin::set_horizontalScrollbarRightButton>("set_horizontalScrollbarRightButton");
    c.Method<&GUISkin::get_verticalScrollbar>("get_verticalScrollbar");
    c.Method<&GUISkin::set_verticalScrollbar>("set_verticalScrollbar");
    c.Method<&GUISkin::get_verticalScrollbarThumb>("get_verticalScrollbarThumb");
    c.Method<&GUISkin::set_verticalScrollbarThumb>("set_verticalScrollbarThumb");
    c.Method<&GUISkin::get_verticalScrollbarUpButton>("get_verticalScrollbarUpButton");
    c.Method<&GUISkin::set_verticalScrollbarUpButton>("set_verticalScrollbarUpButton");
    c.Method<&GUISkin::get_verticalScrollbarDownButton>("get_verticalScrollbarDownButton");
    c.Method<&GUISkin::set_verticalScrollbarDownButton>("set_verticalScrollbarDownButton");
    c.Method<&GUISkin::get_scrollView>("get_scrollView");
    c.Method<&GUISkin::set_scrollView>("set_scrollView");
    c.Method<&GUISkin::get_customStyles>("get_customStyles");
    c.Method<&GUISkin::set_customStyles>("set_customStyles");
    c.Method<&GUISkin::get_settings>("get_settings");
    c.Method<&GUISkin::get_error>("get_error");
    c.Method<&GUISkin::Apply>("Apply");
    c.Method<&GUISkin::BuildStyleTable>("BuildStyleTable");
    c.Method<&GUISkin::FindStyle>("FindStyle");
    c.Method<&GUISkin::GetStyle>("GetStyle");
    c.Method<&GUISkin::MakeCurrent>("MakeCurrent");
    c.Method<&GUISkin::GetEnumerator>("GetEnumerator");
    c.Method<&GUISkin::add_m_SkinChanged>("add_m_SkinChanged");
    c.Method<&GUISkin::remove_m_SkinChanged>("remove_m_SkinChanged");
}

BRISOL_REGISTER_NAMED(GUISkin::SkinChangedDelegate, "OrvexEngine", "OrvexEngine", "SkinChangedDelegate")
void GUISkin::SkinChangedDelegate::Bind(brisol::ClassBuilder<SkinChangedDelegate>&)
{
}

void GUISkin::ctor()
{
    settings = brisol::New<GUISettings>();
    // BuildStyleTable skips null elements, so an unfilled entry here adds no style.
    m_CustomStyles = brisol::NewArray(GUIStyle::StaticClass(), 1);
}

void GUISkin::OnEnable()
{
    Apply();
}

// Maps a slot number to its field. Slots count from 1: slot 1 is boxStyle, slot 7 windowStyle and
// slot 20 scrollViewStyle, and the number must lie between 1 and kSlotCount. The array's order has
// to match kSlotKeys, because BuildStyleTable picks the key and the field with the same number. A
// reference is returned so that callers can also assign to the field.
Ref<GUIStyle>& GUISkin::SlotField(int32_t slot)
{
    static constexpr Ref<GUIStyle> GUISkin::*kSlots[kSlotCount] = {&GUISkin::boxStyle, &GUISkin::buttonStyle, &GUISkin::toggleStyle, &GUISkin::labelStyle, &GUISkin::textFieldStyle, &GUISkin::textAreaStyle, &GUISkin::windowStyle, &GUISkin::hSliderStyle, &GUISkin::hSliderThumbStyle, &GUISkin::vSliderStyle, &GUISkin::vSliderThumbStyle, &GUISkin::hScrollbarStyle, &GUISkin::hScrollbarThumbStyle, &GUISkin::hScrollbarLeftStyle, &GUISkin::hScrollbarRightStyle, &GUISkin::vScrollbarStyle, &GUISkin::vScrollbarThumbStyle, &GUISkin::vScrollbarUpStyle, &GUISkin::vScrollbarDownStyle, &GUISkin::scrollViewStyle};
    return this->*kSlots[slot - 1];
}

Ref<GUIStyle> GUISkin::GetSlot(int32_t slot)
{
    return SlotField(slot);
}

// Null is accepted: the rebuild puts a new empty style into the slot. As the whole table is
// rebuilt for one change, setting many styles repeats that work.
void GUISkin::SetSlot(int32_t slot, Ref<GUIStyle> value)
{
    SlotField(slot) = std::move(value);
    Apply();
}

void GUISkin::set_font(Ref<Font> value)
{
    font = std::move(value);
    StaticClass()->EnsureStaticInitialized();
    // The default font belongs to the current skin. For any other skin the new font is only
    // stored, and becomes the default when MakeCurrent runs.
    if (Object::op_Equality(Ref<Object>(*s_Current), Ref<Object>(this)))
        GUIStyle::SetDefaultFont(font);
    Apply();
}

// Replaces the whole array. Changing an element of the existing array does not come through here,
// so the table keeps the old entry until the next rebuild.
void GUISkin::set_customStyles(Ref<brisol::ArrayOf<GUIStyle>> value)
{
    m_CustomStyles = std::move(value);
    Apply();
}

Ref<GUIStyle> GUISkin::get_error()
{
    StaticClass()->EnsureStaticInitialized();
    if (s_Error->IsNull())
        s_Error = brisol::New<GUIStyle>();
    return *s_Error;
}

Ref<GUISkin> GUISkin::get_current()
{
    StaticClass()->EnsureStaticInitialized();
    return *s_Current;
}

void GUISkin::Apply()
{
    // Null is only logged; the table is still built, from the slots alone.
    if (m_CustomStyles.IsNull())
        Debug::Log(Text("The GUISkin's custom styles are null: only the built-in styles are looked up."));
    BuildStyleTable();
}

void GUISkin::BuildStyleTable()
{
    // Empty slots are filled first, since the loop below names the style in each slot and needs an
    // object there.
    for (int32_t slot = 1; slot <= kSlotCount; ++slot)
    {
        if (SlotField(slot).IsNull())
            SlotField(slot) = brisol::New<GUIStyle>();
    }
    // Starting from a new table drops the names of styles that were replaced or removed.
    styleTable = brisol::New<brisol::Dictionary<Ref<brisol::String>, Ref<GUIStyle>>>(
        brisol::StringComparer::get_OrdinalIgnoreCase());
    // Slot 7, the window style, goes in before slots 5 and 6. The order affects only insertion, as
    // key and field are both chosen by slot.
    for (int32_t slot : kTableOrder)
    {
        Ref<brisol::String> key = Text(kSlotKeys[slot - 1]);
        Ref<GUIStyle> style = SlotField(slot);
        styleTable->set_Item(key, style);
        // Overwrites the style's own name with the slot's key. Scroll bars rely on this when they
        // build part names from the bar style's name. One style object placed in two slots ends up
        // with the name of the slot handled last.
        style->set_name(key);
    }
    if (!m_CustomStyles.IsNull())
    {
        // Custom styles come second, so one whose name equals a built-in key, in any letter case,
        // replaces it in the table. The slot's field is unchanged, so its getter still returns the
        // built-in style. Among custom styles with equal names, the last wins.
        for (size_t index = 0; index < m_CustomStyles->GetLength(); ++index)
        {
            Ref<GUIStyle> style = brisol::RefCast<GUIStyle>(m_CustomStyles->GetObject(index));
            if (!style.IsNull())
                styleTable->set_Item(style->get_name(), style);
        }
    }
    // Applied again on each build, so changes made to these two properties of the shared style are
    // undone. Red text makes a missing style stand out.
    Ref<GUIStyle> error = get_error();
    error->set_stretchHeight(true);
    error->get_normal()->set_textColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
}

Ref<GUIStyle> GUISkin::FindStyle(Ref<brisol::String> styleName)
{
    if (Object::op_Equality(Ref<Object>(this), Ref<Object>()))
    {
        Debug::LogError(Text("GUISkin is NULL"));
        return nullptr;
    }
    // Covers a lookup made before OnEnable or a setter has built the table.
    if (styleTable.IsNull())
        BuildStyleTable();
    Ref<GUIStyle> style;
    styleTable->TryGetValue(styleName, style);
    // Stays null for an unknown name and logs nothing; GetStyle adds the warning and the fallback.
    return style;
}

// Returns the named style or, after a warning, the shared error style, so callers can use the
// result without a null check. Changing a style obtained through a misspelt name therefore changes
// the error style everywhere.
Ref<GUIStyle> GUISkin::GetStyle(Ref<brisol::String> styleName)
{
    Ref<GUIStyle> style = FindStyle(styleName);
    if (!style.IsNull())
        return style;
    Ref<brisol::String> skinName = get_name();
    Ref<Event> current = Event::get_current();
    // The warning includes the event type, so a failed lookup needs a current event. Without one
    // it raises a null reference error and no fallback is returned.
    if (current.IsNull())
        brisol::RaiseNullReference();
    const std::string typeText =
        brisol::EnumToText(brisol::ClassOf<EventType>(), static_cast<int64_t>(current->get_type()));
    // A null style or skin name is shown as empty text between the quotes.
    Debug::LogWarning(Text("Unable to find style '" + (styleName.IsNull() ? std::string() : styleName->ToUTF8()) +
                           "' in skin '" + (skinName.IsNull() ? std::string() : skinName->ToUTF8()) + "' " +
                           typeText));
    return get_error();
}

void GUISkin::MakeCurrent()
{
    StaticClass()->EnsureStaticInitialized();
    // The skin and its font are set before the handlers run, so a handler that reads the current
    // skin gets the new one. They are invoked even if this skin was current already.
    s_Current = Ref<GUISkin>(this);
    GUIStyle::SetDefaultFont(font);
    if (!s_SkinChanged->IsNull())
        (*s_SkinChanged)->Invoke();
}

Ref<brisol::IEnumerator> GUISkin::GetEnumerator()
{
    if (styleTable.IsNull())
        BuildStyleTable();
    // The styles are copied to a list first, so a table rebuilt during the enumeration does not
    // disturb it. A built-in style replaced by a custom one of the same name is not listed.
    Ref<brisol::List<Ref<GUIStyle>>> styles = brisol::New<brisol::List<Ref<GUIStyle>>>();
    styleTable->ForEach([&](const Ref<brisol::String>&, const Ref<GUIStyle>& style) { styles->Add(style); });
    return styles->GetEnumerator();
}

void GUISkin::add_m_SkinChanged(Ref<SkinChangedDelegate> handler)
{
    StaticClass()->EnsureStaticInitialized();
    // Combine returns the joined delegate instead of changing the old one, so the result has to be
    // stored. Adding a handler twice makes it run twice.
    s_SkinChanged = brisol::RefCast<SkinChangedDelegate>(brisol::Delegate::Combine(*s_SkinChanged, handler));
}

void GUISkin::remove_m_SkinChanged(Ref<SkinChangedDelegate> handler)
{
    StaticClass()->EnsureStaticInitialized();
    // Removing the last handler leaves null, which MakeCurrent checks before invoking.
    s_SkinChanged = brisol::RefCast<SkinChangedDelegate>(brisol::Delegate::Remove(*s_SkinChanged, handler));
}

} // namespace OrvexEngine
