#pragma once

// A script playable that logs every frame it is prepared for with the frame's
// id, so a run shows the director reaching script playables.

#include "scriptapi/Playable.h"

namespace Game
{

class PlayableDemo : public OrvexEngine::Experimental::Director::Playable
{
    BRISOL_CLASS(PlayableDemo, OrvexEngine::Experimental::Director::Playable)

public:
    void PrepareFrame(OrvexEngine::Experimental::Director::FrameData info);
};

} // namespace Game
