/*
 * Plays small controller assets through an AnimatorControllerPlayable and checks the animated
 * output, the answers of the parameter calls and the state queries. Play puts the playable over a
 * TestController, RunFrame advances it, and m_Player.Float(0) reads the result. The shelf's clips
 * hold the distinct constants 1, 3 and 5, so the number read tells which clip or blend was played.
 * Tests that rebind the controller or force an update by hand call AllocateMemoryRecursive before
 * the next evaluation. The assets are locals of each test.
 */
#include "Runtime/Animator/AnimationLayerMixerPlayable.h"
#include "Runtime/Director/FrameData.h"
#include "tests/Runtime/Animator/ControllerPlayableRig.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Behaviours whose every method runs `handler`.
class HandlerBehaviours final : public StateMachineBehaviourInvoker
{
public:
    // The message is logged before the handler runs, so a handler that swaps the controller still
    // leaves the message that set it off on record. An unset handler is simply skipped.
    Outcome Invoke(int32_t, const BehaviourMessageArguments& arguments) override
    {
        messages.push_back(arguments.m_Message);
        if (handler)
            handler();
        return Outcome::Returned;
    }

    std::vector<int32_t> messages;
    std::function<void()> handler;
};

// Parameter ids count up from 100 in the order of parameterKinds, so this names the first
// parameter of a description, which must accept a trigger wherever kGo is set.
constexpr uint32_t kGo = 100;

ControllerDescription TwoStates(float duration = 0.25f)
{
    StateMachineDescription machine;
    machine.states = {PlaysClip(0), PlaysClip(1)};
    // Only state 0 has a way out: kGo leads to state 1 over `duration`. State 1 has no
    // transitions, so a finished transition stays finished.
    machine.states[0].transitions = {OnTrigger(1, kGo, duration)};
    ControllerDescription controller;
    controller.layers = {{}};
    controller.machines = {machine};
    controller.parameterKinds = {kTriggerValue};
    return controller;
}

class ControllerPlayableTests : public ControllerGraphFixture
{
protected:
    // PlaysClip(0), PlaysClip(1) and PlaysClip(2) therefore read as 1, 3 and 5. A test that adds
    // clips or changes their order changes the expected values throughout.
    ControllerPlayableTests()
    {
        shelf.AddConstant(1.0f);
        shelf.AddConstant(3.0f);
        shelf.AddConstant(5.0f);
        shelf.Bind(constant);
    }

    ClipShelf shelf;
};

TEST_F(ControllerPlayableTests, ATriggeredTransitionBlendsBothStatesClipsAndConsumesTheTrigger)
{
    TestController asset(TwoStates(), shelf, *layout.constant);
    AnimatorControllerPlayable& controller = Play(asset);
    RunFrame();
    EXPECT_FLOAT_EQ(m_Player.Float(0), 1.0f) << "the default state plays its clip";

    EXPECT_EQ(controller.SetTrigger(kGo), AnimatorControllerPlayable::kParameterDone);
    RunFrame();
    // Starts as true so that the false expected below must have been written by GetBool.
    bool go = true;
    controller.GetBool(kGo, go);
    EXPECT_FALSE(go) << "the transition consumed the trigger";
    EXPECT_TRUE(controller.IsInTransition(0));
    EXPECT_FLOAT_EQ(m_Player.Float(0), 1.0f) << "no progress in the frame the transition starts";

    RunFrame();
    // The weight 0.4 is an advance of 0.1 over the 0.25 duration, which gives 0.6 * 1 + 0.4 * 3 =
    // 1.8.
    EXPECT_NEAR(m_Player.Float(0), 0.6f * 1.0f + 0.4f * 3.0f, 1e-5f);

    // Progress goes from 0.4 to 0.8 and then past 1, so the second of these frames ends the
    // transition and the third plays state 1 alone.
    for (int i = 0; i < 3; ++i)
        RunFrame();
    EXPECT_FALSE(controller.IsInTransition(0));
    EXPECT_FLOAT_EQ(m_Player.Float(0), 3.0f);
    AnimatorStateInfo current;
    ASSERT_TRUE(controller.GetLayerStateInfo(0, AnimatorControllerPlayable::kCurrentState, current));
    EXPECT_EQ(current.m_NameHash, 1010u);
}

