#include "scriptapi/Event.h"

#include "Runtime/Input/KeyNames.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/EnumText.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Debug.h"
#include "scriptapi/EventKeyNames.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ValueText.h"

#include <string>

BRISOL_REGISTER_ENUM(OrvexEngine::EventType, "OrvexEngine", "OrvexEngine", "EventType")
{
    using OrvexEngine::EventType;
    c.Value("MouseDown", EventType::MouseDown);
    c.Value("MouseUp", EventType::MouseUp);
    c.Value("MouseMove", EventType::MouseMove);
    c.Value("MouseDrag", EventType::MouseDrag);
    c.Value("KeyDown", EventType::KeyDown);
    c.Value("KeyUp", EventType::KeyUp);
    c.Value("ScrollWheel", EventType::ScrollWheel);
    c.Value("Repaint", EventType::Repaint);
    c.Value("Layout", EventType::Layout);
    c.Value("DragUpdated", EventType::DragUpdated);
    c.Value("DragPerform", EventType::DragPerform);
    c.Value("Ignore", EventType::Ignore);
    c.Value("Used", EventType::Used);
    c.Value("ValidateCommand", EventType::ValidateCommand);
    c.Value("ExecuteCommand", EventType::ExecuteCommand);
    c.Value("DragExited", EventType::DragExited);
    c.Value("ContextClick", EventType::ContextClick);
}

BRISOL_REGISTER_ENUM(OrvexEngine::EventModifiers, "OrvexEngine", "OrvexEngine", "EventModifiers")
{
    using OrvexEngine::EventModifiers;
    c.Value("None", EventModifiers::None);
    c.Value("Shift", EventModifiers::Shift);
    c.Value("Control", EventModifiers::Control);
    c.Value("Alt", EventModifiers::Alt);
    c.Value("Command", EventModifiers::Command);
    c.Value("Numeric", EventModifiers::Numeric);
    c.Value("CapsLock", EventModifiers::CapsLock);
    c.Value("FunctionKey", EventModifiers::FunctionKey);
}

namespace OrvexEngine
{

namespace
{
// Equality ignores this state bit; the hash does not.
constexpr int32_t kModifierBitIgnoredByEquality = 32;

brisol::ClassStatic<brisol::Ref<Event>> s_Current;
brisol::ClassStatic<brisol::Ref<Event>> s_MasterEvent;

template <typename E>
std::string EnumText(E value)
{
    return brisol::EnumToText(brisol::ClassOf<E>(), static_cast<int64_t>(value));
}

int32_t ModifierBitOfPrefix(char16_t prefix)
{
    switch (prefix)
    {
    case u'#':
        return static_cast<int32_t>(EventModifiers::Shift);
    case u'^':
        return static_cast<int32_t>(EventModifiers::Control);
    case u'&':
        return static_cast<int32_t>(EventModifiers::Alt);
    case u'%':
        return static_cast<int32_t>(EventModifiers::Command);
    default:
        return 0;
    }
}

// The key code named by the text, or the error logged when there is none.
void ApplyKeyCodeName(Event& event, const std::string& name)
{
    try
    {
        event.set_keyCode(brisol::ParseEnum<KeyCode>(name, true));
    }
    catch (const brisol::ScriptException& raised)
    {
        if (!ScriptingObjectIsInstanceOf(raised.GetException().Get(),
                                         brisol::ArgumentException::StaticClass()))
            throw;
        const std::string message = "Unable to find key name that matches '" + name + "'";
        Debug::LogError(brisol::NewStringFromUTF8(message.c_str()));
    }
}
} // namespace

BRISOL_REGISTER(Event, "OrvexEngine", "OrvexEngine")
void Event::Bind(brisol::ClassBuilder<Event>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Field("m_NativeHandle", &Event::m_NativeHandle, brisol::kFieldPrivate);
    c.Method<&Event::get_mousePosition>("get_mousePosition");
    c.Method<&Event::get_delta>("get_delta");
    c.Method<&Event::get_modifiers>("get_modifiers");
    c.Method<&Event::set_modifiers>("set_modifiers");
    c.Method<&Event::set_displayIndex>("set_displayIndex");
    c.Method<&Event::get_type>("get_type");
    c.Method<&Event::set_type>("set_type");
    c.Method<&Event::get_rawType>("get_rawType");
    c.Method<&Event::GetTypeForControl>("GetTypeForControl");
    c.Method<&Event::get_character>("get_character");
    c.Method<&Event::set_character>("set_character");
    c.Method<&Event::get_keyCode>("get_keyCode");
    c.Method<&Event::set_keyCode>("set_keyCode");
    c.Method<&Event::get_commandName>("get_commandName");
    c.Method<&Event::get_clickCount>("get_clickCount");
    c.Method<&Event::Use>("Use");
    c.Method<&Event::get_shift>("get_shift");
    c.Method<&Event::get_alt>("get_alt");
    c.Method<&Event::get_isMouse>("get_isMouse");
    c.Method<&Event::get_isKey>("get_isKey");
    c.Method<&Event::get_current>("get_current");
    c.Method<&Event::Internal_MakeMasterEventCurrent>("Internal_MakeMasterEventCurrent");
    c.Method<&Event::Internal_SetNativeEvent>("Internal_SetNativeEvent");
    c.Method<&Event::KeyboardEvent>("KeyboardEvent");
    c.Method<&Event::GetHashCode>("GetHashCode");
    c.Method<&Event::Equals>("Equals");
    c.Method<&Event::ToString>("ToString");
}

void Event::ctor(int32_t displayIndex)
{
    Init(displayIndex);
}

void Event::Finalize()
{
    Cleanup();
}

void Event::Init(int32_t displayIndex)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.Event::Init(System.Int32)"};
    icall(this, displayIndex);
}

