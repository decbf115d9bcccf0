// bilm: the process entry.
#include "Classes/UI/ShellMain.h"
#include "game/common/GameClasses.h"
#include "game/demo/MessageLogger.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/SysFont/SysFontText.h"

int main(int argc, char** argv)
{
    // The script libraries' classes are found by name from the runtime's
    // start on, before anything native has touched them.
    OrvexEngine::RegisterScriptAPIClasses();
    SysFont::RegisterSysFontClasses();
    Game::RegisterDemoClasses();
    Game::RegisterGameClasses();
    return ShellMain(argc, argv);
}
