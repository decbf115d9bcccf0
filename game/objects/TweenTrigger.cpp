/*
 * Plays a short scale punch on its own object when `Play` is called by name.
 */
#include "game/objects/TweenTrigger.h"

#include "tween/TweenLibrary.h"

namespace Game
{
namespace
{
constexpr int32_t kPunchHeight = 2;
constexpr double kPunchTime = 0.1;
} // namespace

BRISOL_REGISTER(TweenTrigger, "Bilm", "Game")
void TweenTrigger::Bind(brisol::ClassBuilder<TweenTrigger>& c)
{
    c.Method<&TweenTrigger::Play>("Play");
}

void TweenTrigger::Play()
{
    // The hash alternates names and values, so each name must stay directly before its value; only
    // y is given an amount.
    Tween::TweenLibrary::PunchScale(get_gameObject(),
                                    Tween::TweenLibrary::Hash("y", kPunchHeight, "easetype", "linear",
                                                              "looptype", "none", "time", kPunchTime));
}
} // namespace Game
