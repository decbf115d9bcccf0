/*
 * Lets a state machine run without real animation playback, leaving its effects in plain data. The
 * graph keeps one Mixer per motion set, and calls that change structure (build, swap, freeze,
 * hold) both alter its ports and add a line to m_Log, while weight changes show up in the stored
 * records alone. Input reads and writes go through InputAt, which finds nothing in a missing or
 * frozen sub-graph. The message sender appends each send to m_Sent and then runs an optional hook,
 * so a test can act in the middle of a send.
 */
#pragma once

#include "Runtime/Animator/Halvane/StateMachineGraph.h"
#include "Runtime/Animator/Halvane/StateMachineMessages.h"

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Stand-ins for what a state machine drives and whom it tells: a graph that
// keeps each motion set's two ports as plain records and logs what is done
// to them, and a behaviour sender that records what it was asked to send.
namespace animator_constants
{
class RecordingStateGraph final : public halvane::animation::StateMachineGraph
{
public:
    using StateSide = halvane::animation::StateSide;
    using StateClipControls = halvane::animation::StateClipControls;

    struct Input
    {
        float weight = 0.0f;
        bool isClip = true; // else a held pose
        StateClipControls clip;
    };
    struct SubGraph
    {
        std::vector<Input> inputs;
        bool frozen = false; // a pose holding the last frame, in place of a sub-graph
        std::vector<uint32_t> clipIndices;
    };
    struct Mixer
    {
        // Indexed by StateSide: 0 is the current side and 1 the next. An empty optional means that
        // the port has no sub-graph.
        std::optional<SubGraph> ports[2];
        // Kept apart from the sub-graphs, so building, swapping or freezing leaves these weights
        // as they were until SetPortWeight is called.
        float portWeights[2] = {0.0f, 0.0f};
    };

    // Clip index i plays a clip of clipLengths[i] seconds; higher indices
    // name no clip.
    RecordingStateGraph(uint32_t motionSets, std::vector<float> clipLengths)
        : m_Mixers(motionSets), m_ClipLengths(std::move(clipLengths))
    {
    }

    bool HasPort(uint32_t motionSet, StateSide) const override { return motionSet < m_Mixers.size(); }
    bool HasSubGraph(uint32_t motionSet, StateSide side) const override
    {
        return motionSet < m_Mixers.size() && m_Mixers[motionSet].ports[side].has_value();
    }
    void BuildSubGraph(uint32_t motionSet, StateSide side, std::span<const uint32_t> clipIndices) override
    {
        Log("build", motionSet, side);
        SubGraph graph;
        graph.clipIndices.assign(clipIndices.begin(), clipIndices.end());
        for (uint32_t index : clipIndices)
        {
            Input input;
            // With lengths {1.0, 2.5}, index 1 gives a clip of 2.5 seconds and index 2 gives an
            // input without a clip, length 0. That input is still added, so input positions match
            // clipIndices.
            input.clip.m_HasClip = index < m_ClipLengths.size();
            input.clip.m_ClipLength = input.clip.m_HasClip ? m_ClipLengths[index] : 0.0f;
            graph.inputs.push_back(input);
        }
        // Replaces any sub-graph already on that side, so pointers got earlier from Port or
        // GetClip for it must not be used again.
        m_Mixers.at(motionSet).ports[side] = std::move(graph);
    }
    void SwapSubGraphs(uint32_t motionSet) override
    {
        Log("swap", motionSet, halvane::animation::kCurrentSide);
        Mixer& mixer = m_Mixers.at(motionSet);
        mixer.ports[0].reset();
        if (mixer.ports[1].has_value())
            mixer.ports[0] = std::move(mixer.ports[1]);
        // Moving from an optional leaves it engaged, so without this reset the next side would
        // still report a sub-graph. If it was empty beforehand, both sides end up empty.
        mixer.ports[1].reset();
    }
    void FreezeCurrent(uint32_t motionSet) override
    {
        Log("freeze", motionSet, halvane::animation::kCurrentSide);
        SubGraph pose;
        pose.frozen = true;
        m_Mixers.at(motionSet).ports[0] = std::move(pose);
    }
    void HoldPreviousPose(uint32_t motionSet, StateSide side) override
    {
        Log("hold", motionSet, side);
        Input pose;
        pose.isClip = false;
        pose.weight = 1.0f;
        // The side must already have a sub-graph, as the optional is dereferenced unchecked. The
        // pose goes last: after two clips it is input 2. Growing the vector can invalidate earlier
        // GetClip pointers.
        m_Mixers.at(motionSet).ports[side]->inputs.push_back(pose);
    }
    void SetPortWeight(uint32_t motionSet, StateSide side, float weight) override
    {
        // An unknown motion set is ignored here, while the structural calls throw through at().
        if (motionSet < m_Mixers.size())
            m_Mixers[motionSet].portWeights[side] = weight;
    }
    uint32_t GetInputCount(uint32_t motionSet, StateSide side) const override
    {
        const SubGraph* graph = Port(motionSet, side);
        // A frozen side counts 0 inputs although HasSubGraph still says true for it.
        return graph != nullptr && !graph->frozen ? static_cast<uint32_t>(graph->inputs.size()) : 0;
    }
    float GetInputWeight(uint32_t motionSet, StateSide side, uint32_t input) const override
    {
        return InputAt(motionSet, side, input) != nullptr ? InputAt(motionSet, side, input)->weight : 0.0f;
    }
    void SetInputWeight(uint32_t motionSet, StateSide side, uint32_t input, float weight) override
    {
        if (Input* slot = InputAt(motionSet, side, input))
            slot->weight = weight;
    }
    StateClipControls* GetClip(uint32_t motionSet, StateSide side, uint32_t input) override
    {
        Input* slot = InputAt(motionSet, side, input);
        // A held pose yields null, so a position within GetInputCount may have no clip controls.
        return slot != nullptr && slot->isClip ? &slot->clip : nullptr;
    }

