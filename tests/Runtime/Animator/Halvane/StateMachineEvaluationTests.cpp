/*
 * Drives a state machine frame by frame through StateMachineRig and checks what an evaluation
 * leaves behind: the state memory, the output messages, the consumed triggers and the recorded
 * sub-graph calls. A test describes states and transitions, OneMachine wraps them in a controller,
 * the rig is built from it, and Set, Request and Step then play out a timeline. The order of these
 * calls matters, since clocks, raised triggers and a pending swap carry over from one step to the
 * next. Two tests do without the rig and evaluate single transitions or conditions directly.
 */
#include "Runtime/Animator/Halvane/StateMachineConditions.h"
#include "Runtime/Animator/Halvane/StateMachineEvaluation.h"
#include "tests/Runtime/Animator/Halvane/StateMachineRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace halvane::animation;
using animator_constants::ConditionDescription;
using animator_constants::ControllerDescription;
using animator_constants::JunctionDescription;
using animator_constants::RecordingStateGraph;
using animator_constants::StateMachineDescription;
using animator_constants::TransitionDescription;

// Parameter i of a controller built here has the id 100 + i. Tests set it by that id but read it
// back by index, so rig.Set(kGo, true) pairs with rig.Bool(0).
constexpr uint32_t kGo = 100; // parameter 0, a trigger

// Wraps one machine in a controller with a single layer. Without a second argument the controller
// has one trigger, the kGo that OnTrigger waits for.
ControllerDescription OneMachine(StateMachineDescription machine,
                                 std::vector<uint32_t> parameters = {kTriggerValue})
{
    ControllerDescription controller;
    controller.layers = {{}};
    controller.machines = {std::move(machine)};
    controller.parameterKinds = std::move(parameters);
    return controller;
}

// The duration counts in cycles of the source state unless fixedDuration is set, so 0.25 on a clip
// of 1 s takes 0.25 s and on one of 2 s takes 0.5 s.
TransitionDescription OnTrigger(uint32_t destination, float duration = 0.25f)
{
    TransitionDescription transition;
    transition.destination = destination;
    transition.conditions = {{kConditionIf, kGo}};
    transition.duration = duration;
    return transition;
}

TEST(StateMachineExitTimeTests, AnExitTimeIsCrossedOncePerCycleUpToOneAndOnceAtAllBeyond)
{
    // An exit time up to 1 comes round each cycle: from 1.7 to 2.1 the clock passes 1.8, which
    // leaves 0.3. Beyond 1 it is a single point in time: 2.2 to 2.6 passes 2.5, but 1.5 does not
    // come round again.
    const struct
    {
        float exitTime, previous, current;
        bool fires;
        float remainder;
    } cases[] = {
        {0.8f, 0.5f, 0.9f, true, 0.1f},  {0.8f, 1.7f, 2.1f, true, 0.3f},  {0.8f, 2.5f, 2.9f, true, 0.1f},
        {0.8f, 0.1f, 0.7f, false, 0.0f}, {0.8f, 0.9f, 1.5f, false, 0.0f}, {1.5f, 1.2f, 1.6f, true, 0.1f},
        {1.5f, 2.2f, 2.6f, false, 0.0f}, {1.5f, 0.2f, 0.6f, false, 0.0f},
    };
    // None of these transitions has conditions, so the value array can stay empty and its constant
    // null.
    ValueArray values;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.exitTime << " from " << c.previous << " to " << c.current);
        TransitionConstant transition;
        transition.m_HasExitTime = true;
        transition.m_ExitTime = c.exitTime;
        const TransitionTest test = EvaluateTransition(transition, c.current, c.previous, nullptr, values);
        EXPECT_EQ(test.m_Fires, c.fires);
        if (c.fires)
            EXPECT_NEAR(test.m_Remainder, c.remainder, 1e-5f);
    }
    // With neither an exit time nor conditions a transition does not fire, rather than firing at
    // once.
    TransitionConstant neither;
    EXPECT_FALSE(EvaluateTransition(neither, 0.9f, 0.5f, nullptr, values).m_Fires);
}

