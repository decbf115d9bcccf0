/*
 * Silences the run controller's ambient object by stopping the one audio source found on it or
 * among its children, and does nothing if the controller, the object or the source is absent.
 */
#include "game/hud/WorldAmbience.h"

#include "game/gameplay/RunController.h"
#include "scriptapi/AudioSource.h"
#include "scriptapi/Object.h"

namespace Game::WorldAmbience
{
void StopSound()
{
    const brisol::Ref<GameController> controller = GameController::get_Instance();
    if (!controller || !OrvexEngine::Object::op_Implicit(brisol::Ref<OrvexEngine::Object>(controller->ambientSound.Get())))
        return;
    const brisol::Ref<OrvexEngine::AudioSource> source =
        controller->ambientSound->GetComponentInChildren<OrvexEngine::AudioSource>();
    if (source)
        source->Stop();
}
} // namespace Game::WorldAmbience