TEST_F(ControllerPlayableTests, ABehaviourRebindingTheControllerMidUpdateEndsTheUpdate)
{
    // Going through an entry junction tells the behaviours of the nested
    // machine at once, while the machine is still resolving.
    StateMachineDescription machine;
    machine.states = {PlaysClip(0), PlaysClip(1)};
    // The trigger leads to the first junction instead of a state. The junction's one transition
    // has no conditions and goes on to state 1, so the machine passes through it within a single
    // update.
    machine.states[0].transitions = {OnTrigger(halvane::animation::kFirstJunctionDestination, kGo, 0.25f)};
    animator_constants::JunctionDescription entry;
    entry.fullPath = 7;
    entry.transitions = {{1, {}}};
    machine.junctions = {entry};
    ControllerDescription junctioned = TwoStates();
    junctioned.machines = {machine};
    StateMachineDescription other;
    other.states = {PlaysClip(2)};
    ControllerDescription replacement = TwoStates();
    replacement.machines = {other};

    for (bool replace : {true, false})
    {
        SCOPED_TRACE(replace ? "replaced" : "removed");
        TestController asset(junctioned, shelf, *layout.constant);
        // The lookup range carries 7, the same number as entry.fullPath, which is how the
        // behaviour is found for the nested machine.
        asset.m_Lookup.m_Ranges = {{7, 0, 0, 1}};
        asset.m_Lookup.m_Indices = {0};
        TestController next(replacement, shelf, *layout.constant);
        AnimatorControllerPlayable& controller = Play(asset);
        HandlerBehaviours behaviours;
        const int32_t unresolved[] = {500};
        controller.BindStateMachineBehaviours(behaviours, 33, unresolved);
        // Runs from inside the controller's own update. Everything it captures by reference lives
        // until the end of this pass of the loop, as does the controller it changes.
        behaviours.handler = [&] { controller.SetController(replace ? &next : nullptr); };
        RunFrame();
        controller.SetTrigger(kGo);
        RunFrame();
        // Exactly one message: once the handler has rebound the controller, the rest of the old
        // update must tell the behaviours nothing more, neither of leaving state 0 nor of entering
        // state 1.
        EXPECT_EQ(behaviours.messages, std::vector<int32_t>{kStateMachineEnter});
        EXPECT_EQ(controller.IsValid(), replace);
        // A swapped-in controller brings new playables, which need their memory before the next
        // frame evaluates them. The same calls run with the controller removed, to show that a
        // frame without one passes.
        AllocateMemoryRecursive(&controller, constant);
        RunFrame();
        if (replace)
            EXPECT_FLOAT_EQ(m_Player.Float(0), 5.0f) << "the replacement plays from its default state";
        EXPECT_EQ(behaviours.messages.size(), 1u);
        // The assets and the behaviours die at the end of each pass, so the playable that refers
        // to them is taken down first: the player stops, the memory is released, then the playable
        // is destroyed. Clearing m_Controller leaves no pointer to it.
        m_Player.Stop();
        ReleaseRecursive(m_Controller);
        m_Controller->DestroyRecursive(m_Animation);
        m_Controller = nullptr;
    }
}

TEST_F(ControllerPlayableTests, AnOverriddenClipIsPlayedByItsReplacement)
{
    TestController asset(TwoStates(), shelf, *layout.constant);
    // Clip 0 is swapped for clip 2, so the default state reads 5 instead of 1. The second pair has
    // no replacement, and its clip belongs to state 1, which this test doesn't enter.
    asset.m_Overrides = {{shelf.ClipAt(0), shelf.ClipAt(2)}, {shelf.ClipAt(1), nullptr}};
    Play(asset);
    RunFrame();
    EXPECT_FLOAT_EQ(m_Player.Float(0), 5.0f);
}