TEST(StateMachineExitTimeTests, TheRemainderPastTheExitTimeCarriesIntoTheDestination)
{
    StateMachineDescription machine;
    machine.states = {ClipState(0), ClipState(1)};
    TransitionDescription exit;
    exit.destination = 1;
    exit.hasExitTime = true;
    exit.exitTime = 0.8f;
    machine.states[0].transitions = {exit};
    StateMachineRig rig(OneMachine(machine));
    // The clock goes to 0.5 and then to 0.9, so the second step passes 0.8 by 0.1.
    rig.Step(0.5f);
    EXPECT_EQ(rig.Memory().m_CurrentStateIndex, 0);
    rig.Step(0.4f);
    // Ended in its first frame: B is current and already 0.1 in.
    EXPECT_EQ(rig.Memory().m_CurrentStateIndex, 1);
    EXPECT_FALSE(rig.Memory().m_InTransition);
    EXPECT_NEAR(rig.Memory().m_CurrentStatePreviousTime, 0.1f, 1e-5f);
    // The start is recorded at the exit time itself, not at 0.9 where the frame landed.
    EXPECT_FLOAT_EQ(rig.Memory().m_TransitionStartTime, 0.8f);
}

TEST(StateMachineExitTimeTests, AnExitTimeBeyondOneFiresOnlyTheFirstTimeTheStateCrossesIt)
{
    StateMachineDescription machine;
    machine.states = {ClipState(0)};
    TransitionDescription restart;
    restart.destination = 0;
    restart.toSelf = true;
    restart.hasExitTime = true;
    restart.exitTime = 1.5f;
    restart.duration = 10.0f; // never ends within the test
    restart.fixedDuration = true;
    machine.states[0].transitions = {restart};
    StateMachineRig rig(OneMachine(machine));
    int starts = 0;
    // The clock reads 1.6 after frame 3, the first to pass 1.5, and 4.8 after the last. An exit
    // time that came round each cycle would also match at 2.5, 3.5 and 4.5.
    for (int frame = 0; frame < 12; ++frame)
    {
        rig.Step(0.4f);
        starts += rig.Output().m_NextStateMessage == kEnteringMessage ? 1 : 0;
        if (starts == 1 && frame == 3)
            EXPECT_TRUE(rig.Memory().m_InTransition);
    }
    EXPECT_EQ(starts, 1);
}

TEST(StateMachineTransitionTests, OnlyATransitionAllowedToDoSoRestartsTheCurrentState)
{
    // The trigger is raised either way, so the condition holds in both runs and toSelf alone
    // decides.
    for (bool toSelf : {false, true})
    {
        SCOPED_TRACE(toSelf);
        StateMachineDescription machine;
        machine.states = {ClipState(0), ClipState(1)};
        TransitionDescription self = OnTrigger(0);
        self.toSelf = toSelf;
        machine.states[0].transitions = {self};
        StateMachineRig rig(OneMachine(machine));
        rig.Step(0.1f);
        rig.Set(kGo, true);
        rig.Step(0.1f);
        EXPECT_EQ(rig.Memory().m_InTransition, toSelf);
        EXPECT_EQ(rig.Bool(0), !toSelf) << "a transition that does not fire leaves its trigger";
        if (toSelf)
            EXPECT_EQ(rig.Memory().m_NextStateIndex, 0);
    }
}

