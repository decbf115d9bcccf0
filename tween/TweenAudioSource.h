#pragma once

// The audio source an audio tween or update drives: the table's own
// `audiosource` when it names one, else the object's AudioSource component.

#include "platform/brisol/Hashtable.h"
#include "scriptapi/AudioSource.h"
#include "scriptapi/GameObject.h"

namespace Tween
{

// The source to drive, or null (a table naming a null or destroyed source
// gives null rather than the object's own).
brisol::Ref<OrvexEngine::AudioSource> FindAudioSource(OrvexEngine::GameObject& object,
                                                      brisol::Hashtable& table);

} // namespace Tween
