/*
 * Advances one layer's state machine by a frame and sets the weights, times and messages of the
 * clips that play it. EvaluateStateMachine handles the trivial cases and hands the rest to a
 * short-lived Evaluation, whose Run fixes the order: advance the current state, look for a
 * crossfade request or a firing transition, then advance the destination and blend the two sides.
 * What must survive between frames is kept in the memory record, while the graph holds one
 * sub-graph per motion set and side. A transition that completes only marks the sides for
 * swapping, and the next Run performs the swap before it evaluates anything.
 */
#include "Runtime/Animator/Halvane/StateMachineEvaluation.h"

#include "Runtime/Animator/Halvane/StateMachineConditions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace halvane::animation
{
namespace
{
// Duration of a state whose speed is zero. Dividing a finite step or offset by it gives zero, so
// such a state holds its time without a special case.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A transition's duration and offset are plain stored numbers. A duration
// that is no positive number would never bring the progress to its end (an
// infinite one is asked for, and kept); an offset that is no finite number
// would put the destination at such a time for good.
float UsableDuration(float duration)
{
    // The comparison is false for NaN as well, so NaN becomes zero just as a negative number does.
    // AdvanceTransition completes a zero duration in a single step.
    return duration > 0.0f ? duration : 0.0f;
}

float UsableOffset(float offset)
{
    return std::isfinite(offset) ? offset : 0.0f;
}

// Tells whose transitions a list holds. The list numbers in TestTransitionLists are positions in
// the order of testing instead, and KindOfList maps a position to one of these kinds.
enum ListKind
{
    kAnyStateList = 0,
    kCurrentStateList = 1,
    kNextStateList = 2,
};

struct TransitionStart
{
    bool m_Started = false;
    // How far the source state has run past the point where the transition fired, as a fraction of
    // that state's duration. It is carried over so that the destination and the progress do not
    // lose that time.
    float m_Remainder = 0.0f;
};

// The memory and output fields of one side.
struct Side
{
    StateSide m_Side;
    // A copy, while the fields below are references: writing a time or duration through a Side
    // changes the memory record at once, but the state index cannot be changed this way.
    int32_t m_State;
    float& m_Time;
    float& m_Duration;
    float& m_SpeedModifier;
    int32_t& m_Message;
};

// Bundles the arguments of one EvaluateStateMachine call. It holds references only and keeps
// nothing of its own between frames, so it must not outlive the call.
class Evaluation
{
public:
    Evaluation(const StateMachineConstant& constant, const StateMachineInput& input,
               StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace)
        : m_Constant(constant), m_Input(input), m_Output(output), m_Memory(memory), m_Workspace(workspace),
          m_Graph(*output.m_Graph), m_Values(*input.m_Values)
    {
    }

    void Run();

private:
    Side Current()
    {
        return {kCurrentSide,
                m_Memory.m_CurrentStateIndex,
                m_Memory.m_CurrentStatePreviousTime,
                m_Memory.m_CurrentStateDuration,
                m_Memory.m_CurrentStateSpeedModifier,
                m_Output.m_CurrentStateMessage};
    }
    Side Next()
    {
        return {kNextSide,
                m_Memory.m_NextStateIndex,
                m_Memory.m_NextStatePreviousTime,
                m_Memory.m_NextStateDuration,
                m_Memory.m_NextStateSpeedModifier,
                m_Output.m_NextStateMessage};
    }

    uint32_t MotionSets() const { return m_Constant.m_MotionSetCount; }
    const StateConstant* State(int32_t index) const
    {
        // Negative indices stand for no state and give null, which callers have to handle.
        return index >= 0 ? RecordAt(m_Constant.m_StateConstantArray, static_cast<uint32_t>(index)) : nullptr;
    }
    bool Invalid() const { return IsSenderInvalid(m_Input); }
    void SetAutoWeight(uint32_t motionSet, float weight)
    {
        if (float* entry = ElementAt(m_Memory.m_MotionSetAutoWeightArray, static_cast<int32_t>(motionSet)))
            *entry = weight;
    }
    int32_t MessageOnEntry() const
    {
        return m_Input.m_FirstEval == kFirstEvaluation ? kEnteringMessage : kUpdatingMessage;
    }

    float FloatParameter(uint32_t id, float fallback) const;
    bool BoolParameter(uint32_t id, bool fallback) const;

    void BuildStateGraphs(const Side& side);
    void SwapStateGraphs();
    uint32_t CountActiveStateInputs(uint32_t motionSet, StateSide side) const;
    void SetStateMessage(int32_t message, StateSide side);
    float EvaluateStateMotion(const StateConstant& state, const Side& side);
    void EvaluateState(const Side& side, bool fromRequest);
    bool StartRequestedCrossfade(bool wasInTransition);
    const TransitionConstant* GetActiveTransition() const;
    const TransitionArray* ListOf(int32_t stateIndex) const;
    TransitionStart TestTransitions(const TransitionArray& list, uint32_t count, float current,
                                    float previous, int32_t source);
    TransitionStart TestTransitionLists(const TransitionConstant* running, bool wasInTransition, float t0);
    int32_t ResolveDestination(uint32_t destination);
    void ResetTriggers(const ConditionArray& conditions);
    void AdvanceTransition(bool started, float remainder);
    void EndTransition();

    const StateMachineConstant& m_Constant;
    const StateMachineInput& m_Input;
    StateMachineOutput& m_Output;
    StateMachineMemory& m_Memory;
    StateMachineWorkspace& m_Workspace;
    StateMachineGraph& m_Graph;
    const ValueArray& m_Values;
};

float Evaluation::FloatParameter(uint32_t id, float fallback) const
{
    // An id of zero means that no parameter drives this setting. The stored constant is also used
    // when the id is not found or its value slot does not exist.
    if (id == 0)
        return fallback;
    const int32_t slot = FindValueIndex(m_Workspace.m_Parameters, id);
    if (slot < 0)
        return fallback;
    const float* value =
        ElementAt(m_Values.m_FloatValues,
                  static_cast<int32_t>(m_Workspace.m_Parameters->m_ValueArray.data()[slot].m_Index));
    return value != nullptr ? *value : fallback;
}

bool Evaluation::BoolParameter(uint32_t id, bool fallback) const
{
    if (id == 0)
        return fallback;
    const int32_t slot = FindValueIndex(m_Workspace.m_Parameters, id);
    if (slot < 0)
        return fallback;
    const bool* value =
        ElementAt(m_Values.m_BoolValues,
                  static_cast<int32_t>(m_Workspace.m_Parameters->m_ValueArray.data()[slot].m_Index));
    return value != nullptr ? *value : fallback;
}

// Rebuilds one side for every motion set from the clips named by its blend trees. A missing state
// or tree still builds a sub-graph, with an empty clip list, so that nothing of the previous state
// remains on that side.
void Evaluation::BuildStateGraphs(const Side& side)
{
    const StateConstant* state = State(side.m_State);
    std::vector<uint32_t> clips;
    for (uint32_t motionSet = 0; motionSet < MotionSets(); ++motionSet)
    {
        clips.clear();
        if (const BlendTreeConstant* tree =
                state != nullptr ? GetBlendTreeConstant(*state, motionSet) : nullptr)
            for (uint32_t n = 0; n < tree->m_Nodes.size(); ++n)
                if (const BlendTreeNodeConstant* node = tree->m_Nodes.data()[n].m_Node.Get())
                    if (node->m_ClipIndex != kNoBlendClip)
                        clips.push_back(node->m_ClipIndex);
        m_Graph.BuildSubGraph(motionSet, side.m_Side, clips);
    }
}

void Evaluation::SwapStateGraphs()
{
    for (uint32_t motionSet = 0; motionSet < MotionSets(); ++motionSet)
        m_Graph.SwapSubGraphs(motionSet);
    // Cleared here so that a finished transition swaps the sides exactly once; a second swap would
    // bring the state that was left back to the current side.
    m_Memory.m_SwapPending = false;
}

// Counts the inputs with a weight other than zero. Run uses the result to tell whether a side has
// anything to blend in a given motion set.
uint32_t Evaluation::CountActiveStateInputs(uint32_t motionSet, StateSide side) const
{
    // A frozen source pose always plays.
    if (side == kCurrentSide && m_Memory.m_InInterruptedTransition)
        return 1;
    uint32_t active = 0;
    for (uint32_t input = 0; input < m_Graph.GetInputCount(motionSet, side); ++input)
        if (m_Graph.GetInputWeight(motionSet, side, input) != 0.0f)
            ++active;
    return active;
}

// Gives the message to the clips that carry weight and marks the others as having none. It
// therefore has to run after the weights of that side are set, and it stops at the first motion
// set without a port for the side.
void Evaluation::SetStateMessage(int32_t message, StateSide side)
{
    for (uint32_t motionSet = 0; motionSet < MotionSets() && m_Graph.HasPort(motionSet, side); ++motionSet)
        for (uint32_t input = 0; input < m_Graph.GetInputCount(motionSet, side); ++input)
            if (StateClipControls* clip = m_Graph.GetClip(motionSet, side, input))
                clip->m_Flags =
                    m_Graph.GetInputWeight(motionSet, side, input) > 0.0f ? message : kNoStateMessage;
}

// Evaluates the blend trees of a state, writes the resulting weights and settings to the clips of
// one side and returns the state's length, blended over the motion sets. The result is zero when
// no motion set contributes, which EvaluateState has to catch before dividing.
float Evaluation::EvaluateStateMotion(const StateConstant& state, const Side& side)
{
    const bool mirror = BoolParameter(state.m_MirrorParamID, state.m_Mirror);
    const float cycleOffset =
        std::clamp(FloatParameter(state.m_CycleOffsetParamID, state.m_CycleOffset), 0.0f, 1.0f);
    // A mirrored state is shifted by half a cycle. With a state offset of 0.25 and no offset on
    // the leaf, the clip gets 0.75.
    const float mirrorShift = mirror ? 0.5f : 0.0f;
    const BlendTreeRecordSet* records = m_Workspace.m_BlendTrees;
    const uint32_t motionSets = std::min(MotionSets(), records != nullptr ? records->m_Count : 0u);

    // Higher motion sets override lower ones: each weighs what those above
    // it leave.
    float length = 0.0f;
    float leftOver = 1.0f;
    for (uint32_t motionSet = motionSets; motionSet-- > 0;)
    {
        const BlendTreeConstant* tree = GetBlendTreeConstant(state, motionSet);
        if (tree == nullptr)
            continue;
        // Only the leaves reported below receive a weight, so an input that was active last frame
        // would keep its old one without this reset.
        for (uint32_t input = 0; input < m_Graph.GetInputCount(motionSet, side.m_Side); ++input)
            m_Graph.SetInputWeight(motionSet, side.m_Side, input, 0.0f);
        BlendTreeInput& treeInput = *records->m_Inputs[motionSet];
        BlendTreeOutput& treeOutput = *records->m_Outputs[motionSet];
        treeInput.m_Parameters = m_Workspace.m_Parameters;
        treeInput.m_Values = &m_Values;
        EvaluateBlendTree(*tree, treeInput, treeOutput, *records->m_Workspaces[motionSet], m_Input.m_Clips);
        for (uint32_t l = 0; l < treeOutput.m_LeafCount && treeOutput.m_Leaves[l].m_ClipIndex != kNoBlendClip;
             ++l)
        {
            const BlendTreeLeaf& leaf = treeOutput.m_Leaves[l];
            m_Graph.SetInputWeight(motionSet, side.m_Side, leaf.m_LeafNumber, leaf.m_Weight);
            StateClipControls* clip = m_Graph.GetClip(motionSet, side.m_Side, leaf.m_LeafNumber);
            if (clip == nullptr)
                continue;
            // The sign of the state's speed reaches the clip here, whereas EvaluateState uses the
            // absolute value to advance the normalized time.
            clip->m_DirectionFactor = state.m_Speed * leaf.m_Speed;
            // Two mirrorings cancel out: a mirrored leaf in a mirrored state plays unmirrored.
            clip->m_Mirror = leaf.m_Mirror != mirror;
            clip->m_CycleOffset = cycleOffset + leaf.m_CycleOffset + mirrorShift;
            clip->m_NameHash = state.m_NameID;
            clip->m_PathHash = state.m_PathID;
            clip->m_FullPathHash = state.m_FullPathID;
            clip->m_TagHash = state.m_TagID;
            clip->m_Loop = state.m_Loop;
        }
        const float weight =
            m_Input.m_MotionSetWeights != nullptr ? m_Input.m_MotionSetWeights[motionSet] : 0.0f;
        // With a duration of 2 and a weight of 0.25 in motion set 1, and a duration of 4 and a
        // weight of 1 in set 0, this adds 0.5 and then 0.75 * 4 = 3, giving a length of 3.5.
        length += leftOver * treeOutput.m_Duration * weight;
        leftOver *= 1.0f - weight;
    }
    return length;
}

// Advances one side by the frame and passes its time to the clips. Times are normalized, so 1 is
// one full pass through the state. The time comes from the entry of a transition, from a crossfade
// request or from the ordinary step, and only the last adds this frame's delta.
void Evaluation::EvaluateState(const Side& side, bool fromRequest)
{
    const StateConstant* state = State(side.m_State);
    if (state == nullptr)
        return;
    float length = EvaluateStateMotion(*state, side);
    // A state without motion counts as one second long, which keeps the divisions below defined
    // and lets its time still advance.
    if (length == 0.0f)
        length = 1.0f;
    const float multiplier = FloatParameter(state->m_SpeedParamID, 1.0f);
    side.m_SpeedModifier = multiplier;
    // A speed or a step that is no finite number (a script's division by
    // zero) holds the state for that frame: added to its time it would
    // stay there for good.
    float speed = multiplier * std::fabs(state->m_Speed) * m_Input.m_Speed;
    if (!std::isfinite(speed))
        speed = 0.0f;
    // A length of 4 at speed 2 lasts 2 seconds. A step of 0.5 seconds then gives a delta of 2 *
    // 0.5 / 4 = 0.25, the same as 0.5 / 2.
    const float duration = speed == 0.0f ? kInfinity : length / std::fabs(speed);
    side.m_Duration = duration;
    float delta = speed * m_Input.m_DeltaTime / length;
    if (!std::isfinite(delta))
        delta = 0.0f;

    GotoStateRequest* request = m_Input.m_GotoStateRequest;
    float time;
    // A state id of zero marks the request that TestTransitions filled in, as opposed to a
    // caller's crossfade.
    if (request != nullptr && m_Memory.m_ActiveGotoState && request->m_StateID == 0)
    {
        // Entering the destination of a transition that just started.
        time = request->m_NormalizedTime + request->m_FixedTimeOffset / duration;
        m_Memory.m_ActiveGotoState = false;
        request->m_FixedTimeOffset = 0.0f;
    }
    else if (fromRequest)
    {
        const float offset = request != nullptr ? request->m_FixedTimeOffset : 0.0f;
        // StartRequestedCrossfade has already stored the start time in memory, so only the offset
        // in seconds is still to be added. Clearing it afterwards keeps it from being applied
        // twice.
        time = m_Memory.m_NextStatePreviousTime + offset / duration;
        if (request != nullptr)
            request->m_FixedTimeOffset = 0.0f;
    }
    else
    {
        time = side.m_Time + delta;
    }
    const int32_t entering = MessageOnEntry();
    for (uint32_t motionSet = 0;
         motionSet < std::min(MotionSets(), state->m_BlendTreeConstantIndexArray.size()); ++motionSet)
    {
        const uint32_t inputs = m_Graph.GetInputCount(motionSet, side.m_Side);
        for (uint32_t input = 0; input < inputs; ++input)
        {
            StateClipControls* clip = m_Graph.GetClip(motionSet, side.m_Side, input);
            if (clip == nullptr || !clip->m_HasClip)
                continue;
            // Run has reset the clip messages at the start of the frame. A clip that has weight
            // now and no message yet gets one here, while a message that was already set is kept.
            if ((clip->m_Flags & kNoStateMessage) != 0 &&
                m_Graph.GetInputWeight(motionSet, side.m_Side, input) > 0.0f)
                clip->m_Flags = entering;
            clip->m_Time = clip->m_ClipLength * time;
            // Derived from the step and not from the stored time, so a state that has just been
            // entered also gets a previous time one step behind, and not a jump from wherever that
            // side stood before.
            clip->m_PreviousTime = clip->m_ClipLength * (time - delta);
            clip->m_StateMachineMemory = &m_Memory;
            clip->m_WriteDefaults = state->m_WriteDefaultValues;
            clip->m_NormalizedTime = time;
            clip->m_Length = duration;
            clip->m_Speed = state->m_Speed;
            clip->m_SpeedMultiplier = multiplier;
        }
        // Without clips nothing would write a pose. A state that does not write default values
        // asks the graph to hold the previous one instead.
        if (inputs == 0 && !state->m_WriteDefaultValues && m_Graph.HasSubGraph(motionSet, side.m_Side))
            m_Graph.HoldPreviousPose(motionSet, side.m_Side);
    }
    // A message set when the transition started takes precedence over the ordinary one for this
    // frame.
    if (side.m_Message == kNoStateMessage)
        side.m_Message = entering;
    side.m_Time = time;
}

// Turns a caller's request into a running transition that belongs to no list. An unknown state
// changes nothing and returns false, so Run goes on to test the ordinary transitions.
bool Evaluation::StartRequestedCrossfade(bool wasInTransition)
{
    const GotoStateRequest* request = m_Input.m_GotoStateRequest;
    // A request naming no state is the entry of a transition, not a crossfade.
    if (!m_Memory.m_ActiveGotoState || request == nullptr || request->m_StateID == 0)
        return false;
    const int32_t state = FindStateByID(m_Constant, request->m_StateID);
    if (state < 0)
        return false;
    m_Memory.m_ActiveGotoState = false;
    m_Memory.m_InTransition = true;
    // While this is set Run tests no transition lists, so only another request can interrupt a
    // crossfade. EndTransition clears it.
    m_Memory.m_InDynamicTransition = true;
    m_Memory.m_NextStateIndex = state;
    m_Memory.m_TransitionIndex = -1;
    m_Memory.m_TransitionSourceStateIndex = -1;
    // A request's times are the caller's numbers: held to what a stored
    // transition may carry.
    m_Memory.m_TransitionDuration = UsableDuration(request->m_TransitionDuration);
    m_Memory.m_TransitionOffset = UsableOffset(request->m_NormalizedTime);
    m_Memory.m_TransitionTime = UsableOffset(request->m_TransitionTime);
    m_Memory.m_TransitionStartTime = m_Memory.m_CurrentStatePreviousTime;
    m_Memory.m_FixedTransition = request->m_FixedDuration;
    // An offset of 0.2 with a transition already at 0.1 starts the destination at 0.3.
    m_Memory.m_NextStatePreviousTime = m_Memory.m_TransitionOffset + m_Memory.m_TransitionTime;
    m_Output.m_Interrupted = wasInTransition;
    m_Output.m_NextStateMessage = kEnteringMessage;
    return true;
}

const TransitionArray* Evaluation::ListOf(int32_t stateIndex) const
{
    // The source index -1 names the list shared by all states. The same value is stored for a
    // crossfade, but GetActiveTransition returns on the negative transition index before it gets
    // here.
    if (stateIndex == -1)
        return &m_Constant.m_AnyStateTransitionConstantArray;
    const StateConstant* state = State(stateIndex);
    return state != nullptr ? &state->m_TransitionConstantArray : nullptr;
}

const TransitionConstant* Evaluation::GetActiveTransition() const
{
    if (m_Memory.m_TransitionIndex < 0)
        return nullptr;
    const TransitionArray* list = ListOf(m_Memory.m_TransitionSourceStateIndex);
    return list != nullptr ? RecordAt(*list, static_cast<uint32_t>(m_Memory.m_TransitionIndex)) : nullptr;
}

// Flags the triggers these conditions used as consumed; the values themselves are left alone. Only
// conditions of the plain "if" mode on trigger parameters count, so ordinary bools keep their
// state.
void Evaluation::ResetTriggers(const ConditionArray& conditions)
{
    uint8_t* flags = m_Workspace.m_TriggerConsumedFlags;
    const ValueArrayConstant* parameters = m_Workspace.m_Parameters;
    for (uint32_t i = 0; flags != nullptr && i < conditions.size(); ++i)
    {
        const ConditionConstant* condition = RecordAt(conditions, i);
        if (condition == nullptr || condition->m_ConditionMode != kConditionIf)
            continue;
        const int32_t slot = FindValueIndex(parameters, condition->m_ParameterID);
        if (slot < 0)
            continue;
        const ValueConstant& parameter = parameters->m_ValueArray.data()[slot];
        if (parameter.m_Type == kTriggerValue && parameter.m_Index < m_Values.m_BoolValues.size())
            flags[parameter.m_Index] = 1;
    }
}

// Follows a destination through junctions until it reaches a state and returns that state's index.
// State 0 is the result whenever the chain leads nowhere. On the way it sends enter and exit
// messages, consumes triggers and adds to the transition type, so it must be called only for a
// transition that is really taken.
int32_t Evaluation::ResolveDestination(uint32_t destination)
{
    // A chain through every junction without reaching a state is a cycle:
    // it ends where a chain without a destination does.
    const uint32_t junctions = m_Constant.m_JunctionConstantArray.size();
    for (uint32_t steps = 0;; ++steps)
    {
        if (destination == kNoDestination || Invalid())
            return 0;
        if (destination < kFirstJunctionDestination)
            return static_cast<int32_t>(destination);
        // With three junctions, steps 0 to 2 may each look one up. A fourth lookup means that one
        // was visited twice, and the null record ends the chain.
        const JunctionConstant* junction =
            steps < junctions
                ? RecordAt(m_Constant.m_JunctionConstantArray, destination - kFirstJunctionDestination)
                : nullptr;
        if (junction == nullptr)
            return 0;
        m_Memory.m_TransitionType |= junction->m_IsEntry ? kTransitionPassedEntry : kTransitionPassedExit;
        if (m_Input.m_Messages != nullptr && m_Input.m_Messages->HasBehaviours())
        {
            m_Input.m_Messages->SendStateMachineMessage(junction->m_FullPathID, m_Input.m_LayerIndex,
                                                        junction->m_IsEntry ? kStateMachineEnter
                                                                            : kStateMachineExit);
            // The message may have made the sender invalid. The caller makes the same check right
            // after this method returns and stops there.
            if (Invalid())
                return 0;
        }
        const JunctionTransitionConstant* taken = nullptr;
        // The order of the array is the priority: the first candidate whose conditions all hold is
        // taken, and only its triggers are consumed.
        for (uint32_t i = 0; taken == nullptr && i < junction->m_JunctionTransitionConstantArray.size(); ++i)
        {
            const JunctionTransitionConstant* candidate =
                RecordAt(junction->m_JunctionTransitionConstantArray, i);
            if (candidate != nullptr &&
                AllConditionsHold(candidate->m_ConditionConstantArray, m_Workspace.m_Parameters, m_Values))
                taken = candidate;
        }
        if (taken == nullptr)
            return 0;
        ResetTriggers(taken->m_ConditionConstantArray);
        destination = taken->m_DestinationState;
    }
}

// Starts the first transition that fires among the first count entries of the list. The two times
// bracket the step to be tested, and source is the owner's index, or -1 for the shared list.
TransitionStart Evaluation::TestTransitions(const TransitionArray& list, uint32_t count, float current,
                                            float previous, int32_t source)
{
    for (uint32_t i = 0; i < std::min(count, list.size()); ++i)
    {
        const TransitionConstant* transition = RecordAt(list, i);
        if (transition == nullptr)
            continue;
        const TransitionTest test =
            EvaluateTransition(*transition, current, previous, m_Workspace.m_Parameters, m_Values);
        if (!test.m_Fires)
            continue;
        // Ruled out before any trigger is consumed, so a later transition in the list can still
        // use the same trigger.
        if (!transition->m_CanTransitionToSelf && !m_Memory.m_InTransition &&
            transition->m_DestinationState == static_cast<uint32_t>(m_Memory.m_CurrentStateIndex))
            continue;
        ResetTriggers(transition->m_ConditionConstantArray);
        // Must read the flag before the next line sets it: a transition that starts while another
        // runs is an interruption.
        m_Memory.m_InInterruptedTransition = m_Memory.m_InTransition;
        m_Memory.m_InTransition = true;
        // Has to come before ResolveDestination, which adds its own bits for the junctions it
        // passes.
        m_Memory.m_TransitionType = kTransitionOrdinary;
        m_Memory.m_NextStateIndex = ResolveDestination(transition->m_DestinationState);
        if (Invalid())
            return {};
        m_Memory.m_TransitionIndex = static_cast<int32_t>(i);
        m_Memory.m_TransitionSourceStateIndex = source;
        m_Memory.m_TransitionDuration = UsableDuration(transition->m_TransitionDuration);
        m_Memory.m_TransitionOffset = UsableOffset(transition->m_TransitionOffset);
        m_Memory.m_TransitionTime = 0.0f;
        m_Memory.m_TransitionStartTime = transition->m_HasExitTime ? transition->m_ExitTime : current;
        m_Memory.m_FixedTransition = transition->m_HasFixedDuration;
        if (GotoStateRequest* request = m_Input.m_GotoStateRequest)
        {
            m_Memory.m_ActiveGotoState = true;
            // The request object now carries the entry time to EvaluateState, later in the same
            // Run. The zero id keeps StartRequestedCrossfade from taking it for a crossfade.
            request->m_StateID = 0;
            request->m_NormalizedTime = m_Memory.m_TransitionOffset;
            // Converts the remainder to seconds, since the destination has a duration of its own:
            // 0.1 of a 2 second state is 0.2 seconds. An infinite duration would give infinity, or
            // NaN for a zero remainder.
            request->m_FixedTimeOffset = std::isinf(m_Memory.m_CurrentStateDuration)
                                             ? 0.0f
                                             : test.m_Remainder * m_Memory.m_CurrentStateDuration;
        }
        m_Output.m_NextStateMessage = kEnteringMessage;
        return {true, test.m_Remainder};
    }
    return {};
}

// The number of lists to test while a transition runs, with the shared list counted first. Zero
// means that nothing in the lists can interrupt, the shared list included.
int32_t ListCountFor(uint32_t interruption)
{
    switch (interruption)
    {
    case kInterruptionNone:
        return 0;
    case kInterruptionSource:
    case kInterruptionDestination:
        return 2;
    case kInterruptionSourceThenDestination:
    case kInterruptionDestinationThenSource:
        return 3;
    default:
        return 0;
    }
}

// The last list number whose transitions may interrupt under ordered
// interruption, given the kind of list the running transition came from.
int32_t OrderedInterruptionIndex(uint32_t interruption, int32_t kind)
{
    if (kind == kAnyStateList)
        return 0;
    switch (interruption)
    {
    case kInterruptionSource:
        return kind == kCurrentStateList ? 1 : -1;
    case kInterruptionDestination:
        return kind == kNextStateList ? 1 : -1;
    case kInterruptionSourceThenDestination:
        return kind == kCurrentStateList ? 1 : kind == kNextStateList ? 2 : -1;
    case kInterruptionDestinationThenSource:
        return kind == kNextStateList ? 1 : kind == kCurrentStateList ? 2 : -1;
    default:
        return -1;
    }
}

// Position 0 is the shared list; the interruption setting decides what follows. For source then
// destination, position 1 is the current state's list and position 2 the next state's.
ListKind KindOfList(int32_t list, const TransitionConstant* running)
{
    if (list == 0)
        return kAnyStateList;
    if (running == nullptr)
        return kCurrentStateList;
    switch (running->m_InterruptionSource)
    {
    case kInterruptionDestination:
        return kNextStateList;
    case kInterruptionSourceThenDestination:
        return list == 1 ? kCurrentStateList : kNextStateList;
    case kInterruptionDestinationThenSource:
        return list == 1 ? kNextStateList : kCurrentStateList;
    default:
        return kCurrentStateList;
    }
}

// Tests the lists in order of priority and returns the first start. With no running transition
// these are the shared list and the current state's own.
TransitionStart Evaluation::TestTransitionLists(const TransitionConstant* running, bool wasInTransition,
                                                float t0)
{
    const int32_t lists = running != nullptr ? ListCountFor(running->m_InterruptionSource) : 2;
    const int32_t sourceKind = m_Memory.m_TransitionSourceStateIndex == -1 ? kAnyStateList
                               : m_Memory.m_TransitionSourceStateIndex == m_Memory.m_CurrentStateIndex
                                   ? kCurrentStateList
                                   : kNextStateList;
    const int32_t ordered =
        running != nullptr ? OrderedInterruptionIndex(running->m_InterruptionSource, sourceKind) : 0;
    // Example of the restriction: the running transition is entry 2 of the current state's list
    // and allows source then destination. The shared list is then tested whole, the current
    // state's list only up to entry 1, and the next state's list not at all.
    const bool restricted = running != nullptr && wasInTransition && running->m_OrderedInterruption;
    const uint32_t runningIndex = static_cast<uint32_t>(std::max(m_Memory.m_TransitionIndex, 0));
    for (int32_t list = 0; list < lists; ++list)
    {
        const ListKind kind = KindOfList(list, running);
        const int32_t source = kind == kNextStateList      ? m_Memory.m_NextStateIndex
                               : kind == kCurrentStateList ? m_Memory.m_CurrentStateIndex
                                                           : -1;
        const TransitionArray* transitions = ListOf(source);
        if (transitions == nullptr)
            continue;
        uint32_t count = transitions->size();
        if (restricted)
        {
            // Only what ranks above the running transition may interrupt it.
            if (ordered == -1 || list > ordered)
                count = 0;
            else if (list == ordered && sourceKind != kNextStateList)
                count = runningIndex;
        }
        // The current state has already been advanced in this Run, so its stored time is the end
        // of the step and t0 the beginning.
        float current = m_Memory.m_CurrentStatePreviousTime;
        float previous = t0;
        if (kind == kNextStateList)
        {
            current = m_Memory.m_NextStatePreviousTime;
            // The next state is not advanced until later in Run. Its stored time still ends the
            // last step, so the beginning is worked back from it, for example 0.5 seconds in a 2
            // second state as 0.25.
            previous = current - m_Input.m_DeltaTime * m_Input.m_Speed / m_Memory.m_NextStateDuration;
        }
        const TransitionStart start = TestTransitions(*transitions, count, current, previous, source);
        if (Invalid())
            return {};
        m_Output.m_Interrupted = wasInTransition && start.m_Started;
        if (start.m_Started)
            return start;
    }
    return {};
}

// Adds this frame's share to the progress, where 1 means complete. A fixed duration is in seconds,
// any other in fractions of the current state's duration. In the frame it starts, a transition
// advances by the remainder alone, because the step was already spent in the source state.
void Evaluation::AdvanceTransition(bool started, float remainder)
{
    // The transition that runs now says how its duration is measured, also
    // in the frame it interrupted another one: its remainder is then in its
    // own units, as the destination's start time already is.
    const bool fixed = m_Memory.m_FixedTransition;
    const float currentDuration = m_Memory.m_CurrentStateDuration;
    const float span = fixed || currentDuration == 0.0f ? 1.0f : currentDuration;
    float increment = started ? 0.0f : m_Input.m_DeltaTime * m_Input.m_Speed / span;
    // As for a state's time: a progress that is no number would never end.
    if (!std::isfinite(increment))
        increment = 0.0f;
    const float scale = fixed ? (std::isinf(currentDuration) ? 1.0f : currentDuration) : 1.0f;
    // Take a duration of 0.5, a current state of 2 seconds and a step of 0.1 seconds. A fixed
    // transition gains 0.1 / 0.5 = 0.2, a relative one 0.05 / 0.5 = 0.1. A fixed one starting with
    // a remainder of 0.1 gains 0.2 / 0.5 = 0.4. An infinite duration adds nothing.
    m_Memory.m_TransitionTime += m_Memory.m_TransitionDuration == 0.0f
                                     ? 1.0f
                                     : (increment + remainder * scale) / m_Memory.m_TransitionDuration;
}

// Makes the destination the current state. The exit fields have to be saved before the current
// ones are overwritten.
void Evaluation::EndTransition()
{
    m_Memory.m_ExitStateIndex = m_Memory.m_CurrentStateIndex;
    m_Memory.m_ExitStateDuration = m_Memory.m_CurrentStateDuration;
    m_Memory.m_ExitStateSpeedModifier = m_Memory.m_CurrentStateSpeedModifier;
    m_Output.m_CurrentStateMessage = kLeavingMessage;
    // The state being left still occupies the current side here, since the graph is swapped only
    // at the start of the next Run. Its clips can thus report leaving in this frame.
    SetStateMessage(kLeavingMessage, kCurrentSide);
    m_Memory.m_InTransition = false;
    m_Memory.m_InInterruptedTransition = false;
    m_Memory.m_InDynamicTransition = false;
    m_Memory.m_TransitionTime = 0.0f;
    m_Memory.m_TransitionOffset = 0.0f;
    m_Memory.m_TransitionIndex = -1;
    m_Memory.m_TransitionSourceStateIndex = -1;
    m_Memory.m_CurrentStateIndex = m_Memory.m_NextStateIndex;
    m_Memory.m_CurrentStatePreviousTime = m_Memory.m_NextStatePreviousTime;
    m_Memory.m_CurrentStateDuration = m_Memory.m_NextStateDuration;
    m_Memory.m_CurrentStateSpeedModifier = m_Memory.m_NextStateSpeedModifier;
    m_Memory.m_SwapPending = true;
}

// Performs the frame. The order matters throughout: each stage reads what the one before it left
// in memory, in the graph or in the output.
void Evaluation::Run()
{
    m_Output.m_CurrentStateMessage = kNoStateMessage;
    m_Output.m_NextStateMessage = kNoStateMessage;
    SetStateMessage(kNoStateMessage, kCurrentSide);
    SetStateMessage(kNoStateMessage, kNextSide);
    // The swap comes before the check below, which would otherwise look at the sub-graph of the
    // state that was left.
    if (m_Memory.m_SwapPending)
        SwapStateGraphs();
    if (!m_Graph.HasSubGraph(0, kCurrentSide))
        BuildStateGraphs(Current());
    for (uint32_t motionSet = 0; motionSet < MotionSets(); ++motionSet)
        m_Graph.SetPortWeight(motionSet, kCurrentSide, 1.0f);

    // Both values are taken now because EvaluateState moves the time and a starting transition
    // sets the flag. The tests below need them as they were before.
    const float t0 = m_Memory.m_CurrentStatePreviousTime;
    const bool wasInTransition = m_Memory.m_InTransition;
    // After an interruption the source is a frozen pose, so the current state's time stands still
    // until the transition ends.
    if (!m_Memory.m_InInterruptedTransition)
        EvaluateState(Current(), false);
    const StateConstant* current = State(m_Memory.m_CurrentStateIndex);
    m_Output.m_IKOnFeet = current != nullptr && current->m_IKOnFeet;
    // The weight for a frame without a transition: full where the current state has something to
    // play and zero elsewhere. The blend at the end of Run overrides it where only one side has
    // inputs.
    for (uint32_t motionSet = 0; motionSet < MotionSets(); ++motionSet)
        SetAutoWeight(motionSet, CountActiveStateInputs(motionSet, kCurrentSide) != 0 ? 1.0f : 0.0f);

    const bool crossfade = StartRequestedCrossfade(wasInTransition);
    if (m_Input.m_Messages == nullptr)
        return;

    const TransitionConstant* running = GetActiveTransition();
    TransitionStart start{crossfade, 0.0f};
    if (!crossfade && !m_Memory.m_InDynamicTransition)
    {
        start = TestTransitionLists(running, wasInTransition, t0);
        if (Invalid())
            return;
    }

    if (m_Output.m_Interrupted)
    {
        // Done before the next side is rebuilt for the new destination, because the blend on show
        // still uses the old one.
        for (uint32_t motionSet = 0; motionSet < MotionSets(); ++motionSet)
            m_Graph.FreezeCurrent(motionSet);
        // TestTransitions has already set this, but an interrupting crossfade relies on this line.
        m_Memory.m_InInterruptedTransition = true;
    }
    if (!m_Memory.m_InTransition)
        return;
    // Motion set 0 speaks for all of them, since BuildStateGraphs builds every set. A newly
    // started transition always rebuilds, as the side may still hold an earlier destination.
    if (start.m_Started || !m_Graph.HasSubGraph(0, kNextSide))
        BuildStateGraphs(Next());

    AdvanceTransition(start.m_Started, start.m_Remainder);
    // The second argument is true only in the first frame of a crossfade; after that the
    // destination advances by the ordinary step.
    EvaluateState(Next(), m_Memory.m_InDynamicTransition && start.m_Started);
    const StateConstant* next = State(m_Memory.m_NextStateIndex);
    m_Output.m_IKOnFeet = m_Output.m_IKOnFeet || (next != nullptr && next->m_IKOnFeet);
    // Must follow EvaluateState, which sets the weights this depends on, and it replaces the
    // message that method may have given the clips.
    if (start.m_Started)
        SetStateMessage(kEnteringMessage, kNextSide);

    const float progress = std::clamp(m_Memory.m_TransitionTime, 0.0f, 1.0f);
    for (uint32_t motionSet = 0; motionSet < MotionSets(); ++motionSet)
    {
        const uint32_t currentInputs = CountActiveStateInputs(motionSet, kCurrentSide);
        const uint32_t nextInputs = CountActiveStateInputs(motionSet, kNextSide);
        float nextWeight = progress;
        // With nothing to blend from, the destination gets its full port weight and the whole
        // motion set fades in through its automatic weight. At a progress of 0.25 the set counts
        // for a quarter. The opposite case fades the set out in the same way.
        if (currentInputs == 0 && nextInputs > 0)
        {
            SetAutoWeight(motionSet, progress);
            nextWeight = 1.0f;
        }
        else if (currentInputs > 0 && nextInputs == 0)
        {
            SetAutoWeight(motionSet, 1.0f - progress);
            nextWeight = 0.0f;
        }
        m_Graph.SetPortWeight(motionSet, kCurrentSide, 1.0f - nextWeight);
        m_Graph.SetPortWeight(motionSet, kNextSide, nextWeight);
    }
    // Checked after blending, so a transition of zero duration starts, shows its final weights and
    // ends within one Run.
    if (m_Memory.m_TransitionTime >= 1.0f)
        EndTransition();
}
} // namespace

bool IsSenderInvalid(const StateMachineInput& input)
{
    // Having no message sender does not count as invalid; only one that exists and reports itself
    // unusable stops the evaluation.
    return input.m_Messages != nullptr && !input.m_Messages->IsValid();
}

void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory,
                          StateMachineWorkspace& workspace)
{
    output.m_Interrupted = false;
    if (constant.m_StateConstantArray.size() == 0)
    {
        // A machine without states plays nothing, so weights from an earlier evaluation must not
        // remain.
        for (uint32_t i = 0; i < memory.m_MotionSetAutoWeightArray.size(); ++i)
            memory.m_MotionSetAutoWeightArray.data()[i] = 0.0f;
        return;
    }
    // Evaluation turns both pointers into references in its constructor, so they have to be
    // checked before it is created.
    if (output.m_Graph == nullptr || input.m_Values == nullptr)
        return;
    Evaluation(constant, input, output, memory, workspace).Run();
}
} // namespace halvane::animation