TEST(StateMachineTransitionTests, ATriggeredTransitionEntersFadesAndLeavesWithItsMessages)
{
    StateMachineDescription machine;
    machine.states = {ClipState(0), ClipState(1)};
    machine.states[0].transitions = {OnTrigger(1, 0.25f)};
    StateMachineRig rig(OneMachine(machine));
    RecordingStateGraph& graph = rig.Graph();
    rig.Step(0.1f);
    EXPECT_EQ(rig.Output().m_CurrentStateMessage, kEnteringMessage) << "the first evaluation enters";
    rig.Step(0.1f);
    EXPECT_EQ(rig.Output().m_CurrentStateMessage, kUpdatingMessage);

    rig.Set(kGo, true);
    rig.Step(0.1f);
    // Consuming clears the value as well as marking it, so the trigger cannot fire another
    // transition in a later frame.
    EXPECT_TRUE(rig.Consumed(0));
    EXPECT_FALSE(rig.Bool(0));
    EXPECT_TRUE(rig.Memory().m_InTransition);
    EXPECT_EQ(rig.Output().m_NextStateMessage, kEnteringMessage);
    EXPECT_EQ(graph.FirstClip(kNextSide).m_Flags, kEnteringMessage);
    EXPECT_FLOAT_EQ(graph.MixerAt(0).portWeights[1], 0.0f) << "no progress in the frame it starts";

    rig.Step(0.1f);
    // 0.1 s of a fade that lasts 0.25 s is 0.4; the mixer gives that share to the next side and
    // the remaining 0.6 to the current one.
    EXPECT_NEAR(rig.Memory().m_TransitionTime, 0.4f, 1e-5f);
    EXPECT_NEAR(graph.MixerAt(0).portWeights[0], 0.6f, 1e-5f);
    EXPECT_NEAR(graph.MixerAt(0).portWeights[1], 0.4f, 1e-5f);
    EXPECT_EQ(rig.Output().m_NextStateMessage, kUpdatingMessage);

    // Progress goes to 0.8 and then to 1.2, so the fade ends in the second of these steps.
    rig.Step(0.1f);
    rig.Step(0.1f);
    EXPECT_FALSE(rig.Memory().m_InTransition);
    EXPECT_EQ(rig.Memory().m_CurrentStateIndex, 1);
    EXPECT_EQ(rig.Memory().m_ExitStateIndex, 0);
    // Memory already names state 1 as current, but the message on the current side belongs to
    // state 0, whose clip sits there until the sides are swapped. The leaving flag therefore
    // reaches the clip that ends.
    EXPECT_EQ(rig.Output().m_CurrentStateMessage, kLeavingMessage);
    EXPECT_EQ(graph.FirstClip(kCurrentSide).m_Flags, kLeavingMessage);
    EXPECT_TRUE(rig.Memory().m_SwapPending);

    // Cleared so that the log holds the next frame alone. It shows one swap and no rebuild: clip
    // 1, already placed on the next side, becomes the current side's clip.
    graph.m_Log.clear();
    rig.Step(0.1f);
    EXPECT_EQ(graph.m_Log, std::vector<std::string>{"swap 0 current"});
    EXPECT_EQ(graph.Port(0, kCurrentSide)->clipIndices, std::vector<uint32_t>{1});
    EXPECT_FALSE(rig.Memory().m_SwapPending);
}

TEST(StateMachineTransitionTests, AZeroDurationTransitionEndsInTheFrameItStarts)
{
    StateMachineDescription machine;
    machine.states = {ClipState(0), ClipState(1)};
    machine.states[0].transitions = {OnTrigger(1, 0.0f)};
    StateMachineRig rig(OneMachine(machine));
    rig.Step(0.1f);
    rig.Set(kGo, true);
    rig.Step(0.1f);
    // Both ends of the move fall into one frame: state 0 leaves and state 1 enters, while the swap
    // waits for the next evaluation as it does after a longer fade.
    EXPECT_FALSE(rig.Memory().m_InTransition);
    EXPECT_EQ(rig.Memory().m_CurrentStateIndex, 1);
    EXPECT_EQ(rig.Output().m_CurrentStateMessage, kLeavingMessage);
    EXPECT_EQ(rig.Output().m_NextStateMessage, kEnteringMessage);
    EXPECT_TRUE(rig.Memory().m_SwapPending);
}

