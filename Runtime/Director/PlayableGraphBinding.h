#pragma once

#include "Runtime/Director/FrameData.h"

#include <cstdint>
#include <vector>

class DirectorPlayer;
class Playable;

enum DirectorTimeMode : int32_t
{
    kDirectorTimeUnset = 0,
    kDirectorTimeScaled = 1,
    kDirectorTimeUnscaled = 2,
    kDirectorTimeManual = 3,
};

// Ties players to the roots they play, with the graph's clock.
class PlayableGraphBinding
{
public:
    // Bindings live under the director's label.
    static PlayableGraphBinding* New();
    static void Free(PlayableGraphBinding* binding);

    void SetTimeMode(DirectorTimeMode mode);
    DirectorTimeMode GetTimeMode() const { return m_TimeMode; }
    void SetStage(int32_t stage);
    int32_t GetStage() const { return m_FrameData.stage; }

    void Bind(Playable* root, DirectorPlayer* player, int32_t port);
    void Register();
    void Unregister();
    // The director frees the binding once it processes the removal.
    void Release();
    void Advance(float delta, float timeScale);

    void SetTime(double time) { m_FrameData.time = time; }
    double GetTime() const { return m_FrameData.time; }
    FrameData& GetFrameData() { return m_FrameData; }

    const std::vector<DirectorPlayer*>& GetPlayers() const { return m_Players; }
    const std::vector<Playable*>& GetRoots() const { return m_Roots; }
    const std::vector<int32_t>& GetPorts() const { return m_Ports; }
    const std::vector<uint64_t>& GetHashes() const { return m_Hashes; }
    // A leaving playable is no longer played by this binding.
    void ForgetRoot(const Playable* root);

private:
    DirectorTimeMode m_TimeMode = kDirectorTimeUnset;
    std::vector<DirectorPlayer*> m_Players;
    std::vector<Playable*> m_Roots;
    std::vector<uint64_t> m_Hashes;
    std::vector<int32_t> m_Ports;
    FrameData m_FrameData;
};