    const SubGraph* Port(uint32_t motionSet, StateSide side) const
    {
        return HasSubGraph(motionSet, side) ? &*m_Mixers[motionSet].ports[side] : nullptr;
    }
    const Mixer& MixerAt(uint32_t motionSet) const { return m_Mixers.at(motionSet); }
    // The first clip of a side's sub-graph on motion set 0.
    const StateClipControls& FirstClip(StateSide side) const { return Port(0, side)->inputs.at(0).clip; }

    std::vector<std::string> m_Log;

private:
    Input* InputAt(uint32_t motionSet, StateSide side, uint32_t input) const
    {
        // The cast lets one lookup serve both the const weight getter and the callers that write.
        auto* graph = const_cast<SubGraph*>(Port(motionSet, side));
        return graph != nullptr && !graph->frozen && input < graph->inputs.size() ? &graph->inputs[input]
                                                                                  : nullptr;
    }
    void Log(const char* what, uint32_t motionSet, StateSide side)
    {
        m_Log.push_back(std::string(what) + " " + std::to_string(motionSet) +
                        (side == halvane::animation::kCurrentSide ? " current" : " next"));
    }

    std::vector<Mixer> m_Mixers;
    std::vector<float> m_ClipLengths;
};

class RecordingMessages final : public halvane::animation::StateMachineMessages
{
public:
    bool IsValid() const override { return m_Valid; }
    bool HasBehaviours() const override { return m_HasBehaviours; }
    void SendStateMachineMessage(uint32_t fullPathID, int32_t layer, int32_t message) override
    {
        // Recorded before the hook runs, so the hook finds its own message last in m_Sent. A hook
        // that causes another send is entered again and must end that recursion itself.
        m_Sent.emplace_back(fullPathID, layer, message);
        if (m_OnSend)
            m_OnSend();
    }

    // These two flags are just answers for the caller; a send is recorded whatever they hold.
    bool m_Valid = true;
    bool m_HasBehaviours = true;
    std::vector<std::tuple<uint32_t, int32_t, int32_t>> m_Sent;
    // Runs inside each send, as a behaviour's handler does.
    std::function<void()> m_OnSend;
};
} // namespace animator_constants