// State 0 runs its transition 2 (on "go", source interruption); each case
// raises one parameter and names the state that should interrupt, if any.
TEST(StateMachineInterruptionTests, OrderedInterruptionTestsOnlyTransitionsBeforeTheRunningOne)
{
    const struct
    {
        const char* name;
        bool ordered;
        uint32_t parameter;
        int32_t interruptingState; // -1: none
    } cases[] = {
        {"an earlier transition", true, 101, 1},
        {"a later transition", true, 102, -1},
        {"the any-state list", true, 103, 4},
        {"a later one, unordered", false, 102, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StateMachineDescription machine;
        machine.states = {ClipState(0), ClipState(1), ClipState(2), ClipState(3), ClipState(4), ClipState(5)};
        TransitionDescription running = OnTrigger(3, 0.9f);
        running.interruption = kInterruptionSource;
        running.ordered = c.ordered;
        auto onBool = [](uint32_t destination, uint32_t parameter)
        {
            TransitionDescription t;
            t.destination = destination;
            t.conditions = {{kConditionIf, parameter}};
            t.duration = 0.9f;
            return t;
        };
        // Positions matter: the running transition has index 2, with 101 before it and 102 after
        // it. With ordered set, 101 may interrupt and 102 may not; the any-state list is not bound
        // by that order, so 103 interrupts too. No case raises 104, so index 0 does not fire.
        machine.states[0].transitions = {onBool(2, 104), onBool(1, 101), running, onBool(5, 102)};
        machine.anyState = {onBool(4, 103)};
        StateMachineRig rig(
            OneMachine(machine, {kTriggerValue, kBoolValue, kBoolValue, kBoolValue, kBoolValue}));
        rig.Step(0.1f);
        rig.Set(kGo, true);
        rig.Step(0.1f);
        // The cases below depend on which list position is running, so the test stops here if
        // another transition started.
        ASSERT_EQ(rig.Memory().m_TransitionIndex, 2);
        rig.Set(c.parameter, true);
        rig.Step(0.1f);
        if (c.interruptingState < 0)
        {
            EXPECT_EQ(rig.Memory().m_NextStateIndex, 3);
            EXPECT_FALSE(rig.Output().m_Interrupted);
            continue;
        }
        EXPECT_EQ(rig.Memory().m_NextStateIndex, c.interruptingState);
        EXPECT_TRUE(rig.Output().m_Interrupted);
        EXPECT_TRUE(rig.Memory().m_InInterruptedTransition);
        EXPECT_TRUE(rig.Graph().Port(0, kCurrentSide)->frozen) << "the source side holds the pose it had";
    }
}

TEST(StateMachineInterruptionTests, AnInterruptingTransitionMeasuresItsFirstStepInItsOwnUnits)
{
    // State 0's clip lasts 2 s. Its normalised transition to 1 runs when its
    // fixed one (1 s) to 2 crosses its exit time 0.1 of a cycle late: 0.2 s.
    StateMachineDescription machine;
    machine.states = {ClipState(0), ClipState(1), ClipState(2)};
    TransitionDescription fixedExit;
    fixedExit.destination = 2;
    fixedExit.hasExitTime = true;
    fixedExit.exitTime = 0.5f;
    fixedExit.duration = 1.0f;
    fixedExit.fixedDuration = true;
    TransitionDescription running = OnTrigger(1, 0.9f);
    running.interruption = kInterruptionSource;
    // fixedExit stands before the running transition, so order cannot keep it from interrupting.
    machine.states[0].transitions = {fixedExit, running};
    StateMachineRig rig(OneMachine(machine), {2.0f, 1.0f, 1.0f});
    // State 0's clock goes to 0.2, 0.4 and 0.6, as each step is 0.4 s of a 2 s clip. The second
    // step starts the fade to state 1, since 0.5 has not been reached; the third passes 0.5 by
    // 0.1.
    rig.Step(0.4f);
    rig.Set(kGo, true);
    rig.Step(0.4f);
    ASSERT_EQ(rig.Memory().m_NextStateIndex, 1);
    rig.Step(0.4f);
    ASSERT_TRUE(rig.Output().m_Interrupted);
    ASSERT_EQ(rig.Memory().m_NextStateIndex, 2);
    // 0.2 s of a fixed 1 s is 0.2. Using the remainder of 0.1 cycles as it stands would give half
    // of that.
    EXPECT_NEAR(rig.Memory().m_TransitionTime, 0.2f, 1e-5f);
    EXPECT_NEAR(rig.Memory().m_NextStatePreviousTime, 0.2f, 1e-5f) << "the destination is as far in";
}

TEST(StateMachineTriggerTests, OnlyAnIfConditionOnATriggerOfTheTransitionThatFiredConsumesIt)
{
    // Parameters: 100 trigger, 101 trigger, 102 bool.
    const struct
    {
        const char* name;
        std::vector<ConditionDescription> conditions;
        bool fires;
        // Consumption waits until the whole transition has held: in the last case the condition on
        // 100 holds but 101 is unset, so 100 must stay raised.
        bool consumed[3];
    } cases[] = {
        {"if on a trigger", {{kConditionIf, 100}}, true, {true, false, false}},
        {"if-not on the other trigger",
         {{kConditionIf, 100}, {kConditionIfNot, 101}},
         true,
         {true, false, false}},
        {"if-not on a set trigger", {{kConditionIfNot, 100}}, false, {false, false, false}},
        {"if on a bool", {{kConditionIf, 102}}, true, {false, false, false}},
        {"a later condition fails", {{kConditionIf, 100}, {kConditionIf, 101}}, false, {false, false, false}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StateMachineDescription machine;
        machine.states = {ClipState(0), ClipState(1)};
        TransitionDescription transition;
        transition.destination = 1;
        transition.conditions = c.conditions;
        transition.duration = 0.5f;
        machine.states[0].transitions = {transition};
        StateMachineRig rig(OneMachine(machine, {kTriggerValue, kTriggerValue, kBoolValue}));
        // 101 is left unset, which makes the if-not on it hold and the if on it fail.
        rig.Set(100u, true);
        rig.Set(102u, true);
        rig.Step(0.1f);
        EXPECT_EQ(rig.Memory().m_InTransition, c.fires);
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(rig.Consumed(i), c.consumed[i]) << "bool " << i;
        EXPECT_EQ(rig.Bool(0), !c.consumed[0]);
    }
}

TEST(StateMachineConditionTests, EachKindOfParameterHoldsOnlyForTheModesItKnows)
{
    // Parameters: 100 bool (set), 101 int (3), 102 float (0.5).
    const struct
    {
        // The parameter's kind selects the modes: a bool knows if and if-not, an int the four
        // comparisons, a float just greater and less. A mode outside its kind gives false, as does
        // an unknown id such as 999; equals on the float is false although both sides are 0.5.
        uint32_t mode, parameter;
        float threshold;
        bool holds;
    } cases[] = {
        {kConditionIf, 100, 0, true},
        {kConditionIfNot, 100, 0, false},
        {kConditionGreater, 100, 0, false},
        {kConditionEquals, 101, 3, true},
        {kConditionNotEqual, 101, 3, false},
        {kConditionGreater, 101, 2.5f, true},
        {kConditionLess, 101, 2.5f, false},
        {kConditionIf, 101, 0, false},
        {kConditionGreater, 102, 0.25f, true},
        {kConditionLess, 102, 0.25f, false},
        {kConditionEquals, 102, 0.5f, false},
        {5, 101, 3, false},
        {0, 100, 0, false},
        {kConditionIf, 999, 0, false},
    };
    animator_constants::ControllerBlocks blocks(OneMachine({}, {kBoolValue, kIntValue, kFloatValue}));
    ValueArray& values = *blocks.Get().m_DefaultValues.Get();
    // Each parameter is the first of its kind, so all three live in slot 0 of their own arrays.
    values.m_BoolValues.data()[0] = true;
    values.m_IntValues.data()[0] = 3;
    values.m_FloatValues.data()[0] = 0.5f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " on " << c.parameter);
        const ConditionConstant condition{c.mode, c.parameter, c.threshold};
        EXPECT_EQ(EvaluateCondition(condition, blocks.Get().m_ValueArrayConstant.Get(), values), c.holds);
    }
}

