#pragma once

// DebugConsole: the developer console drawn over the game with the
// immediate-mode GUI. Closed, it is one open button in the top-left corner;
// open, a text area across the screen is both the command line and the
// output, above a row of close, clear and run buttons. All its state is
// class-wide.
//
// Commands are an explicit table each console class owns: a line runs the
// entry of the instance's table named by its first word, else the entry of
// this class's table; nothing else is ever called by name. A subclass (the
// game's console) registers itself as `instance` from its static constructor
// through SetInstance and answers OwnCommands with its own table.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/String.h"
#include "scriptapi/GUIStyle.h"

#include <optional>
#include <span>
#include <string_view>
#include <set>
#include <string>

namespace Game
{
class DebugConsole : public brisol::Object
{
    BRISOL_CLASS(DebugConsole, brisol::Object)

public:
    // A command gets the whole trimmed line and answers whether it did its work.
    using CommandFunction = bool (*)(brisol::Ref<brisol::String> line);
    struct Command
    {
        std::u16string_view name; // lower case: lines are lowered before the lookup
        CommandFunction run;
    };
    using CommandTable = std::span<const Command>;
    using NameSet = std::set<std::u16string>; // ordered, so the listing is stable

    void ctor() {}

    // The commands this console class declares itself (not its parents').
    virtual CommandTable OwnCommands() const;

    static void Draw();
    static void Execute(brisol::Ref<brisol::String> line);
    static brisol::Ref<DebugConsole> GetInstance();
    static const brisol::Class* GetInstanceType();
    static const NameSet& GetInstanceCommands();
    static const NameSet& GetAllCommands();
    static void SetLight(bool on);

    // A subclass's static constructor makes itself the console instance.
    static void SetInstance(brisol::Ref<DebugConsole> console);
    static brisol::Ref<brisol::String> get_consoleText();
    static void set_consoleText(brisol::Ref<brisol::String> text);
    static bool get_visible();
    static void set_visible(bool value);
    static float get_openButtonSize();

    // This class's own table.
    static CommandTable BaseCommands();

private:
    static void StaticConstructor();
    static void EnsureStatics();
    // The skin's styles, copied at the first draw: the skin is only there
    // inside a GUI pass, and a line may run before any.
    static void EnsureStyles();
    // The entry named `name` of `table`, or null.
    static CommandFunction Find(CommandTable table, std::u16string_view name);

    static bool commands(brisol::Ref<brisol::String> line);
    static bool setbool(brisol::Ref<brisol::String> line);
    static bool setint(brisol::Ref<brisol::String> line);
    static bool setfloat(brisol::Ref<brisol::String> line);
    static bool timescale(brisol::Ref<brisol::String> line);
    static bool unload(brisol::Ref<brisol::String> line);
    static bool light(brisol::Ref<brisol::String> line);

    static inline brisol::ClassStatic<bool> visible{false};
    static inline brisol::ClassStatic<brisol::Ref<brisol::String>> consoleText{
        +[] { return brisol::NewString(u""); }};
    static inline brisol::ClassStatic<brisol::Ref<OrvexEngine::GUIStyle>> textAreaStyle;
    static inline brisol::ClassStatic<brisol::Ref<OrvexEngine::GUIStyle>> buttonStyle;
    static inline brisol::ClassStatic<float> openButtonSize{50.0f};
    static inline brisol::ClassStatic<brisol::Ref<DebugConsole>> instance;
    // Built on first use, dropped with the statics.
    static inline brisol::ClassStatic<std::optional<NameSet>> allCommands;
    static inline brisol::ClassStatic<std::optional<NameSet>> instanceCommands;
};
} // namespace Game
