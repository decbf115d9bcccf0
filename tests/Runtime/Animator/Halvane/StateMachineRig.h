/*
 * Builds the runtime records of a controller from a test description and evaluates its first state
 * machine once per Step. A test sets parameters or the goto request, calls Step, then reads the
 * output, the recorded graph and messages, and the consumed triggers. Memory and parameter values
 * carry over between Steps, so a run of Steps plays like consecutive frames. The input, memory and
 * workspace records come from one counting allocator, and the destructor hands them back and
 * checks that no block is left.
 */
#pragma once

#include "Runtime/Animator/Halvane/ControllerRecords.h"
#include "Runtime/Animator/Halvane/StateMachineEvaluation.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"
#include "tests/support/StateMachineDoubles.h"

#include <gtest/gtest.h>

#include <deque>
#include <type_traits>
#include <vector>

// One controller's first state machine run frame by frame as its controller
// runs it: records made from the constant, the input filled for each frame,
// and after the frame every consumed trigger cleared.
class StateMachineRig
{
public:
    // The same lengths go to the recording graph and to the clip table, so both agree on how long
    // clip i is. The description needs at least one machine, because Machine(0) is read already in
    // the initializer list.
    explicit StateMachineRig(const animator_constants::ControllerDescription& description,
                             std::vector<float> clipLengths = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f})
        : m_Blocks(description), m_Graph(m_Blocks.Machine(0).m_MotionSetCount, clipLengths)
    {
        using namespace halvane::animation;
        for (float length : clipLengths)
        {
            ClipMuscleConstant& clip = m_ClipRecords.emplace_back();
            clip.m_StopTime = length;
        }
        // The table holds addresses into m_ClipRecords, which must not lose elements while Step
        // still passes the table on.
        for (const ClipMuscleConstant& clip : m_ClipRecords)
            m_ClipTable.push_back(&clip);
        ControllerConstant& constant = m_Blocks.Get();
        m_Input = CreateControllerInput(constant, m_Allocator);
        m_Memory = CreateControllerMemory(constant, m_Allocator);
        m_Workspace = CreateControllerWorkspace(constant, m_Allocator);
    }
    // Uses EXPECT because googletest's fatal assertions cannot be used in a destructor. The count
    // is taken after the three destroy calls, so a block they fail to give back shows up here in
    // whichever test used the rig.
    ~StateMachineRig()
    {
        using namespace halvane::animation;
        DestroyControllerInput(m_Input, m_Allocator);
        DestroyControllerMemory(m_Memory, m_Allocator);
        DestroyControllerWorkspace(m_Workspace, m_Allocator);
        EXPECT_EQ(m_Allocator.LiveBlocks(), 0u);
    }
    // A copy would destroy the same three records a second time, and its clip table would point
    // into the other rig's deque.
    StateMachineRig(const StateMachineRig&) = delete;
    StateMachineRig& operator=(const StateMachineRig&) = delete;

    // Runs one frame: fill the input, bind the workspace, evaluate, then collect and clear
    // triggers. The assertion below leaves only this function, so a calling test carries on after
    // it fails.
    void Step(float deltaTime)
    {
        using namespace halvane::animation;
        ASSERT_NE(m_Workspace, nullptr);
        StateMachineInput input;
        input.m_DeltaTime = deltaTime;
        input.m_Clips = m_ClipTable;
        input.m_Speed = m_Input->m_Speed;
        input.m_Values = m_Memory->m_Values.Get();
        // Motion set 0 has full weight and the others share one setting: three sets with
        // m_SyncedWeight 0.25 get 1, 0.25, 0.25. The weights are rewritten each frame, so a change
        // to m_SyncedWeight takes effect at the next Step.
        for (uint32_t i = 0; i < m_Blocks.Machine(0).m_MotionSetCount; ++i)
            m_Workspace->m_MotionSetWeights[i] = i == 0 ? 1.0f : m_SyncedWeight;
        input.m_MotionSetWeights = m_Workspace->m_MotionSetWeights;
        input.m_GotoStateRequest = &m_Input->m_GotoStateRequests[0];
        // A step of zero time does not start the first evaluation. Step(0) followed by Step(0.1f)
        // shows the machine kNotEvaluated and then kFirstEvaluation.
        if (deltaTime != 0.0f && m_Memory->m_FirstEval == kNotEvaluated)
            m_Memory->m_FirstEval = kFirstEvaluation;
        input.m_FirstEval = m_Memory->m_FirstEval;
        input.m_Messages = m_WithMessages ? &m_Messages : nullptr;
        StateMachineOutput& output = Output();
        output.m_Graph = &m_Graph;
        StateMachineWorkspace& workspace = *m_Workspace->m_StateMachineWorkspaces[0];
        workspace.m_Parameters = m_Blocks.Get().m_ValueArrayConstant.Get();
        workspace.m_TriggerConsumedFlags = m_Workspace->m_TriggerConsumedFlags;
        EvaluateStateMachine(m_Blocks.Machine(0), input, output, Memory(), workspace);

        ValueArray& values = Values();
        // Sized and reset each frame, so a trigger consumed two frames ago no longer reads as
        // consumed.
        m_Consumed.assign(values.m_BoolValues.size(), false);
        for (uint32_t i = 0; i < values.m_BoolValues.size(); ++i)
            if (m_Workspace->m_TriggerConsumedFlags != nullptr && m_Workspace->m_TriggerConsumedFlags[i] != 0)
            {
                // The flag is noted before it is wiped, since the test can ask about it only after
                // Step returns. Resetting the value stops the trigger from firing again next
                // frame, and resetting the flag stops a later Step from clearing a trigger the
                // test has set anew.
                m_Consumed[i] = true;
                values.m_BoolValues.data()[i] = false;
                m_Workspace->m_TriggerConsumedFlags[i] = 0;
            }
        // The animator marks the first evaluation done once it has run.
        if (m_Memory->m_FirstEval == kFirstEvaluation)
            m_Memory->m_FirstEval = kEvaluated;
    }

    halvane::animation::StateMachineMemory& Memory() { return *StateMachineMemoryAt(*m_Memory, 0); }
    halvane::animation::StateMachineOutput& Output() { return *m_Workspace->m_StateMachineOutputs[0]; }
    halvane::animation::ValueArray& Values() { return *m_Memory->m_Values.Get(); }
    // Step passes the address of this request, so edits made before a Step are seen by it. Step
    // itself does not reset the request.
    halvane::animation::GotoStateRequest& Request() { return m_Input->m_GotoStateRequests[0]; }
    animator_constants::RecordingStateGraph& Graph() { return m_Graph; }
    animator_constants::RecordingMessages& Messages() { return m_Messages; }
    // Bool, trigger, int and float parameters by id (100 + their place).
    template <class T>
    void Set(uint32_t id, T value)
    {
        using namespace halvane::animation;
        // Two lookups are needed: the id gives a slot among all parameters, and the slot's m_Index
        // gives the place within its kind. With parameters float, bool, float, id 102 is slot 2
        // but float element 1.
        const ValueArrayConstant* parameters = m_Blocks.Get().m_ValueArrayConstant.Get();
        const int32_t slot = FindValueIndex(parameters, id);
        ASSERT_GE(slot, 0);
        const ValueConstant& parameter = parameters->m_ValueArray.data()[slot];
        // T alone picks the array, so it must match the parameter's kind. Types other than bool
        // and int32_t, uint32_t among them, go to the floats.
        if constexpr (std::is_same_v<T, bool>)
            Values().m_BoolValues.data()[parameter.m_Index] = value;
        else if constexpr (std::is_same_v<T, int32_t>)
            Values().m_IntValues.data()[parameter.m_Index] = value;
        else
            Values().m_FloatValues.data()[parameter.m_Index] = value;
    }
    // Takes the place among the bools, not a parameter id. A trigger consumed in the last Step
    // already reads false here; Consumed tells that case apart.
    bool Bool(uint32_t index) { return Values().m_BoolValues.data()[index]; }
    // Whether bool index `index` was consumed in the last frame.
    bool Consumed(uint32_t index) const { return index < m_Consumed.size() && m_Consumed[index]; }

    bool m_WithMessages = true;
    float m_SyncedWeight = 0.0f;

private:
    CountingAllocator m_Allocator;
    // Must stay declared before m_Graph, whose initializer reads the motion-set count from it.
    animator_constants::ControllerBlocks m_Blocks;
    animator_constants::RecordingStateGraph m_Graph;
    animator_constants::RecordingMessages m_Messages;
    // A deque keeps its elements in place as it grows at the end, so pointers to the clips stay
    // valid.
    std::deque<ClipMuscleConstant> m_ClipRecords;
    std::vector<const ClipMuscleConstant*> m_ClipTable;
    halvane::animation::ControllerInput* m_Input = nullptr;
    halvane::animation::ControllerMemory* m_Memory = nullptr;
    halvane::animation::ControllerWorkspace* m_Workspace = nullptr;
    // Empty until the first Step, which is why Consumed checks the size and answers false.
    std::vector<bool> m_Consumed;
};

// A state playing clip `clip` through a one-leaf tree.
inline animator_constants::StateDescription ClipState(uint32_t clip)
{
    animator_constants::StateDescription state;
    state.trees = {{animator_constants::BlendLeaf(clip)}};
    return state;
}