TEST(StateMachineJunctionTests, AChainOfJunctionsResolvesToAStateOrToStateZero)
{
    const uint32_t j0 = kFirstJunctionDestination;
    const uint32_t j1 = kFirstJunctionDestination + 1;
    const struct
    {
        const char* name;
        // Each case sends two messages. The two loops are cut after as many messages as the
        // machine has junctions and settle on state 0; a chain that leads nowhere ends there too.
        uint32_t firstLeadsTo, secondLeadsTo;
        int32_t resolved;
        size_t messages;
    } cases[] = {
        {"a chain to state 2", j1, 2, 2, 2},
        {"a cycle", j1, j0, 0, 2},
        {"a junction onto itself", j0, 2, 0, 2},
        {"a chain without a destination", j1, kNoDestination, 0, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StateMachineDescription machine;
        machine.states = {ClipState(0), ClipState(1), ClipState(2)};
        machine.states[1].transitions = {OnTrigger(j0)};
        // Starting in state 1 keeps the fallback to state 0 distinct from both the source and the
        // default state.
        machine.defaultState = 1;
        JunctionDescription first;
        first.fullPath = 7;
        first.transitions = {{c.firstLeadsTo, {}}};
        JunctionDescription second;
        second.fullPath = 8;
        second.entry = false;
        second.transitions = {{c.secondLeadsTo, {}}};
        machine.junctions = {first, second};
        StateMachineRig rig(OneMachine(machine));
        rig.Step(0.1f);
        rig.Set(kGo, true);
        rig.Step(0.1f);
        ASSERT_TRUE(rig.Memory().m_InTransition);
        EXPECT_EQ(rig.Memory().m_NextStateIndex, c.resolved);
        EXPECT_EQ(rig.Messages().m_Sent.size(), c.messages);
        ASSERT_FALSE(rig.Messages().m_Sent.empty());
        EXPECT_EQ(rig.Messages().m_Sent[0], std::make_tuple(7u, 0, int32_t{kStateMachineEnter}));
    }
}

TEST(StateMachineJunctionTests, AJunctionTakesItsFirstHoldingTransitionAndConsumesItsTrigger)
{
    StateMachineDescription machine;
    machine.states = {ClipState(0), ClipState(1), ClipState(2)};
    // Has no conditions; the first step of 0.1 passes its exit time of 0.05, so the junction is
    // reached in both runs.
    TransitionDescription always;
    always.destination = kFirstJunctionDestination;
    always.hasExitTime = true;
    always.exitTime = 0.05f;
    machine.states[0].transitions = {always};
    JunctionDescription entry;
    // The second way out has no conditions and catches the run without the trigger. Order matters:
    // placed first, it would win with the trigger set as well.
    entry.transitions = {{1, {{kConditionIf, kGo}}}, {2, {}}};
    machine.junctions = {entry};
    for (bool go : {true, false})
    {
        SCOPED_TRACE(go);
        StateMachineRig rig(OneMachine(machine));
        rig.Set(kGo, go);
        rig.Step(0.1f);
        EXPECT_EQ(rig.Memory().m_NextStateIndex, go ? 1 : 2);
        EXPECT_EQ(rig.Memory().m_TransitionType, int32_t(kTransitionOrdinary | kTransitionPassedEntry));
        // The trigger stands in the junction's condition, not in the state's transition, and is
        // consumed all the same.
        EXPECT_EQ(rig.Consumed(0), go);
    }
}

TEST(StateMachineJunctionTests, AHandlerThatDestroysTheControllerStopsTheEvaluationAtOnce)
{
    StateMachineDescription machine;
    machine.states = {ClipState(0), ClipState(1)};
    machine.states[0].transitions = {OnTrigger(kFirstJunctionDestination)};
    JunctionDescription entry;
    entry.transitions = {{1, {}}};
    machine.junctions = {entry};
    StateMachineRig rig(OneMachine(machine));
    rig.Step(0.1f);
    // Runs in the middle of the evaluation, when the junction's message is sent. The evaluation
    // has to look at m_Valid again after the send, because the handler may have taken the
    // controller away.
    rig.Messages().m_OnSend = [&rig] { rig.Messages().m_Valid = false; };
    rig.Set(kGo, true);
    rig.Graph().m_Log.clear();
    rig.Step(0.1f);
    EXPECT_EQ(rig.Messages().m_Sent.size(), 1u);
    EXPECT_TRUE(rig.Graph().m_Log.empty()) << "no sub-graph is built for a controller that is gone";
    EXPECT_EQ(rig.Memory().m_TransitionIndex, -1);
}

TEST(StateMachineRequestTests, ARequestedCrossfadeRunsWithoutAnyTransitionFiring)
{
    StateMachineDescription machine;
    machine.states = {ClipState(0), ClipState(1), ClipState(2)};
    // Both lists hold a transition that would end at once on go. Neither may fire while the
    // requested fade runs, which is why the trigger is still set at the end.
    machine.states[0].transitions = {OnTrigger(1, 0.0f)};
    machine.anyState = {OnTrigger(1, 0.0f)};
    StateMachineRig rig(OneMachine(machine));
    rig.Step(0.1f);
    // State 2 is to start at 0.25 and fade in over 0.5, so the one step after the fade begins
    // gives 0.1 / 0.5 = 0.2.
    rig.Request() = GotoStateRequest{1020, 0.25f, 0.5f, 0.0f, 0.0f, true}; // state 2's name
    rig.Memory().m_ActiveGotoState = true;
    rig.Step(0.1f);
    EXPECT_TRUE(rig.Memory().m_InDynamicTransition);
    EXPECT_EQ(rig.Memory().m_NextStateIndex, 2);
    EXPECT_NEAR(rig.Memory().m_NextStatePreviousTime, 0.25f, 1e-6f) << "the destination starts where asked";
    rig.Set(kGo, true);
    rig.Step(0.1f);
    EXPECT_EQ(rig.Memory().m_NextStateIndex, 2);
    EXPECT_TRUE(rig.Bool(0));
    EXPECT_NEAR(rig.Memory().m_TransitionTime, 0.2f, 1e-5f);
}

TEST(StateMachineRequestTests, ACrossfadeAskedWithTimesThatAreNoUsableNumbersEndsInItsStateAtASoundTime)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Each row spoils one field and leaves the others usable. NaN fails every ordered comparison
    // and minus infinity stays infinite whatever finite step is added, so a fade that took either
    // as its progress would not reach its end.
    const struct
    {
        const char* asked;
        float normalizedTime;
        float duration;
        float progress;
    } cases[] = {
        {"a duration that is no number", 0.0f, kNaN, 0.0f},
        {"a negative duration", 0.0f, -1.0f, 0.0f},
        {"a start that is no number", kNaN, 0.2f, 0.0f},
        {"an infinite start", kInf, 0.2f, 0.0f},
        {"a progress that is no number", 0.0f, 0.2f, kNaN},
        {"an infinite progress", 0.0f, 0.2f, -kInf},
    };
    for (const auto& c : cases)
    {
        StateMachineDescription machine;
        machine.states = {ClipState(0), ClipState(1), ClipState(2)};
        StateMachineRig rig(OneMachine(machine));
        rig.Step(0.1f);
        rig.Request() = GotoStateRequest{1020, c.normalizedTime, c.duration, c.progress, 0.0f, false}; // state 2
        rig.Memory().m_ActiveGotoState = true;
        // Twenty steps make 2 s, well past the 0.2 asked for, so a fade still running by then is
        // stuck.
        for (int frame = 0; frame < 20; ++frame)
            rig.Step(0.1f);
        EXPECT_FALSE(rig.Memory().m_InTransition) << c.asked;
        EXPECT_EQ(rig.Memory().m_CurrentStateIndex, 2) << c.asked;
        EXPECT_TRUE(std::isfinite(rig.Memory().m_CurrentStatePreviousTime)) << c.asked;
    }
}

