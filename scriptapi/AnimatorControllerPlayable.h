#pragma once

// OrvexEngine.Experimental.Director.AnimatorControllerPlayable: the playable
// of an animator's controller as scripts see it. State machine behaviours
// whose methods take one more parameter receive it there.

#include "scriptapi/Playable.h"

namespace OrvexEngine::Experimental::Director
{

class AnimatorControllerPlayable : public Playable
{
    BRISOL_CLASS(AnimatorControllerPlayable, Playable)
};

} // namespace OrvexEngine::Experimental::Director
