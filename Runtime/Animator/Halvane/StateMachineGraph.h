#pragma once

#include <cstdint>
#include <span>

// The playables a state machine drives, seen from the machine. Each motion
// set has a mixer whose port 0 holds the current state's sub-graph and port 1
// the next state's during a transition; a sub-graph has one input per leaf of
// the state's blend tree that names a clip, in leaf order. The machine decides
// what to build, weigh and play; the graph owns the playables.
namespace halvane::animation
{
struct StateMachineMemory;

enum StateSide : uint32_t
{
    kCurrentSide = 0,
    kNextSide = 1,
};

// What the machine writes into each clip of a sub-graph.
struct StateClipControls
{
    bool m_HasClip = false; // the input plays a clip (a clip-less leaf does not)
    float m_ClipLength = 0.0f;
    float m_Time = 0.0f; // seconds
    float m_PreviousTime = 0.0f;
    float m_DirectionFactor = 1.0f;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
    bool m_WriteDefaults = true;
    int32_t m_Flags = 128; // the state messages the clip's behaviours get
    const StateMachineMemory* m_StateMachineMemory = nullptr;
    // What state queries report of the state the clip plays in.
    uint32_t m_NameHash = 0;
    uint32_t m_PathHash = 0;
    uint32_t m_FullPathHash = 0;
    uint32_t m_TagHash = 0;
    float m_NormalizedTime = 0.0f;
    float m_Length = 0.0f;
    float m_Speed = 0.0f;
    float m_SpeedMultiplier = 1.0f;
    bool m_Loop = false;
};

class StateMachineGraph
{
public:
    virtual ~StateMachineGraph() = default;

    virtual bool HasPort(uint32_t motionSet, StateSide side) const = 0;
    virtual bool HasSubGraph(uint32_t motionSet, StateSide side) const = 0;
    // A fresh sub-graph of one input per entry of `clipIndices` (an index the
    // clip table does not fill gives an input without a clip) on the side's
    // port; a sub-graph already there is released first.
    virtual void BuildSubGraph(uint32_t motionSet, StateSide side, std::span<const uint32_t> clipIndices) = 0;
    // When the mixer has both ports: releases port 0's sub-graph and moves
    // port 1's there.
    virtual void SwapSubGraphs(uint32_t motionSet) = 0;
    // Releases port 0's sub-graph for a pose that holds what the layer gave
    // last frame.
    virtual void FreezeCurrent(uint32_t motionSet) = 0;
    // Gives the side's empty sub-graph an input holding the last frame's pose.
    virtual void HoldPreviousPose(uint32_t motionSet, StateSide side) = 0;
    virtual void SetPortWeight(uint32_t motionSet, StateSide side, float weight) = 0;

    // The side's sub-graph's inputs; 0 without a sub-graph.
    virtual uint32_t GetInputCount(uint32_t motionSet, StateSide side) const = 0;
    virtual float GetInputWeight(uint32_t motionSet, StateSide side, uint32_t input) const = 0;
    virtual void SetInputWeight(uint32_t motionSet, StateSide side, uint32_t input, float weight) = 0;
    // The input's clip controls; null when it is no clip playable.
    virtual StateClipControls* GetClip(uint32_t motionSet, StateSide side, uint32_t input) = 0;
};
} // namespace halvane::animation
