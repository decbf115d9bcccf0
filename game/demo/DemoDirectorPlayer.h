#pragma once

// A script component that, at its awake, makes a demo playable and plays it
// on the director with a plain director player, prepared right after the
// update scripts of every frame. Scripts have no call that starts a graph, so
// the component uses the director's own.

#include "game/demo/PlayableDemo.h"
#include "scriptapi/MonoBehaviour.h"

#include <memory>

class DirectorPlayer;

namespace Game
{

class DemoDirectorPlayer : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(DemoDirectorPlayer, OrvexEngine::MonoBehaviour)

public:
    ~DemoDirectorPlayer() override;
    void Awake();
    void OnDestroy();

private:
    brisol::Ref<PlayableDemo> m_Playable;
    std::unique_ptr<DirectorPlayer> m_Player;
};

} // namespace Game
