/*
 * Draws the console and runs the lines typed into it. Draw stores the edited text in consoleText
 * and passes it to Execute, which looks up the first word in the instance's table, then in the
 * base table, and calls the function found. Failures are written back to consoleText, so they
 * appear where the command was typed. The state is static, and methods that touch it go through
 * EnsureStatics first. SetInstance changes which console answers and drops the cached name sets.
 */
#include "game/hud/DebugConsole.h"

#include "game/common/DebugConsoleNames.h"
#include "game/hud/DebugConsoleLine.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/GUI.h"
#include "scriptapi/GUILayout.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Screen.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace Game
{
using brisol::Ref;
using brisol::String;
using OrvexEngine::GUILayout;
using OrvexEngine::GUILayoutParam;
using OrvexEngine::GUILayoutParams;
using OrvexEngine::GUIStyle;
namespace Names = DebugConsoleNames;

namespace
{
constexpr float kOpenButtonSmallest = 50.0f;
constexpr float kOpenButtonScreenShare = 0.08f;
constexpr float kTextAreaHeight = 150.0f;
constexpr float kRowButtonHeight = 50.0f;
constexpr float kRowButtonWidth = 100.0f;

// The array is sized from the list and filled in order, so each layout option passed ends up in
// one slot.
GUILayoutParams Params(std::initializer_list<Ref<GUILayoutParam>> list)
{
    GUILayoutParams params = brisol::NewArray(GUILayoutParam::StaticClass(), list.size());
    size_t index = 0;
    for (const Ref<GUILayoutParam>& param : list)
        params->SetObject(index++, param.Get());
    return params;
}

Ref<String> Text(const char16_t* text)
{
    return brisol::NewString(std::u16string(text));
}

// A copy of a skin style; a skin without one gives a plain style.
Ref<GUIStyle> CopyOf(const Ref<GUIStyle>& style)
{
    return style ? brisol::New<GUIStyle>(style) : brisol::New<GUIStyle>();
}
} // namespace

BRISOL_REGISTER(DebugConsole, "Bilm", "Game")
void DebugConsole::Bind(brisol::ClassBuilder<DebugConsole>& c)
{
    c.StaticConstructor(&DebugConsole::StaticConstructor);
    c.Method<&DebugConsole::Draw>("Draw");
    c.Method<&DebugConsole::Execute>("Execute");
    c.Method<&DebugConsole::GetInstance>("GetInstance");
    c.Method<&DebugConsole::SetLight>("SetLight");
}

void DebugConsole::StaticConstructor()
{
    visible = false;
    consoleText = brisol::NewString(u"");
    // The button takes 8% of the screen width but at least 50: a width of 1000 gives 80, while 500
    // would give 40 and is raised to 50. The width is read once here, so a later change of screen
    // size doesn't alter it.
    openButtonSize = std::max(kOpenButtonSmallest, OrvexEngine::Screen::get_width() * kOpenButtonScreenShare);
}

// A plain C++ call to a static method doesn't run the class's static constructor, so entry points
// call this before reading or writing the statics. Otherwise a late first run of the constructor
// could overwrite a value already set.
void DebugConsole::EnsureStatics()
{
    StaticClass()->EnsureStaticInitialized();
}

// A null style means it hasn't been copied yet. Later draws reuse the copies instead of making new
// ones on each pass.
void DebugConsole::EnsureStyles()
{
    if (textAreaStyle->IsNull())
        textAreaStyle = CopyOf(OrvexEngine::GUI::get_skin()->get_textArea());
    if (buttonStyle->IsNull())
        buttonStyle = CopyOf(OrvexEngine::GUI::get_skin()->get_button());
}

DebugConsole::CommandTable DebugConsole::OwnCommands() const
{
    return BaseCommands();
}

void DebugConsole::Draw()
{
    EnsureStatics();
    EnsureStyles();
    const auto width = static_cast<float>(OrvexEngine::Screen::get_width());
    const auto height = static_cast<float>(OrvexEngine::Screen::get_height());
    GUILayout::BeginFixedArea(OrvexEngine::Rect(0.0f, 0.0f, width, height));
    if (!*visible)
    {
        // A click only changes the flag; the open layout is first drawn by the next call to Draw.
        if (GUILayout::Button(Text(Names::kOpenCaption),
                              Params({GUILayout::StretchWidth(false), GUILayout::MinWidth(*openButtonSize),
                                      GUILayout::MinHeight(*openButtonSize)})))
            visible = true;
    }
    else
    {
        // The edited text is stored before the buttons are drawn, so a click on run in the same
        // pass executes what the text area now holds.
        consoleText = GUILayout::MultilineTextField(
            *consoleText, *textAreaStyle, Params({GUILayout::MinWidth(width), GUILayout::MinHeight(kTextAreaHeight)}));
        // Left open: the area's end closes it, so what the game draws next
        // continues below these buttons.
        GUILayout::BeginRow(nullptr);
        // The branch was chosen before this click, so the rest of the row is still drawn in this
        // pass and the console disappears in the next.
        if (GUILayout::Button(Text(Names::kCloseCaption), *buttonStyle,
                              Params({GUILayout::MinHeight(kRowButtonHeight), GUILayout::MinWidth(kRowButtonWidth)})))
            visible = false;
        if (GUILayout::Button(Text(Names::kClearCaption), *buttonStyle,
                              Params({GUILayout::MinHeight(kRowButtonHeight), GUILayout::MinWidth(kRowButtonWidth)})))
            consoleText = brisol::NewString(u"");
        if (GUILayout::Button(Text(Names::kRunCaption), *buttonStyle, Params({GUILayout::MinHeight(kRowButtonHeight)})))
            Execute(*consoleText);
    }
    GUILayout::EndFixedArea();
}

// The comparison is exact, including case, and the first entry wins if a table holds a name twice.
DebugConsole::CommandFunction DebugConsole::Find(CommandTable table, std::u16string_view name)
{
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [name](const Command& command) { return command.name == name; });
    return entry == table.end() ? nullptr : entry->run;
}