TEST_F(ControllerPlayableTests, ParametersAnswerByTypeDriverAndPresence)
{
    ControllerDescription description = TwoStates();
    // Ids 100 to 104: a float, an int, a bool, a trigger, a driven float.
    description.parameterKinds = {kFloatValue, kIntValue, kBoolValue, kTriggerValue, kFloatValue};
    TestController asset(description, shelf, *layout.constant);
    // Parameter index 4 is id 104. Once driven it refuses SetFloat, and its value comes from the
    // evaluation instead.
    asset.Drive(4, 0);
    AnimatorControllerPlayable& controller = Play(asset);
    using P = AnimatorControllerPlayable;

    EXPECT_EQ(controller.SetFloat(101, 2.0f), P::kParameterWrongType);
    EXPECT_EQ(controller.SetFloat(999, 2.0f), P::kParameterNotFound);
    EXPECT_EQ(controller.SetFloat(104, 2.0f), P::kParameterDriven);
    EXPECT_EQ(controller.SetFloat(100, 2.5f), P::kParameterDone);
    EXPECT_EQ(controller.SetInteger(101, 7), P::kParameterDone);
    EXPECT_EQ(controller.SetInteger(100, 7), P::kParameterWrongType);
    EXPECT_EQ(controller.SetTrigger(102), P::kParameterDone) << "a bool takes a trigger";
    EXPECT_EQ(controller.SetBool(103, true), P::kParameterDone) << "a trigger takes a bool";

    float f = 9.0f;
    EXPECT_EQ(controller.GetFloat(100, f), P::kParameterDone);
    EXPECT_FLOAT_EQ(f, 2.5f);
    int32_t i = 9;
    EXPECT_EQ(controller.GetInteger(101, i), P::kParameterDone);
    EXPECT_EQ(i, 7);
    // f still holds 2.5 from the read above, so the 0 expected next shows that a refused read
    // overwrites the caller's variable.
    EXPECT_EQ(controller.GetFloat(101, f), P::kParameterWrongType);
    EXPECT_FLOAT_EQ(f, 0.0f) << "a refused read writes 0";
    bool b = false;
    EXPECT_EQ(controller.GetBool(102, b), P::kParameterDone);
    EXPECT_TRUE(b);
    EXPECT_EQ(controller.ResetTrigger(102), P::kParameterDone);
    controller.GetBool(102, b);
    EXPECT_FALSE(b);

    RunFrame();
    EXPECT_EQ(controller.GetFloat(104, f), P::kParameterDone) << "a driven parameter can be read";
    EXPECT_FLOAT_EQ(f, 1.0f) << "it holds the animated value after the evaluation";
}

TEST_F(ControllerPlayableTests, AControllerWithoutACompiledConstantAnswersNotBound)
{
    TestController asset(TwoStates(), shelf, *layout.constant);
    AnimatorControllerPlayable& controller = Play(asset);
    RunFrame();
    ASSERT_TRUE(controller.IsValid());

    asset.m_Compiled = false;
    // The asset itself stays assigned. Only this check notices that its compiled constant has
    // gone, or has come back, and unbinds or binds the playable accordingly.
    controller.CheckControllerConstant();
    EXPECT_FALSE(controller.IsValid());
    float f = 9.0f;
    EXPECT_EQ(controller.GetFloat(kGo, f), AnimatorControllerPlayable::kControllerNotBound);
    EXPECT_FLOAT_EQ(f, 0.0f);
    EXPECT_EQ(controller.SetTrigger(kGo), AnimatorControllerPlayable::kControllerNotBound);
    EXPECT_EQ(controller.GetLayerCount(), 0);
    // A frame must also pass while nothing is bound.
    RunFrame();

    asset.m_Compiled = true;
    controller.CheckControllerConstant();
    AllocateMemoryRecursive(&controller, constant);
    RunFrame();
    EXPECT_TRUE(controller.IsValid());
    EXPECT_FLOAT_EQ(m_Player.Float(0), 1.0f) << "bound again, the default state plays";
}

TEST_F(ControllerPlayableTests, LayerZeroAlwaysWeighsOneAndLaterLayersTheirWeight)
{
    StateMachineDescription first;
    first.states = {PlaysClip(0)};
    StateMachineDescription second;
    second.states = {PlaysClip(1)};
    ControllerDescription description;
    // The first number picks the state machine, the third marks the layer as additive and the last
    // is its weight. Layer 0 is given 0.2 on purpose, to show that the mixer gets 1 all the same.
    description.layers = {{0, 0, 0, 0.2f}, {1, 0, 0, 0.3f}, {2, 0, 1, 0.5f}};
    description.machines = {first, second, second};
    description.parameterKinds = {kTriggerValue};
    TestController asset(description, shelf, *layout.constant);
    AnimatorControllerPlayable& controller = Play(asset);
    RunFrame();

    AnimationLayerMixerPlayable* layers = controller.GetLayerMixer();
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(layers->GetInputCount(), 3);
    EXPECT_FLOAT_EQ(Playable::GetInputWeight(layers, 0), 1.0f) << "whatever its stored weight";
    EXPECT_FLOAT_EQ(Playable::GetInputWeight(layers, 1), 0.3f);
    EXPECT_FLOAT_EQ(Playable::GetInputWeight(layers, 2), 0.5f);
    EXPECT_EQ(layers->GetLayer(1).m_Additive, 0);
    EXPECT_EQ(layers->GetLayer(2).m_Additive, 1);
    // 1 overridden by 3 at 0.3; the additive layer's constant clip is its
    // own reference, so it adds nothing.
    EXPECT_NEAR(m_Player.Float(0), 0.7f * 1.0f + 0.3f * 3.0f, 1e-5f);
}

