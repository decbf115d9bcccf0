/*
 * Holds one graph's clock and the players, roots, ports and hashes bound to it, and moves them in
 * and out of the director's care. The stage is set before Register, as a registered binding no
 * longer changes it. Release only queues the removal, so the binding must stay intact until the
 * director frees it.
 */
#include "Runtime/Director/PlayableGraphBinding.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Director/DirectorManager.h"
#include "Runtime/Director/Playable.h"
#include "Runtime/Director/PlayableTraversal.h"
#include "Runtime/Logging/LogAssert.h"

#include <new>

PlayableGraphBinding* PlayableGraphBinding::New()
{
    void* memory = ORVEX_MALLOC_ALIGNED(kMemDirector, sizeof(PlayableGraphBinding), 16);
    return new (memory) PlayableGraphBinding();
}

void PlayableGraphBinding::Free(PlayableGraphBinding* binding)
{
    binding->~PlayableGraphBinding();
    ORVEX_FREE(kMemDirector, binding);
}

void PlayableGraphBinding::SetTimeMode(DirectorTimeMode mode)
{
    if (mode == kDirectorTimeManual && DirectorManager::Exists())
        GetDirectorManager().RemoveBinding(this);
    m_TimeMode = mode;
}

void PlayableGraphBinding::SetStage(int32_t stage)
{
    if (!m_FrameData.registered && stage != m_FrameData.stage)
        m_FrameData.stage = stage;
}

void PlayableGraphBinding::Bind(Playable* root, DirectorPlayer* player, int32_t port)
{
    if (root == nullptr)
    {
        ReportLogMessage("The playable you are trying to bind is null.", 0, "", 0, kLogModeError);
        return;
    }
    if (player == nullptr)
    {
        ReportLogMessage("The player you are trying to bind is null.", 0, "", 0, kLogModeError);
        return;
    }
    root->MarkPlayerBound();
    m_Players.push_back(player);
    // A negative port picks the last output: with 2 outputs, -1 gives port 1.
    m_Ports.push_back(port < 0 ? root->GetOutputCount() - 1 : port);
    m_Roots.push_back(root);
    m_FrameData.frameID = 0;
    const PlayableVisitor walk = PreparePlayableTree(root, &m_FrameData);
    m_FrameData.jobSafe = walk.jobSafe;
    m_Hashes.push_back(walk.hash);
}

void PlayableGraphBinding::Register()
{
    if (m_FrameData.registered)
        return;
    // A manual graph is marked registered without being handed to the director.
    if (m_TimeMode != kDirectorTimeManual)
        GetDirectorManager().RequestRegister(this);
    m_FrameData.registered = true;
}

void PlayableGraphBinding::Unregister()
{
    if (!m_FrameData.registered)
        return;
    GetDirectorManager().QueueRemove(this);
    m_FrameData.registered = false;
}

void PlayableGraphBinding::Release()
{
    // Set first, so the mark is in place before either branch queues the removal.
    m_FrameData.pendingDelete = true;
    if (m_FrameData.registered)
        Unregister();
    else
        GetDirectorManager().QueueRemove(this);
}

void PlayableGraphBinding::Advance(float delta, float timeScale)
{
    m_FrameData.flags = 0;
    m_FrameData.timeScale = timeScale;
    // Must come before time moves: at time 1.0, a delta of 0.5 leaves previousTime at 1.0 and time
    // at 1.5.
    m_FrameData.previousTime = m_FrameData.time;
    m_FrameData.frameID += 1;
    m_FrameData.time += double(delta);
}

void PlayableGraphBinding::ForgetRoot(const Playable* root)
{
    for (size_t i = 0; i < m_Roots.size();)
    {
        if (m_Roots[i] != root)
        {
            ++i;
            continue;
        }
        // The four lists share their indices, so an entry leaves all of them together. i stays
        // put, as the next entry has moved into its place.
        m_Roots.erase(m_Roots.begin() + ptrdiff_t(i));
        m_Players.erase(m_Players.begin() + ptrdiff_t(i));
        m_Ports.erase(m_Ports.begin() + ptrdiff_t(i));
        m_Hashes.erase(m_Hashes.begin() + ptrdiff_t(i));
    }
}
