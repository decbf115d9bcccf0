/*
 * Carries a style's reads, writes and measurements over to a native record, through internal calls
 * bound by their managed signatures. The object itself keeps just handles: states and offsets are
 * wrapped on first read and cached in fields, while plain values such as the name or the fixed
 * sizes are fetched again on every read. A constructor has to run before anything else, because
 * the later calls work on the record it sets up. After a deserialization the font and the states
 * are fetched anew. Turning a name into a style goes through the current skin, with an error style
 * as the fallback.
 */
#include "scriptapi/GUIStyle.h"

#include "platform/brisol/ClassStatics.h"

#include "scriptapi/Debug.h"
#include "scriptapi/FormatString.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/ScriptCast.h"

#include <cmath>

namespace OrvexEngine
{

namespace
{
brisol::ClassStatic<bool> s_ShowKeyboardFocus{true};
// Null until get_none first needs it, then kept for later callers.
brisol::ClassStatic<Ref<GUIStyle>> s_None;

// The internal calls declare their flags as int32_t, so a bool is widened to exactly 0 or 1 before
// it crosses.
int32_t BoolArgument(bool value)
{
    return value ? 1 : 0;
}
} // namespace

BRISOL_REGISTER(GUIStyle, "OrvexEngine", "OrvexEngine")
void GUIStyle::Bind(brisol::ClassBuilder<GUIStyle>& c)
{
    c.Flags(brisol::kClassSealed);
    // The fields are public in C++ but registered as private, so script-side reflection sees them
    // as internals. The strings are the names they are looked up by and have to stay as they are
    // even if the C++ members are renamed.
    c.Field("m_NativeHandle", &GUIStyle::m_NativeHandle, brisol::kFieldPrivate);
    c.Field("m_Normal", &GUIStyle::m_Normal, brisol::kFieldPrivate);
    c.Field("m_Hover", &GUIStyle::m_Hover, brisol::kFieldPrivate);
    c.Field("m_Active", &GUIStyle::m_Active, brisol::kFieldPrivate);
    c.Field("m_Focused", &GUIStyle::m_Focused, brisol::kFieldPrivate);
    c.Field("m_OnNormal", &GUIStyle::m_OnNormal, brisol::kFieldPrivate);
    c.Field("m_OnHover", &GUIStyle::m_OnHover, brisol::kFieldPrivate);
    c.Field("m_OnActive", &GUIStyle::m_OnActive, brisol::kFieldPrivate);
    c.Field("m_OnFocused", &GUIStyle::m_OnFocused, brisol::kFieldPrivate);
    c.Field("m_Border", &GUIStyle::m_Border, brisol::kFieldPrivate);
    c.Field("m_Margin", &GUIStyle::m_Margin, brisol::kFieldPrivate);
    c.Field("m_Padding", &GUIStyle::m_Padding, brisol::kFieldPrivate);
    c.Field("m_Overflow", &GUIStyle::m_Overflow, brisol::kFieldPrivate);
    c.Field("m_FontInternal", &GUIStyle::m_FontInternal, brisol::kFieldPrivate);
    // Has to stay registered under this exact name, since the serializer finds it by name and has
    // no compiled reference to it.
    c.Method<&GUIStyle::InternalOnAfterDeserialize>("InternalOnAfterDeserialize");
    c.Method<&GUIStyle::get_normal>("get_normal");
    c.Method<&GUIStyle::set_normal>("set_normal");
    c.Method<&GUIStyle::get_hover>("get_hover");
    c.Method<&GUIStyle::set_hover>("set_hover");
    c.Method<&GUIStyle::get_active>("get_active");
    c.Method<&GUIStyle::set_active>("set_active");
    c.Method<&GUIStyle::get_focused>("get_focused");
    c.Method<&GUIStyle::set_focused>("set_focused");
    c.Method<&GUIStyle::get_onNormal>("get_onNormal");
    c.Method<&GUIStyle::set_onNormal>("set_onNormal");
    c.Method<&GUIStyle::get_onHover>("get_onHover");
    c.Method<&GUIStyle::set_onHover>("set_onHover");
    c.Method<&GUIStyle::get_onActive>("get_onActive");
    c.Method<&GUIStyle::set_onActive>("set_onActive");
    c.Method<&GUIStyle::get_onFocused>("get_onFocused");
    c.Method<&GUIStyle::set_onFocused>("set_onFocused");
    c.Method<&GUIStyle::get_border>("get_border");
    c.Method<&GUIStyle::set_border>("set_border");
    c.Method<&GUIStyle::get_margin>("get_margin");
    c.Method<&GUIStyle::set_margin>("set_margin");
    c.Method<&GUIStyle::get_padding>("get_padding");
    c.Method<&GUIStyle::set_padding>("set_padding");
    c.Method<&GUIStyle::get_overflow>("get_overflow");
    c.Method<&GUIStyle::set_overflow>("set_overflow");
    c.Method<&GUIStyle::get_font>("get_font");
    c.Method<&GUIStyle::set_font>("set_font");
    c.Method<&GUIStyle::get_name>("get_name");
    c.Method<&GUIStyle::set_name>("set_name");
    c.Method<&GUIStyle::get_lineHeight>("get_lineHeight");
    c.Method<&GUIStyle::get_fixedWidth>("get_fixedWidth");
    c.Method<&GUIStyle::set_fixedWidth>("set_fixedWidth");
    c.Method<&GUIStyle::get_fixedHeight>("get_fixedHeight");
    c.Method<&GUIStyle::set_fixedHeight>("set_fixedHeight");
    c.Method<&GUIStyle::get_stretchWidth>("get_stretchWidth");
    c.Method<&GUIStyle::set_stretchWidth>("set_stretchWidth");
    c.Method<&GUIStyle::get_stretchHeight>("get_stretchHeight");
    c.Method<&GUIStyle::set_stretchHeight>("set_stretchHeight");
    c.Method<&GUIStyle::get_wordWrap>("get_wordWrap");
    c.Method<&GUIStyle::set_wordWrap>("set_wordWrap");
    c.Method<&GUIStyle::get_fontSize>("get_fontSize");
    c.Method<&GUIStyle::set_fontSize>("set_fontSize");
    c.Method<&GUIStyle::get_richText>("get_richText");
    c.Method<&GUIStyle::set_richText>("set_richText");
    c.Method<&GUIStyle::get_heightDependsOnWidth>("get_heightDependsOnWidth");
    c.Method<&GUIStyle::CalcScreenSize>("CalcScreenSize");
    c.Method<&GUIStyle::ToString>("ToString");
    c.Method<&GUIStyle::get_none>("get_none");
    c.Method<&GUIStyle::op_Implicit>("op_Implicit");
    c.Method<&GUIStyle::get_showKeyboardFocus>("get_showKeyboardFocus");
    c.Method<&GUIStyle::set_showKeyboardFocus>("set_showKeyboardFocus");
}

// The call returns nothing, so the record reaches this object through the object passed in. No
// state or offset is wrapped yet; those slots stay null until GetState or GetOffset fills them.
void GUIStyle::ctor()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.GUIStyle::Init()"};
    icall(this);
}

