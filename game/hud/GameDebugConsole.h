#pragma once

// GameDebugConsole: the game's own debug console. It takes the console's
// instance slot, so the commands of its table (runs, scenes, environments,
// languages, bundles, money, objectives, missions, the runner, identifiers
// and raised errors) join the console's own, and it draws a paged menu of
// fixed command lines under the open console: ten entries a page, pages
// outside the entries' range show none.

#include "game/hud/DebugConsole.h"

#include "platform/brisol/ClassStatics.h"

#include <cstdint>
#include <string>

namespace Game
{
class GameDebugConsole : public DebugConsole
{
    BRISOL_CLASS(GameDebugConsole, DebugConsole)

public:
    // Runs the class's static constructor, which makes a game console the
    // console's instance; the host calls it on its first draw with the
    // switch on.
    static void Initialize();
    // The instance as the game console; an InvalidCastException when the
    // instance is a plain console.
    static brisol::Ref<GameDebugConsole> get_Instance();

    // The console, then, while it is open, the menu below its button row
    // (the row the console leaves open on purpose).
    static void DrawMenu();
    // One menu entry: a button on its page that runs "label argument".
    static void MenuButton(const std::string& label, const std::string& argument);
    // Replaces the console text (the bundle manager reports through it).
    static void SetText(brisol::Ref<brisol::String> text);
    static void SetText(const std::string& text);
    // Loads the scene by name, replacing the loaded ones; a name the loader
    // refuses leaves the scene as it is and puts the loader's error into
    // the console text.
    static void LoadSceneReporting(const char* sceneName);

    // The page shown; kept while the console is closed.
    static inline brisol::ClassStatic<int32_t> menuPage{0};
    // Entries counted in the current menu draw.
    static inline brisol::ClassStatic<int32_t> menuButtonCount{0};

    CommandTable OwnCommands() const override;

private:
    static void StaticConstructor();
    static void OnSceneLoadMessage(brisol::Ref<brisol::String> message,
                                   brisol::Ref<brisol::String> stackTrace, int32_t type);
};
} // namespace Game