TEST(StateMachineRequestTests, ARequestForAStateThatDoesNotExistStaysPending)
{
    StateMachineDescription machine;
    machine.states = {ClipState(0), ClipState(1)};
    StateMachineRig rig(OneMachine(machine));
    // No state has this id. The request is kept rather than dropped, and the machine carries on
    // without a transition.
    rig.Request().m_StateID = 4242;
    rig.Memory().m_ActiveGotoState = true;
    rig.Step(0.1f);
    EXPECT_TRUE(rig.Memory().m_ActiveGotoState);
    EXPECT_FALSE(rig.Memory().m_InTransition);
}

TEST(StateMachineStateTests, AStateAtSpeedZeroNeverAdvancesNorDoesItsNormalisedTransition)
{
    StateMachineDescription machine;
    machine.states = {ClipState(0), ClipState(1)};
    // Speed zero makes the state's duration infinite, so a step of 0.1 adds 0.1 / infinity = 0
    // cycles. The fade's length is a share of that duration, so the transition starts but its
    // progress stays at 0.
    machine.states[0].speed = 0.0f;
    machine.states[0].transitions = {OnTrigger(1, 0.5f)};
    StateMachineRig rig(OneMachine(machine));
    rig.Step(0.1f);
    EXPECT_TRUE(std::isinf(rig.Memory().m_CurrentStateDuration));
    EXPECT_EQ(rig.Memory().m_CurrentStatePreviousTime, 0.0f);
    rig.Set(kGo, true);
    rig.Step(0.1f);
    rig.Step(0.1f);
    EXPECT_TRUE(rig.Memory().m_InTransition);
    EXPECT_EQ(rig.Memory().m_TransitionTime, 0.0f);
}

