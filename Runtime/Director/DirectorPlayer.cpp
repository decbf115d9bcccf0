#include "Runtime/Director/DirectorPlayer.h"

#include "Runtime/Director/DirectorManager.h"
#include "Runtime/Director/Playable.h"
#include "Runtime/Director/PlayableTraversal.h"

DirectorPlayer::~DirectorPlayer()
{
    CleanupBeforeDelete();
}

void DirectorPlayer::GetStageCallbacks(DirectorStageCallbackList& list)
{
    list.emplace_back(&DirectorPlayer::ProcessGraphs, 2);
}

void DirectorPlayer::SetTime(double time)
{
    if (m_Binding != nullptr)
        m_Binding->SetTime(time);
}

double DirectorPlayer::GetTime() const
{
    return m_Binding != nullptr ? m_Binding->GetTime() : 0.0;
}

void DirectorPlayer::Play(Playable* root)
{
    Stop();
    m_Binding = PlayableGraphBinding::New();
    m_Binding->SetTimeMode(GetTimeMode());
    ApplyStage();
    m_Binding->Bind(root, this, -1);
    m_Binding->Register();
}

void DirectorPlayer::Stop()
{
    if (m_Binding == nullptr)
        return;
    m_Binding->Release();
    m_Binding = nullptr;
}

void DirectorPlayer::ApplyStage()
{
    m_Binding->SetStage(2);
}

void DirectorPlayer::CleanupBeforeDelete()
{
    // Once done, the destructor may run on the batch-delete worker: it must
    // not walk the director's lists, which the main thread goes on changing.
    if (m_CleanedUp || !DirectorManager::Exists())
        return;
    m_CleanedUp = true;
    GetDirectorManager().ForgetPlayer(this);
    Stop();
}

namespace
{
void CallProcessFrame(void* userData, Playable* playable, Playable*, void* player, int32_t port, void* extra)
{
    playable->ProcessFrame(port, *static_cast<const FrameData*>(userData),
                           static_cast<DirectorPlayer*>(player), extra);
}
} // namespace

void DirectorPlayer::ProcessGraphs(std::vector<DirectorEntry>* entries)
{
    // Entries of a player deleted by a hook stay in place, dead, until the
    // next stage run.
    for (size_t i = 0; i < entries->size(); ++i)
    {
        const DirectorEntry entry = (*entries)[i];
        if (entry.player == nullptr)
            continue;
        PlayableVisitor visitor;
        visitor.callback = &CallProcessFrame;
        VisitPlayableTree(visitor, &entry.binding->GetFrameData(), entry.root, nullptr, entry.player,
                          entry.port, nullptr, 1.0f);
    }
}