// The cached wrappers of the other style are deliberately left alone: they view that style's
// record. The slots here start out null, and the copy wraps its own record on first read.
void GUIStyle::ctor(Ref<GUIStyle> other)
{
    static InternalCall<void(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.GUIStyle::InitCopy(OrvexEngine.GUIStyle)"};
    icall(this, other.Get());
}

// State and offset wrappers made by this style point into the record released here, so their
// pointers are good no longer than the style is.
void GUIStyle::Finalize()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.GUIStyle::Cleanup()"};
    icall(this);
}

// Replaces the font and all eight state wrappers even where a slot is already filled, since a
// wrapper made before the read may not match the record any more. The offset slots are not touched
// and go on being filled by GetOffset.
void GUIStyle::InternalOnAfterDeserialize()
{
    // Loading has its own entry point for the font, separate from the one get_font calls.
    static InternalCall<brisol::Object*(brisol::Object*)> fontCall{
        "OrvexEngine.GUIStyle::GetFontInternalDuringLoadingThread()"};
    m_FontInternal = CastTo<Font>(Ref<brisol::Object>(fontCall(this)));
    static InternalCall<brisol::IntPtr(brisol::Object*, int32_t)> stateCall{
        "OrvexEngine.GUIStyle::GetStyleStatePtr(System.Int32)"};
    // The same index picks the field and the native state, so the order in StateSlot has to match
    // the native one: index 4, for instance, stores the native state 4 in m_OnNormal.
    for (int32_t index = 0; index < kStateCount; ++index)
        StateSlot(index) =
            GUIStyleState::GetStyleStateFromDeserialization(Ref<GUIStyle>(this), stateCall(this, index));
}