TEST(StateMachineStateTests, MirroringShiftsEveryClipByHalfACycleAndFlipsItsMirror)
{
    StateMachineDescription machine;
    machine.states = {ClipState(0)};
    machine.states[0].trees = {{[]
                                {
                                    animator_constants::BlendNodeDescription root;
                                    root.type = kBlendDirect;
                                    root.children = {1, 2};
                                    // Both children take their weight from parameter 101, so
                                    // setting it to 0.5 gives both clips a part and both appear as
                                    // inputs.
                                    root.childParameters = {101, 101};
                                    return root;
                                }(),
                                animator_constants::BlendLeaf(0),
                                []
                                {
                                    animator_constants::BlendNodeDescription leaf =
                                        animator_constants::BlendLeaf(1);
                                    leaf.mirror = true;
                                    leaf.cycleOffset = 0.125f;
                                    return leaf;
                                }()}};
    machine.states[0].mirrorParameter = 100;
    machine.states[0].cycleOffset = 0.25f;
    for (bool mirrored : {false, true})
    {
        SCOPED_TRACE(mirrored);
        StateMachineRig rig(OneMachine(machine, {kBoolValue, kFloatValue}));
        rig.Set(100u, mirrored);
        rig.Set(101u, 0.5f);
        rig.Step(0.1f);
        const auto& inputs = rig.Graph().Port(0, kCurrentSide)->inputs;
        ASSERT_EQ(inputs.size(), 2u);
        // Offsets add up: 0.25 from the state, 0.125 from the second leaf and 0.5 for mirroring,
        // so the second clip goes from 0.375 to 0.875. The state's mirror inverts the leaf's own
        // flag, so the leaf marked as mirrored plays unmirrored in a mirrored state.
        const float shift = mirrored ? 0.5f : 0.0f;
        EXPECT_FLOAT_EQ(inputs[0].clip.m_CycleOffset, 0.25f + shift);
        EXPECT_FLOAT_EQ(inputs[1].clip.m_CycleOffset, 0.375f + shift);
        EXPECT_EQ(inputs[0].clip.m_Mirror, mirrored);
        EXPECT_EQ(inputs[1].clip.m_Mirror, !mirrored);
    }
}

