#pragma once

#include "Runtime/Director/PlayableGraphBinding.h"

#include <cstdint>
#include <utility>
#include <vector>

class Playable;
struct DirectorEntry;

using DirectorStageCallbackFunction = void (*)(std::vector<DirectorEntry>* entries);
using DirectorStageCallbackList = std::vector<std::pair<DirectorStageCallbackFunction, int32_t>>;

// Whatever plays a playable graph: it picks the graph's clock, the stage its
// graph is prepared at and the stage callbacks it wants.
class DirectorPlayer
{
public:
    DirectorPlayer() = default;
    virtual ~DirectorPlayer();
    DirectorPlayer(const DirectorPlayer&) = delete;
    DirectorPlayer& operator=(const DirectorPlayer&) = delete;

    // A plain player processes its graph right after the update scripts.
    virtual void GetStageCallbacks(DirectorStageCallbackList& list);
    virtual void OnGraphTopologyChanged(FrameData&, Playable*, int32_t) {}
    virtual DirectorTimeMode GetTimeMode() const { return kDirectorTimeScaled; }
    virtual void SetTime(double time);
    virtual double GetTime() const;
    virtual void Play(Playable* root);
    virtual void Stop();
    virtual void ReleasePlayables() {}
    virtual void ApplyStage();

    PlayableGraphBinding* GetBinding() const { return m_Binding; }

    // Walks every entry's tree with ProcessFrame.
    static void ProcessGraphs(std::vector<DirectorEntry>* entries);

protected:
    // Run before the player goes away: its graphs leave the clocks at once.
    // Once is enough: later calls do nothing.
    void CleanupBeforeDelete();

private:
    PlayableGraphBinding* m_Binding = nullptr;
    bool m_CleanedUp = false;
};