// Returns a reference to the field itself, so that callers can fill the slot by assigning to it.
// The pointer array is local, but what it points to are members, so the reference outlives the
// call. The index is not checked and must lie in 0 to 7.
Ref<GUIStyleState>& GUIStyle::StateSlot(int32_t index)
{
    Ref<GUIStyleState>* slots[kStateCount] = {&m_Normal,   &m_Hover,   &m_Active,   &m_Focused,
                                              &m_OnNormal, &m_OnHover, &m_OnActive, &m_OnFocused};
    return *slots[index];
}

// Works like StateSlot for the four offsets: the index must lie in 0 to 3, and index 2 gives
// m_Padding.
Ref<RectOffset>& GUIStyle::OffsetSlot(int32_t index)
{
    Ref<RectOffset>* slots[kOffsetCount] = {&m_Border, &m_Margin, &m_Padding, &m_Overflow};
    return *slots[index];
}

Ref<GUIStyleState> GUIStyle::GetState(int32_t index)
{
    Ref<GUIStyleState>& slot = StateSlot(index);
    // Only the first read crosses to the native side; later reads return the same wrapper object,
    // so a caller may hold on to it and see the style's current values.
    if (slot.IsNull())
    {
        static InternalCall<brisol::IntPtr(brisol::Object*, int32_t)> icall{
            "OrvexEngine.GUIStyle::GetStyleStatePtr(System.Int32)"};
        slot = GUIStyleState::GetStyleState(Ref<GUIStyle>(this), icall(this, index));
    }
    return slot;
}

// The slot is not replaced, so a later GetState(index) gives the style's own wrapper and not the
// object passed in here.
void GUIStyle::SetState(int32_t index, Ref<GUIStyleState> value)
{
    // Checked first because the call below reads the handle out of value.
    if (value.IsNull())
        brisol::RaiseNullReference();
    // The kept handle already views the style's own state: only the values move.
    static InternalCall<void(brisol::Object*, int32_t, brisol::IntPtr)> icall{
        "OrvexEngine.GUIStyle::AssignStyleState(System.Int32,System.IntPtr)"};
    icall(this, index, brisol::IntPtr{value->m_NativeHandle});
}

Ref<RectOffset> GUIStyle::GetOffset(int32_t index)
{
    Ref<RectOffset>& slot = OffsetSlot(index);
    if (slot.IsNull())
    {
        static InternalCall<brisol::IntPtr(brisol::Object*, int32_t)> icall{
            "OrvexEngine.GUIStyle::GetRectOffsetPtr(System.Int32)"};
        // The style goes along with the pointer, because the memory it leads to belongs to this
        // style's record and not to the new RectOffset.
        slot = brisol::New<RectOffset>(Ref<brisol::Object>(this), icall(this, index));
    }
    return slot;
}

void GUIStyle::SetOffset(int32_t index, Ref<RectOffset> value)
{
    if (value.IsNull())
        brisol::RaiseNullReference();
    // As in SetState, the values are assigned into the record and the cached wrapper keeps its
    // place.
    static InternalCall<void(brisol::Object*, int32_t, brisol::IntPtr)> icall{
        "OrvexEngine.GUIStyle::AssignRectOffset(System.Int32,System.IntPtr)"};
    icall(this, index, brisol::IntPtr{value->m_NativeHandle});
}

// Asks the native record and does not read m_FontInternal, so the answer is what the record holds.
Ref<Font> GUIStyle::get_font()
{
    static InternalCall<brisol::Object*(brisol::Object*)> icall{"OrvexEngine.GUIStyle::GetFontInternal()"};
    return CastTo<Font>(Ref<brisol::Object>(icall(this)));
}

void GUIStyle::set_font(Ref<Font> value)
{
    static InternalCall<void(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.GUIStyle::SetFontInternal(OrvexEngine.Font)"};
    // The native call has to come before the move: once value has been moved into the field, its
    // Get would no longer give the font. The field then keeps a reference to the font that the
    // collector can trace.
    icall(this, value.Get());
    m_FontInternal = std::move(value);
}

// Takes no style: the default lives on the native side, and no style's m_FontInternal changes.
void GUIStyle::SetDefaultFont(Ref<Font> font)
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.GUIStyle::SetDefaultFont(OrvexEngine.Font)"};
    icall(font.Get());
}