TEST(StateMachineStateTests, AnEmptyStateHoldsThePoseOnlyWhenItWritesNoDefaults)
{
    for (bool writeDefaults : {false, true})
    {
        SCOPED_TRACE(writeDefaults);
        StateMachineDescription machine;
        machine.states = {{}};
        // With a tree index of -1 the state has no motion. If it writes no defaults it gets one
        // input that is not a clip, to hold the pose; if it writes them it gets no input.
        machine.states[0].treeIndices = {-1};
        machine.states[0].writeDefaults = writeDefaults;
        StateMachineRig rig(OneMachine(machine));
        rig.Step(0.1f);
        rig.Step(0.1f);
        const auto& inputs = rig.Graph().Port(0, kCurrentSide)->inputs;
        ASSERT_EQ(inputs.size(), writeDefaults ? 0u : 1u) << "held once, not every frame";
        if (!writeDefaults)
            EXPECT_FALSE(inputs[0].isClip);
    }
}

TEST(StateMachineStateTests, AMachineWithoutStatesOnlyClearsItsAutoWeights)
{
    StateMachineDescription machine;
    machine.motionSetCount = 2;
    StateMachineRig rig(OneMachine(machine));
    // Nonzero beforehand, so that the zero below shows the clearing, which must happen even with
    // no state to evaluate.
    rig.Memory().m_MotionSetAutoWeightArray.data()[1] = 0.5f;
    rig.Step(0.1f);
    EXPECT_EQ(rig.Memory().m_MotionSetAutoWeightArray.data()[0], 0.0f);
    EXPECT_EQ(rig.Memory().m_MotionSetAutoWeightArray.data()[1], 0.0f);
    EXPECT_TRUE(rig.Graph().m_Log.empty());
    EXPECT_EQ(rig.Output().m_CurrentStateMessage, kNoStateMessage);
}

TEST(StateMachineStateTests, WithoutABehaviourRecordNoTransitionIsTested)
{
    StateMachineDescription machine;
    machine.states = {ClipState(0), ClipState(1)};
    machine.states[0].transitions = {OnTrigger(1, 0.0f)};
    StateMachineRig rig(OneMachine(machine));
    // Without the record transitions are skipped even with the trigger raised, while the state's
    // clock still moves by 0.1.
    rig.m_WithMessages = false;
    rig.Set(kGo, true);
    rig.Step(0.1f);
    EXPECT_FALSE(rig.Memory().m_InTransition);
    EXPECT_NEAR(rig.Memory().m_CurrentStatePreviousTime, 0.1f, 1e-6f) << "the state still plays";
}
} // namespace
