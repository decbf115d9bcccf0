#include "scriptapi/TextEditorKeyBindings.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"
#include "scriptapi/Event.h"
#include "scriptapi/SystemInfo.h"

#include <vector>

namespace OrvexEngine::TextEditorKeyBindings
{

namespace
{

using Op = TextEditOperation;

struct KeyBinding
{
    const char* description;
    Op operation;
};

// "#" shift, "^" control, "&" alt, "%" command, then the key's name or
// character.
constexpr KeyBinding kCommonBindings[] = {
    {"left", Op::MoveLeft},       {"right", Op::MoveRight},      {"up", Op::MoveUp},
    {"down", Op::MoveDown},       {"#left", Op::SelectLeft},     {"#right", Op::SelectRight},
    {"#up", Op::SelectUp},        {"#down", Op::SelectDown},     {"delete", Op::Delete},
    {"backspace", Op::Backspace}, {"#backspace", Op::Backspace},
};

constexpr KeyBinding kDesktopBindings[] = {
    {"^left", Op::MoveGraphicalLineStart},
    {"^right", Op::MoveGraphicalLineEnd},
    {"&left", Op::MoveWordLeft},
    {"&right", Op::MoveWordRight},
    {"&up", Op::MoveParagraphBackward},
    {"&down", Op::MoveParagraphForward},
    {"%left", Op::MoveGraphicalLineStart},
    {"%right", Op::MoveGraphicalLineEnd},
    {"%up", Op::MoveTextStart},
    {"%down", Op::MoveTextEnd},
    {"#home", Op::SelectTextStart},
    {"#end", Op::SelectTextEnd},
    {"#^left", Op::ExpandSelectGraphicalLineStart},
    {"#^right", Op::ExpandSelectGraphicalLineEnd},
    {"#^up", Op::SelectParagraphBackward},
    {"#^down", Op::SelectParagraphForward},
    {"#&left", Op::SelectWordLeft},
    {"#&right", Op::SelectWordRight},
    {"#&up", Op::SelectParagraphBackward},
    {"#&down", Op::SelectParagraphForward},
    {"#%left", Op::ExpandSelectGraphicalLineStart},
    {"#%right", Op::ExpandSelectGraphicalLineEnd},
    {"#%up", Op::SelectTextStart},
    {"#%down", Op::SelectTextEnd},
    {"%a", Op::SelectAll},
    {"%x", Op::Cut},
    {"%c", Op::Copy},
    {"%v", Op::Paste},
    {"^d", Op::Delete},
    {"^h", Op::Backspace},
    {"^b", Op::MoveLeft},
    {"^f", Op::MoveRight},
    {"^a", Op::MoveLineStart},
    {"^e", Op::MoveLineEnd},
    {"&delete", Op::DeleteWordForward},
    {"&backspace", Op::DeleteWordBack},
    {"%backspace", Op::DeleteLineBack},
};

constexpr KeyBinding kOtherBindings[] = {
    {"home", Op::MoveGraphicalLineStart},
    {"end", Op::MoveGraphicalLineEnd},
    {"^left", Op::MoveWordLeft},
    {"^right", Op::MoveWordRight},
    {"^up", Op::MoveParagraphBackward},
    {"^down", Op::MoveParagraphForward},
    {"%left", Op::MoveToEndOfPreviousWord},
    {"%right", Op::MoveToStartOfNextWord},
    {"%up", Op::MoveParagraphBackward},
    {"%down", Op::MoveParagraphForward},
    {"#^left", Op::SelectToEndOfPreviousWord},
    {"#^right", Op::SelectToStartOfNextWord},
    {"#^up", Op::SelectParagraphBackward},
    {"#^down", Op::SelectParagraphForward},
    {"#home", Op::SelectGraphicalLineStart},
    {"#end", Op::SelectGraphicalLineEnd},
    {"^delete", Op::DeleteWordForward},
    {"^backspace", Op::DeleteWordBack},
    {"%backspace", Op::DeleteLineBack},
    {"^a", Op::SelectAll},
    {"^x", Op::Cut},
    {"^c", Op::Copy},
    {"^v", Op::Paste},
    {"#delete", Op::Cut},
    {"^insert", Op::Copy},
    {"#insert", Op::Paste},
};

static_assert(std::size(kCommonBindings) == 11);
static_assert(std::size(kDesktopBindings) == 37);
static_assert(std::size(kOtherBindings) == 26);

// What makes two key events equal: their type, key code and modifiers but
// the state bit.
struct KeyIdentity
{
    int32_t type;
    int32_t keyCode;
    int32_t modifiers;

    bool operator==(const KeyIdentity&) const = default;
};

constexpr int32_t kStateModifier = 32;

KeyIdentity IdentityOf(Event& event)
{
    return {static_cast<int32_t>(event.get_type()), static_cast<int32_t>(event.get_keyCode()),
            static_cast<int32_t>(event.get_modifiers()) & ~kStateModifier};
}

struct BoundKey
{
    KeyIdentity key;
    Op operation;
};

using BindingTable = std::vector<BoundKey>;

// A description registered again keeps the later operation.
void Add(BindingTable& table, const KeyBinding& binding)
{
    brisol::Ref<Event> event = Event::KeyboardEvent(brisol::NewStringFromUTF8(binding.description));
    const KeyIdentity key = IdentityOf(*event);
    for (BoundKey& bound : table)
    {
        if (bound.key == key)
        {
            bound.operation = binding.operation;
            return;
        }
    }
    table.push_back({key, binding.operation});
}

brisol::ClassStatic<BindingTable> s_Bindings;
brisol::ClassStatic<bool> s_Built{false};

void Build()
{
    BindingTable& table = *s_Bindings;
    table.clear();
    for (const KeyBinding& binding : kCommonBindings)
        Add(table, binding);
    const bool desktop = UsesDesktopSet(Application::get_platform(), SystemInfo::get_operatingSystem().Get());
    if (desktop)
    {
        for (const KeyBinding& binding : kDesktopBindings)
            Add(table, binding);
    }
    else
    {
        for (const KeyBinding& binding : kOtherBindings)
            Add(table, binding);
    }
    s_Built = true;
}

} // namespace

bool UsesDesktopSet(int32_t platform, const brisol::String* operatingSystem)
{
    if (platform == 0 || platform == 1 || platform == 3 || platform == 4)
        return true;
    if (platform != 17 || operatingSystem == nullptr)
        return false;
    brisol::Ref<brisol::String> prefix = brisol::NewStringFromUTF8("Mac OS X");
    return brisol::StartsWith(operatingSystem, prefix.Get());
}

bool Find(brisol::Ref<Event> event, TextEditOperation& operation)
{
    if (!*s_Built)
        Build();
    const KeyIdentity key = IdentityOf(*event);
    for (const BoundKey& bound : *s_Bindings)
    {
        if (bound.key == key)
        {
            operation = bound.operation;
            return true;
        }
    }
    return false;
}

} // namespace OrvexEngine::TextEditorKeyBindings