void DebugConsole::Execute(Ref<String> line)
{
    EnsureStatics();
    if (brisol::IsNullOrEmpty(line.Get()))
    {
        consoleText = Text(Names::kEmptyCommand);
        return;
    }
    const DebugConsoleLine words(line.Get());
    const Ref<String> name = words.Name();
    // The view points into the characters of name, which must stay alive until the lookups and the
    // message are done.
    const std::u16string_view key(name->GetChars(), static_cast<size_t>(name->GetLength()));
    // The try block covers both the lookup and the command itself, so a script exception from
    // either becomes console text instead of leaving Draw in the middle of its layout.
    try
    {
        // The instance's table goes first, so a subclass can replace a base command by using the
        // same name. For a plain DebugConsole both searches use the same table.
        CommandFunction run = Find(GetInstance()->OwnCommands(), key);
        if (run == nullptr)
            run = Find(BaseCommands(), key);
        if (run == nullptr)
        {
            // What a missing method would raise: the console's class and the name.
            const std::string message =
                GetInstanceType()->GetFullName() + "." + DebugConsoleLine::Utf8(name.Get());
            // This is caught just below, so an unknown command is reported in the same way as one
            // that fails while running.
            brisol::Raise<brisol::MissingMethodException>(message.c_str());
        }
        run(brisol::Trim(line.Get()));
    }
    catch (const brisol::ScriptException& failure)
    {
        const Ref<String> text = failure.GetException() ? failure.GetException()->ToString() : nullptr;
        consoleText = brisol::Concat(text.Get(), Text(Names::kErrorSuffix).Get());
    }
}

// If no subclass has registered itself, a plain DebugConsole is created on first use and kept.
Ref<DebugConsole> DebugConsole::GetInstance()
{
    EnsureStatics();
    if (instance->IsNull())
        instance = brisol::New<DebugConsole>();
    return *instance;
}

const brisol::Class* DebugConsole::GetInstanceType()
{
    return GetInstance()->GetClass();
}

// Passing null clears the instance, and the next GetInstance creates a plain console.
void DebugConsole::SetInstance(Ref<DebugConsole> console)
{
    EnsureStatics();
    instance = std::move(console);
    // The sets describe the instance they were built for.
    instanceCommands->reset();
    allCommands->reset();
}

// The returned reference is to the cached set, so it must not be kept across a call to
// SetInstance, which resets that cache.
const DebugConsole::NameSet& DebugConsole::GetInstanceCommands()
{
    EnsureStatics();
    if (!instanceCommands->has_value())
    {
        NameSet names;
        for (const Command& command : GetInstance()->OwnCommands())
            names.emplace(command.name);
        *instanceCommands = std::move(names);
    }
    return **instanceCommands;
}

const DebugConsole::NameSet& DebugConsole::GetAllCommands()
{
    EnsureStatics();
    if (!allCommands->has_value())
    {
        NameSet names;
        // When the instance is a plain DebugConsole, its own table is already the base table, so
        // adding it here would be redundant. For a subclass both tables are merged, and a name
        // found in both is listed once.
        if (GetInstanceType() != StaticClass())
            for (const Command& command : BaseCommands())
                names.emplace(command.name);
        const NameSet& own = GetInstanceCommands();
        names.insert(own.begin(), own.end());
        *allCommands = std::move(names);
    }
    return **allCommands;
}

Ref<String> DebugConsole::get_consoleText()
{
    EnsureStatics();
    return *consoleText;
}

void DebugConsole::set_consoleText(Ref<String> text)
{
    EnsureStatics();
    // The text area draws a text, never a null.
    consoleText = text ? std::move(text) : brisol::NewString(u"");
}

bool DebugConsole::get_visible()
{
    EnsureStatics();
    return *visible;
}

void DebugConsole::set_visible(bool value)
{
    EnsureStatics();
    visible = value;
}

float DebugConsole::get_openButtonSize()
{
    EnsureStatics();
    return *openButtonSize;
}
} // namespace Game
