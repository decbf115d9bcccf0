#include "game/demo/DemoDirectorPlayer.h"

#include "Runtime/Director/DirectorManager.h"
#include "Runtime/Director/DirectorPlayer.h"
#include "Runtime/Director/Playable.h"
#include "platform/brisol/New.h"

namespace Game
{

BRISOL_REGISTER(DemoDirectorPlayer, "Bilm", "Game")
void DemoDirectorPlayer::Bind(brisol::ClassBuilder<DemoDirectorPlayer>& c)
{
    c.Field("m_Playable", &DemoDirectorPlayer::m_Playable, brisol::kFieldPrivate);
}

DemoDirectorPlayer::~DemoDirectorPlayer() = default;

void DemoDirectorPlayer::Awake()
{
    // A program built without the director module loads the demo too; its
    // playables would have no manager to live in.
    if (!DirectorManager::Exists())
        return;
    m_Playable = brisol::New<PlayableDemo>();
    m_Player = std::make_unique<DirectorPlayer>();
    m_Player->Play(static_cast<::Playable*>(m_Playable->m_NativeHandle));
}

void DemoDirectorPlayer::OnDestroy()
{
    m_Player.reset();
    if (!m_Playable.IsNull())
        m_Playable->Dispose();
    m_Playable = nullptr;
}

} // namespace Game