TEST_F(ControllerPlayableTests, StateQueriesRefuseWhatNoLayerOrTransitionHolds)
{
    TestController asset(TwoStates(), shelf, *layout.constant);
    AnimatorControllerPlayable& controller = Play(asset);
    RunFrame();
    LogCapture log;

    AnimatorStateInfo info;
    EXPECT_FALSE(controller.GetLayerStateInfo(0, AnimatorControllerPlayable::kNextState, info))
        << "no next state while idle";
    EXPECT_TRUE(log.Take().empty());
    ASSERT_TRUE(controller.GetLayerStateInfo(0, AnimatorControllerPlayable::kCurrentState, info));
    EXPECT_EQ(info.m_NameHash, 1000u);
    EXPECT_EQ(info.m_FullPathHash, 1002u);
    EXPECT_EQ(info.m_Loop, 1);
    EXPECT_FALSE(controller.GetStateInfo(0, 2, info)) << "past the machine's states";

    // The controller has one layer, so 1 is the first index past the end. Unlike the missing next
    // state above, a bad layer index is logged.
    for (int32_t layer : {-1, 1, 5})
    {
        EXPECT_FALSE(controller.GetLayerStateInfo(layer, AnimatorControllerPlayable::kCurrentState, info));
        const std::vector<std::string> messages = log.TakeMessages();
        // On the first pass this also shows that the refused GetStateInfo call above logged
        // nothing.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("Invalid Layer Index '" + std::to_string(layer) + "'"), std::string::npos)
            << messages[0];
    }
}
} // namespace

namespace
{
TEST_F(ControllerPlayableTests, ARecordedMemoryIsRestoredInPlaceAndPlayedBack)
{
    ControllerDescription description = TwoStates();
    description.parameterKinds = {kTriggerValue, kFloatValue};
    TestController asset(description, shelf, *layout.constant);
    AnimatorControllerPlayable& controller = Play(asset);
    controller.SetFloat(101, 2.5f);
    RunFrame();
    controller.CompactControllerMemory();
    ASSERT_NE(controller.GetMemoryBlockSize(), 0u);
    float f = 0.0f;
    controller.GetFloat(101, f);
    EXPECT_FLOAT_EQ(f, 2.5f) << "the block holds what the records held";
    const ControllerMemory* block = controller.GetControllerMemory();
    // A copy is needed because the frames below go on writing to the controller's own memory.
    animator_constants::Blob<ControllerMemory> recorded(const_cast<ControllerMemory&>(*block));

    // Moves both the parameter and the state machine away from the recording, so that the restore
    // has something to undo.
    controller.SetFloat(101, -1.0f);
    controller.SetTrigger(kGo);
    RunFrame();
    RunFrame();
    ASSERT_TRUE(controller.IsInTransition(0));

    controller.RestoreControllerMemory(recorded.Get());
    EXPECT_EQ(controller.GetControllerMemory(), block) << "a snapshot of the same controller fits in place";
    EXPECT_TRUE(controller.GetControllerMemory()->m_InPlayback);
    EXPECT_FALSE(controller.IsInTransition(0));
    controller.GetFloat(101, f);
    EXPECT_FLOAT_EQ(f, 2.5f);

    RunFrame();
    // 7 is neither a clip's constant nor a blend of 1 and 3, so no clip of this controller wrote
    // it.
    EXPECT_FLOAT_EQ(m_Player.Float(0), 7.0f) << "both sides were dropped and playback does not rebuild them";
    FrameData frame;
    frame.time = 0.1;
    // The order matters: the forced update rebuilds the playables of the restored state, these
    // then get their memory, and only then can the root be evaluated.
    controller.UpdateFrame(frame, true);
    AllocateMemoryRecursive(&controller, constant);
    m_Player.EvaluateRoot(&controller);
    EXPECT_FLOAT_EQ(m_Player.Float(0), 1.0f) << "a forced update rebuilds the restored state";
}
} // namespace
