#pragma once

// OrvexEngine.AudioListener: the script object of the engine's audio
// listener. Scripts only find, add and remove it; it has no members of its
// own yet.

#include "scriptapi/Behaviour.h"

namespace OrvexEngine
{

class AudioListener : public Behaviour
{
    BRISOL_CLASS(AudioListener, Behaviour)
};

} // namespace OrvexEngine
