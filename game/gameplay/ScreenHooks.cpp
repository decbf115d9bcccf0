/*
 * Finds a component by class name and calls one of its members by name, so the caller needs no
 * compile-time tie to the screen's class.
 */
#include "game/gameplay/ScreenHooks.h"

#include "game/data/GameLogger.h"
#include "game/services/GameplayQueries.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Invoke.h"

namespace Game::ScreenHooks
{
bool Call(const char* className, const char* member, const brisol::Ref<brisol::Object>* arguments, int count)
{
    const brisol::Ref<OrvexEngine::MonoBehaviour> target = GameplayQueries::FindComponent(className);
    if (target.IsNull() || !target->get_enabled() || brisol::FindMethod(target->GetClass(), member, count) == nullptr)
        return false;
    brisol::Ref<brisol::Exception> raised;
    // An exception lands in `raised` and ends here as a warning; the result is still true, because
    // the member was found and called.
    brisol::InvokeByName(target.Get(), member, arguments, count, &raised);
    if (raised)
    {
        static GameLogger logger("Game.ScreenHooks");
        logger.Warning(std::string(className) + "." + member + " failed: " + raised->GetMessageUTF8());
    }
    return true;
}
} // namespace Game::ScreenHooks
