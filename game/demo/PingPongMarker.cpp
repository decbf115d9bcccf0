/*
 * Hands the whole back-and-forth movement to the tween library in Start, so no per-frame code is
 * needed here.
 */
#include "game/demo/PingPongMarker.h"

#include "tween/TweenLibrary.h"

namespace Game
{

BRISOL_REGISTER(PingPongMarker, "Bilm", "Game")
void PingPongMarker::Bind(brisol::ClassBuilder<PingPongMarker>& c)
{
    c.Field("target", &PingPongMarker::target);
    c.Field("passTime", &PingPongMarker::passTime);
}

void PingPongMarker::ctor()
{
    target = OrvexEngine::Vector3(0.0f, 0.0f, 0.0f);
    passTime = 1.0f;
}

void PingPongMarker::Start()
{
    using Tween::TweenLibrary;
    // The arguments to Hash alternate name and value; a new option must be added as such a pair.
    TweenLibrary::MoveTo(get_gameObject(),
                         TweenLibrary::Hash("position", target, "time", passTime, "easetype",
                                            Tween::EaseType::BackOut, "looptype", Tween::LoopType::PingPong));
}

} // namespace Game