Ref<brisol::String> GUIStyle::get_name()
{
    static InternalCall<ScriptingStringRef(brisol::Object*)> icall{"OrvexEngine.GUIStyle::get_name()"};
    return icall(this);
}

// Renames just the record. Nothing here rebuilds a skin's table, so a style already listed there
// stays under its former name until the table is built again.
void GUIStyle::set_name(Ref<brisol::String> value)
{
    static InternalCall<void(brisol::Object*, ICallString)> icall{"OrvexEngine.GUIStyle::set_name(System.String)"};
    icall(this, ICallString(value.Get()));
}

// Defines a getter and a setter from one line. Type is what C++ callers see, CallType is what
// crosses the call, and parameter is the managed type name in the setter's signature. The member
// name is pasted into both signature strings, so fixedWidth binds get_fixedWidth() and
// set_fixedWidth(System.Single); a misspelt name would compile and still bind to the wrong string.
#define ORVEX_GUI_STYLE_VALUE(Type, CallType, name, parameter)                                                  \
    Type GUIStyle::get_##name()                                                                                 \
    {                                                                                                           \
        static InternalCall<CallType(brisol::Object*)> icall{"OrvexEngine.GUIStyle::get_" #name "()"};         \
        return static_cast<Type>(icall(this));                                                                  \
    }                                                                                                           \
    void GUIStyle::set_##name(Type value)                                                                       \
    {                                                                                                           \
        static InternalCall<void(brisol::Object*, CallType)> icall{"OrvexEngine.GUIStyle::set_" #name           \
                                                                   "(" parameter ")"};                         \
        icall(this, static_cast<CallType>(value));                                                              \
    }

// Enums cross as int32_t and are cast back without a range check, so ImageOnly travels as 2. The
// signature still has to name the enum type, not System.Int32.
ORVEX_GUI_STYLE_VALUE(ImagePosition, int32_t, imagePosition, "OrvexEngine.ImagePosition")
ORVEX_GUI_STYLE_VALUE(TextAnchor, int32_t, alignment, "OrvexEngine.TextAnchor")
ORVEX_GUI_STYLE_VALUE(TextClipping, int32_t, clipping, "OrvexEngine.TextClipping")
ORVEX_GUI_STYLE_VALUE(float, float, fixedWidth, "System.Single")
ORVEX_GUI_STYLE_VALUE(float, float, fixedHeight, "System.Single")
ORVEX_GUI_STYLE_VALUE(int32_t, int32_t, fontSize, "System.Int32")
ORVEX_GUI_STYLE_VALUE(FontStyle, int32_t, fontStyle, "OrvexEngine.FontStyle")
#undef ORVEX_GUI_STYLE_VALUE

#define ORVEX_GUI_STYLE_FLAG(name)                                                                              \
    bool GUIStyle::get_##name()                                                                                 \
    {                                                                                                           \
        static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.GUIStyle::get_" #name "()"};          \
        return icall(this) != 0;                                                                                \
    }                                                                                                           \
    void GUIStyle::set_##name(bool value)                                                                       \
    {                                                                                                           \
        static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.GUIStyle::set_" #name            \
                                                                  "(System.Boolean)"};                         \
        icall(this, BoolArgument(value));                                                                       \
    }

ORVEX_GUI_STYLE_FLAG(wordWrap)
ORVEX_GUI_STYLE_FLAG(stretchWidth)
ORVEX_GUI_STYLE_FLAG(stretchHeight)
ORVEX_GUI_STYLE_FLAG(richText)
#undef ORVEX_GUI_STYLE_FLAG

Vector2 GUIStyle::get_contentOffset()
{
    // The vector comes back through a pointer, not as a return value; it starts zeroed and the
    // native side writes into it.
    static InternalCall<void(brisol::Object*, Vector2*)> icall{
        "OrvexEngine.GUIStyle::INTERNAL_get_contentOffset(OrvexEngine.Vector2&)"};
    Vector2 value{};
    icall(this, &value);
    return value;
}

void GUIStyle::set_contentOffset(Vector2 value)
{
    static InternalCall<void(brisol::Object*, Vector2*)> icall{
        "OrvexEngine.GUIStyle::INTERNAL_set_contentOffset(OrvexEngine.Vector2&)"};
    icall(this, &value);
}