void Event::Cleanup()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.Event::Cleanup()"};
    icall(this);
}

Vector2 Event::get_mousePosition()
{
    static InternalCall<void(brisol::Object*, Vector2*)> icall{
        "OrvexEngine.Event::Internal_GetMousePosition(OrvexEngine.Vector2&)"};
    Vector2 position{};
    icall(this, &position);
    return position;
}

Vector2 Event::get_delta()
{
    static InternalCall<void(brisol::Object*, Vector2*)> icall{
        "OrvexEngine.Event::Internal_GetMouseDelta(OrvexEngine.Vector2&)"};
    Vector2 delta{};
    icall(this, &delta);
    return delta;
}

EventModifiers Event::get_modifiers()
{
    static InternalCall<EventModifiers(brisol::Object*)> icall{"OrvexEngine.Event::get_modifiers()"};
    return icall(this);
}

void Event::set_modifiers(EventModifiers modifiers)
{
    static InternalCall<void(brisol::Object*, EventModifiers)> icall{
        "OrvexEngine.Event::set_modifiers(OrvexEngine.EventModifiers)"};
    icall(this, modifiers);
}

void Event::set_displayIndex(int32_t displayIndex)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.Event::set_displayIndex(System.Int32)"};
    icall(this, displayIndex);
}

EventType Event::get_type()
{
    static InternalCall<EventType(brisol::Object*)> icall{"OrvexEngine.Event::get_type()"};
    return icall(this);
}

void Event::set_type(EventType type)
{
    static InternalCall<void(brisol::Object*, EventType)> icall{
        "OrvexEngine.Event::set_type(OrvexEngine.EventType)"};
    icall(this, type);
}

EventType Event::get_rawType()
{
    static InternalCall<EventType(brisol::Object*)> icall{"OrvexEngine.Event::get_rawType()"};
    return icall(this);
}

EventType Event::GetTypeForControl(int32_t controlID)
{
    static InternalCall<EventType(brisol::Object*, int32_t)> icall{
        "OrvexEngine.Event::GetTypeForControl(System.Int32)"};
    return icall(this, controlID);
}

char16_t Event::get_character()
{
    static InternalCall<char16_t(brisol::Object*)> icall{"OrvexEngine.Event::get_character()"};
    return icall(this);
}

void Event::set_character(char16_t character)
{
    static InternalCall<void(brisol::Object*, char16_t)> icall{
        "OrvexEngine.Event::set_character(System.Char)"};
    icall(this, character);
}

KeyCode Event::get_keyCode()
{
    static InternalCall<KeyCode(brisol::Object*)> icall{"OrvexEngine.Event::get_keyCode()"};
    return icall(this);
}

void Event::set_keyCode(KeyCode keyCode)
{
    static InternalCall<void(brisol::Object*, KeyCode)> icall{
        "OrvexEngine.Event::set_keyCode(OrvexEngine.KeyCode)"};
    icall(this, keyCode);
}

brisol::Ref<brisol::String> Event::get_commandName()
{
    static InternalCall<brisol::Ref<brisol::String>(brisol::Object*)> icall{
        "OrvexEngine.Event::get_commandName()"};
    return icall(this);
}

int32_t Event::get_clickCount()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Event::get_clickCount()"};
    return icall(this);
}

void Event::Use()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.Event::Use()"};
    icall(this);
}

bool Event::get_shift()
{
    return (static_cast<int32_t>(get_modifiers()) & static_cast<int32_t>(EventModifiers::Shift)) != 0;
}

bool Event::get_alt()
{
    return (static_cast<int32_t>(get_modifiers()) & static_cast<int32_t>(EventModifiers::Alt)) != 0;
}

bool Event::get_isMouse()
{
    return static_cast<int32_t>(get_type()) < static_cast<int32_t>(EventType::KeyDown);
}

bool Event::get_isKey()
{
    const EventType type = get_type();
    return type == EventType::KeyDown || type == EventType::KeyUp;
}

