#pragma once

#include "Runtime/Director/DirectorFrameTime.h"
#include "Runtime/Director/DirectorManager.h"
#include "Runtime/Director/DirectorPlayer.h"
#include "Runtime/Director/FrameData.h"
#include "Runtime/Director/Playable.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// A playable that records the frame ids it was prepared with and how often
// it was processed.
class RecordingPlayable : public Playable
{
public:
    void PrepareFrame(const FrameData& frameData) override
    {
        prepared.push_back(frameData.frameID);
        if (onPrepare)
            onPrepare();
    }
    void ProcessFrame(int32_t, const FrameData&, DirectorPlayer*, void*) override { ++processed; }
    bool IsJobSafe() const override { return jobSafe; }

    std::vector<int32_t> prepared;
    int processed = 0;
    bool jobSafe = true;
    std::function<void()> onPrepare;
};

// Plays a graph at a chosen stage, as a component of the engine would.
class TestDirectorPlayer : public DirectorPlayer
{
public:
    explicit TestDirectorPlayer(int32_t stage = 2) : m_Stage(stage) {}
    ~TestDirectorPlayer() override { CleanupBeforeDelete(); }

    void ApplyStage() override { GetBinding()->SetStage(m_Stage); }
    void GetStageCallbacks(DirectorStageCallbackList& list) override
    {
        list.emplace_back(&DirectorPlayer::ProcessGraphs, m_Stage);
    }
    void OnGraphTopologyChanged(FrameData&, Playable*, int32_t) override { ++topologyChanges; }

    int topologyChanges = 0;

private:
    int32_t m_Stage;
};

inline DirectorFrameTime SteppedDirectorClock()
{
    DirectorFrameTime time;
    time.deltaTime = 0.1f;
    time.realDeltaTime = 0.2f;
    time.fixedDeltaTime = 0.02f;
    time.timeScale = 1.0f;
    return time;
}

class DirectorFixture : public ::testing::Test
{
protected:
    DirectorFixture()
    {
        DirectorManager::Create();
        SetDirectorFrameTimeSource(&SteppedDirectorClock);
    }
    ~DirectorFixture() override
    {
        SetDirectorFrameTimeSource(nullptr);
        DirectorManager::Destroy();
    }

    DirectorManager& Director() { return GetDirectorManager(); }

    // The frame's director work for a frame without a fixed step.
    void RunFrame()
    {
        Director().AdvanceFrameClocks();
        for (int32_t stage : {2, 3, 4, 5, 6})
            Director().RunStage(stage);
    }
};