Vector2 GUIStyle::get_clipOffset()
{
    // The managed property is called Internal_clipOffset, so the signature differs from the C++
    // name here and in the setter below.
    static InternalCall<void(brisol::Object*, Vector2*)> icall{
        "OrvexEngine.GUIStyle::INTERNAL_get_Internal_clipOffset(OrvexEngine.Vector2&)"};
    Vector2 value{};
    icall(this, &value);
    return value;
}

void GUIStyle::set_clipOffset(Vector2 value)
{
    static InternalCall<void(brisol::Object*, Vector2*)> icall{
        "OrvexEngine.GUIStyle::INTERNAL_set_Internal_clipOffset(OrvexEngine.Vector2&)"};
    icall(this, &value);
}

// Works on the bare record pointer, so it needs no GUIStyle object, just a live record.
float GUIStyle::Internal_GetLineHeight(brisol::IntPtr style)
{
    static InternalCall<float(brisol::IntPtr)> icall{"OrvexEngine.GUIStyle::Internal_GetLineHeight(System.IntPtr)"};
    return icall(style);
}

float GUIStyle::get_lineHeight()
{
    // A half goes to the even neighbour: 14.5 gives 14, while 15.5 gives 16.
    return Mathf::Round(Internal_GetLineHeight(GetPtr()));
}

bool GUIStyle::get_heightDependsOnWidth()
{
    // A fixed height of exactly 0 means none is set, as in CalcScreenSize. Text that wraps gets
    // taller as the width shrinks, unless the height is fixed or just the image is shown. With
    // wrapping on and TextOnly, a fixed height of 0 gives true and one of 20 gives false.
    return get_fixedHeight() == 0.0f && get_wordWrap() && get_imagePosition() != ImagePosition::ImageOnly;
}

Vector2 GUIStyle::CalcSize(Ref<GUIContent> content)
{
    static InternalCall<void(brisol::IntPtr, brisol::Object*, Vector2*)> icall{
        "OrvexEngine.GUIStyle::Internal_CalcSize(System.IntPtr,OrvexEngine.GUIContent,OrvexEngine.Vector2&)"};
    Vector2 size{};
    icall(GetPtr(), content.Get(), &size);
    return size;
}

Vector2 GUIStyle::CalcSizeWithConstraints(Ref<GUIContent> content, Vector2 constraints)
{
    static InternalCall<void(brisol::IntPtr, brisol::Object*, Vector2*, Vector2*)> icall{
        "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_CalcSizeWithConstraints(System.IntPtr,OrvexEngine."
        "GUIContent,OrvexEngine.Vector2&,OrvexEngine.Vector2&)"};
    Vector2 size{};
    // Constraints go in and size comes out, yet both are Vector2 pointers: swapping them would
    // still compile.
    icall(GetPtr(), content.Get(), &constraints, &size);
    return size;
}

Vector2 GUIStyle::CalcScreenSize(Vector2 contentSize)
{
    Ref<RectOffset> padding = get_padding();
    const float fixedWidth = get_fixedWidth();
    const float fixedHeight = get_fixedHeight();
    // The two axes are decided separately. A fixed size is returned as it is, without padding or
    // rounding. Otherwise the padding is added before rounding up, so a fraction never cuts the
    // content short: a content width of 50.2 with 4 on both sides gives 58.2, hence 59, while a
    // fixed width of 100 gives 100 whatever the content.
    const float width = fixedWidth != 0.0f ? fixedWidth
                                           : std::ceil(contentSize.x + static_cast<float>(padding->get_left()) +
                                                       static_cast<float>(padding->get_right()));
    const float height = fixedHeight != 0.0f ? fixedHeight
                                             : std::ceil(contentSize.y + static_cast<float>(padding->get_top()) +
                                                         static_cast<float>(padding->get_bottom()));
    return Vector2(width, height);
}

// Worth asking with the real width when get_heightDependsOnWidth is true, since the height then
// follows from it.
float GUIStyle::CalcHeight(Ref<GUIContent> content, float width)
{
    static InternalCall<float(brisol::IntPtr, brisol::Object*, float)> icall{
        "OrvexEngine.GUIStyle::Internal_CalcHeight(System.IntPtr,OrvexEngine.GUIContent,System.Single)"};
    return icall(GetPtr(), content.Get(), width);
}

