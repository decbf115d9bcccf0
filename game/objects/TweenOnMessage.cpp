#include "game/objects/TweenOnMessage.h"

#include "tween/TweenLibrary.h"

namespace Game
{
namespace
{
// Turns, not degrees: the tween library counts a whole turn as 1.
constexpr double kTurn = 0.25;
constexpr double kTime = 0.4;
} // namespace

BRISOL_REGISTER(TweenOnMessage, "Bilm", "Game")
void TweenOnMessage::Bind(brisol::ClassBuilder<TweenOnMessage>& c)
{
    c.Method<&TweenOnMessage::PlayTween>("PlayTween");
}

void TweenOnMessage::PlayTween()
{
    Tween::TweenLibrary::RotateBy(
        get_gameObject(),
        Tween::TweenLibrary::Hash("z", kTurn, "easetype", "easeOutBack", "looptype", "none", "time", kTime));
}
} // namespace Game