brisol::Ref<Event> Event::get_current()
{
    return s_Current.Get();
}

void Event::Internal_MakeMasterEventCurrent(int32_t displayIndex)
{
    brisol::Ref<Event>& master = s_MasterEvent.Get();
    if (master.IsNull())
    {
        master = brisol::New<Event>();
        master->ctor(displayIndex);
    }
    master->set_displayIndex(displayIndex);
    s_Current = master;
    Internal_SetNativeEvent(master->m_NativeHandle);
}

void Event::Internal_SetNativeEvent(void* nativeEvent)
{
    static InternalCall<void(brisol::IntPtr)> icall{
        "OrvexEngine.Event::Internal_SetNativeEvent(System.IntPtr)"};
    icall(brisol::IntPtr{nativeEvent});
}

brisol::Ref<Event> Event::KeyboardEvent(brisol::Ref<brisol::String> key)
{
    brisol::Ref<Event> event = brisol::New<Event>();
    event->ctor(0);
    event->set_type(EventType::KeyDown);
    const std::u16string text =
        key.Get() != nullptr ? std::u16string(key->GetChars(), static_cast<size_t>(key->GetLength())) : u"";
    if (text.empty())
        return event;
    size_t prefixEnd = 0;
    int32_t modifiers = 0;
    while (prefixEnd < text.size() && ModifierBitOfPrefix(text[prefixEnd]) != 0)
        modifiers |= ModifierBitOfPrefix(text[prefixEnd++]);
    event->set_modifiers(static_cast<EventModifiers>(modifiers));
    const std::u16string rest = LowerCaseKeyText(text.substr(prefixEnd));
    if (const EventKeyRow* row = FindEventKeyRow(rest))
    {
        event->set_character(row->character);
        event->set_keyCode(static_cast<KeyCode>(row->keyCode));
        const int32_t function = static_cast<int32_t>(EventModifiers::FunctionKey);
        if (IsFunctionKeyCode(row->keyCode))
            event->set_modifiers(
                static_cast<EventModifiers>(static_cast<int32_t>(event->get_modifiers()) | function));
        else if (row->functionKey == EventKeyRow::kClearFunctionKey)
            event->set_modifiers(
                static_cast<EventModifiers>(static_cast<int32_t>(event->get_modifiers()) & ~function));
        return event;
    }
    if (rest.size() == 1)
    {
        event->set_character(rest[0]);
        event->set_keyCode(static_cast<KeyCode>(rest[0]));
        if (modifiers != 0)
            event->set_character(0);
        return event;
    }
    ApplyKeyCodeName(*event, brisol::StringToUTF8(brisol::NewString(rest).Get()));
    return event;
}

int32_t Event::GetHashCode()
{
    int32_t hash = 1;
    if (get_isKey())
        hash = static_cast<int32_t>(static_cast<uint16_t>(get_keyCode()));
    if (get_isMouse())
        hash = get_mousePosition().GetHashCode();
    return (hash * 37) | static_cast<int32_t>(get_modifiers());
}

bool Event::Equals(brisol::Ref<brisol::Object> other)
{
    if (other.Get() == nullptr)
        return false;
    if (other.Get() == this)
        return true;
    if (other->GetClass() != GetClass())
        return false;
    auto* event = static_cast<Event*>(other.Get());
    if (get_type() != event->get_type())
        return false;
    const int32_t differing =
        static_cast<int32_t>(get_modifiers()) ^ static_cast<int32_t>(event->get_modifiers());
    if ((differing & ~kModifierBitIgnoredByEquality) != 0)
        return false;
    if (get_isKey())
        return get_keyCode() == event->get_keyCode();
    if (get_isMouse())
        return get_mousePosition() == event->get_mousePosition();
    return false;
}

brisol::Ref<brisol::String> Event::ToString()
{
    const EventType type = get_type();
    const std::string typeText = EnumText(type);
    std::string text;
    if (get_isKey())
    {
        const std::string keys =
            ", modifiers " + EnumText(get_modifiers()) + ", key " + EnumText(get_keyCode());
        if (get_character() == 0)
            text = "Event " + typeText + keys;
        else
            text = "Event " + typeText + ", character " + IntegerText(static_cast<int32_t>(get_character())) +
                   keys;
    }
    else if (get_isMouse())
        text = "Event " + typeText + " at " + brisol::StringToUTF8(get_mousePosition().ToString().Get()) +
               ", modifiers " + EnumText(get_modifiers());
    else if (type == EventType::ValidateCommand || type == EventType::ExecuteCommand)
        text = "Event " + typeText + " \"" + brisol::StringToUTF8(get_commandName().Get()) + "\"";
    else
        text = typeText;
    return brisol::NewStringFromUTF8(text.c_str());
}

} // namespace OrvexEngine