void GUIStyle::CalcMinMaxWidth(Ref<GUIContent> content, float& minWidth, float& maxWidth)
{
    static InternalCall<void(brisol::IntPtr, brisol::Object*, float*, float*)> icall{
        "OrvexEngine.GUIStyle::Internal_CalcMinMaxWidth(System.IntPtr,OrvexEngine.GUIContent,System.Single&,"
        "System.Single&)"};
    // The caller's own variables are handed over for the native side to write; they are not set to
    // anything here beforehand.
    icall(GetPtr(), content.Get(), &minWidth, &maxWidth);
}

// Goes from a character index to a point; GetCursorStringIndex goes the other way, from a point to
// an index. Both take position by value, so the address passed on is that of a local copy.
Vector2 GUIStyle::GetCursorPixelPosition(Rect position, Ref<GUIContent> content, int32_t cursorStringIndex)
{
    static InternalCall<void(brisol::IntPtr, Rect*, brisol::Object*, int32_t, Vector2*)> icall{
        "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition(System.IntPtr,OrvexEngine.Rect&,"
        "OrvexEngine.GUIContent,System.Int32,OrvexEngine.Vector2&)"};
    Vector2 result{};
    icall(GetPtr(), &position, content.Get(), cursorStringIndex, &result);
    return result;
}

int32_t GUIStyle::GetCursorStringIndex(Rect position, Ref<GUIContent> content, Vector2 cursorPixelPosition)
{
    static InternalCall<int32_t(brisol::IntPtr, Rect*, brisol::Object*, Vector2*)> icall{
        "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex(System.IntPtr,OrvexEngine.Rect&,"
        "OrvexEngine.GUIContent,OrvexEngine.Vector2&)"};
    return icall(GetPtr(), &position, content.Get(), &cursorPixelPosition);
}

// Measures a bare string, without the image a GUIContent could carry.
int32_t GUIStyle::GetNumCharactersThatFitWithinWidth(Ref<brisol::String> text, float width)
{
    static InternalCall<int32_t(brisol::IntPtr, ICallString, float)> icall{
        "OrvexEngine.GUIStyle::Internal_GetNumCharactersThatFitWithinWidth(System.IntPtr,System.String,"
        "System.Single)"};
    return icall(GetPtr(), ICallString(text.Get()), width);
}

Ref<brisol::String> GUIStyle::ToString()
{
    // The formatter takes its arguments as an object array, so the single name is put in one: a
    // style named box reads GUIStyle 'box'.
    Ref<brisol::Array> arguments = brisol::NewArray(brisol::ClassOf<brisol::Object>(), 1);
    arguments->SetObject(0, get_name().Get());
    return FormatString(brisol::NewStringFromUTF8("GUIStyle '{0}'"), arguments);
}

Ref<GUIStyle> GUIStyle::get_none()
{
    StaticClass()->EnsureStaticInitialized();
    // All callers share this one object, so setting a value on it changes it for everyone who uses
    // the empty style.
    if (s_None->IsNull())
        s_None = brisol::New<GUIStyle>();
    return *s_None;
}

Ref<GUIStyle> GUIStyle::op_Implicit(Ref<brisol::String> styleName)
{
    Ref<GUISkin> current = GUISkin::get_current();
    // Goes through the engine object's own conversion to bool and not IsNull, so that conversion
    // decides whether there is a usable skin.
    if (!OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(current)))
    {
        Debug::LogError(brisol::NewStringFromUTF8("There is no GUISkin to look up a style in: styles from names "
                                                  "work only inside OnGUI."));
        // Returning the error style keeps the result usable for drawing. With a skin present,
        // GetStyle has its own fallback for an unknown name, so neither path hands back null.
        return GUISkin::get_error();
    }
    return current->GetStyle(std::move(styleName));
}

bool GUIStyle::get_showKeyboardFocus()
{
    StaticClass()->EnsureStaticInitialized();
    return *s_ShowKeyboardFocus;
}

void GUIStyle::set_showKeyboardFocus(bool value)
{
    // Static initialization is forced before the store, as it is before the read, so that it
    // cannot come later and put the starting value back.
    StaticClass()->EnsureStaticInitialized();
    s_ShowKeyboardFocus = value;
}

} // namespace OrvexEngine
