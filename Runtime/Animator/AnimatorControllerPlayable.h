#pragma once

#include "Runtime/Animator/AnimationPlayable.h"
#include "Runtime/Animator/AnimatorStateInfo.h"
#include "Runtime/Animator/Halvane/ControllerRecords.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/Animator/StateMachineBehaviourMessages.h"

#include <cstdint>
#include <vector>

class AnimationLayerMixerPlayable;
class AnimationMixerPlayable;

// Runs one controller inside a graph: below it a layer mixer with one
// motion-set mixer per layer, whose leaves the controller's state machines
// build and drive once per frame. Owns the controller's run-time records,
// and answers the animator's parameter, layer and state queries.
class AnimatorControllerPlayable final : public AnimationPlayable, public StateMachineBehaviourSource
{
public:
    // Answers of the parameter accessors.
    enum ParameterResult : int32_t
    {
        kParameterDone = 1,
        kParameterWrongType = 2,
        kParameterNotFound = 4,
        kControllerNotBound = 8,
        kParameterDriven = 16, // setters only: an animated value drives it
    };
    enum LayerState : int32_t
    {
        kCurrentState = 0,
        kNextState = 1,
        kExitState = 2,
    };

    AnimatorControllerPlayable();
    ~AnimatorControllerPlayable() override;

    void SetController(RuntimeAnimatorController* controller);
    RuntimeAnimatorController* GetController() const { return m_Controller; }
    // Binds afresh when the controller's compiled constant changed.
    void CheckControllerConstant();

    void PrepareFrame(const FrameData& frameData) override;
    // `forced` runs even while a recorded frame is played back.
    void UpdateFrame(const FrameData& frameData, bool forced);
    void ReleaseResources() override;
    void Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                  EvaluationOutput& output) override;
    void CollectAnimationClips(std::vector<AnimationClip*>& clips) override;
    void PrepareEvaluation(const EvaluationConstant& constant,
                           const EvaluationOutput* previousOutput) override;
    void InvalidateMemory() override;

    int32_t GetFloat(uint32_t id, float& value) const;
    int32_t SetFloat(uint32_t id, float value);
    int32_t GetInteger(uint32_t id, int32_t& value) const;
    int32_t SetInteger(uint32_t id, int32_t value);
    int32_t GetBool(uint32_t id, bool& value) const;
    int32_t SetBool(uint32_t id, bool value);
    int32_t ResetTrigger(uint32_t id) { return SetBool(id, false); }
    int32_t SetTrigger(uint32_t id) { return SetBool(id, true); }

    bool IsValid() const override { return m_Memory != nullptr; }
    bool HasBehaviours() const override { return !m_Behaviours.empty(); }
    const std::vector<int32_t>& GetBehaviours() const override { return m_Behaviours; }
    const BehaviourLookup* GetBehaviourLookup() const override;
    StateMachineBehaviourSender& GetBehaviourSender() { return m_Sender; }
    // From the controller asset's behaviour references, the animator's own
    // copies of those not shared between animators, and who runs their
    // methods; once per binding. Releasing destroys the copies.
    void BindStateMachineBehaviours(StateMachineBehaviourInvoker& invoker, int32_t animatorInstanceID,
                                    std::span<const int32_t> controllerBehaviours);
    // With the controller asset's own behaviour references.
    void BindStateMachineBehaviours(StateMachineBehaviourInvoker& invoker, int32_t animatorInstanceID) override;
    void ReleaseStateMachineBehaviours() override;
    void CollectControllerPlayables(std::vector<AnimatorControllerPlayable*>& controllers) override;
    void LinkAssetUsers(std::vector<int32_t>& assets) override;

    int32_t GetLayerCount() const;
    // Warns, naming the controller, of a layer out of range.
    bool ValidateLayerIndex(int32_t layer) const;
    const halvane::animation::StateMachineMemory* GetStateMachineMemory(int32_t layer) const;
    // The messages the layer's state machine raised in its last update.
    const halvane::animation::StateMachineOutput* GetStateMachineOutput(int32_t layer) const;
    // Null for a layer out of range or without a controller.
    const halvane::animation::LayerConstant* GetLayerConstant(int32_t layer) const
    {
        return IsValid() ? Layer(layer) : nullptr;
    }
    // The owner's immediate update: the machines advance by `deltaTime` even
    // while a recorded frame plays back; a first update counts as the first
    // evaluation when time passes or the owner is disabled.
    void UpdateForced(float deltaTime, bool ownerEnabled);
    bool IsInTransition(int32_t layer) const;
    bool GetStateInfo(int32_t layer, int32_t stateIndex, AnimatorStateInfo& info) const;
    bool GetLayerStateInfo(int32_t layer, LayerState which, AnimatorStateInfo& info) const;
    void MarkFirstEvaluationDone();

    // The controller memory laid out as one block, as a recorder keeps it.
    void CompactControllerMemory();
    // Takes a recorded memory, in place when it fits the present block, and
    // plays it back: frames no longer advance the machines, which rebuild
    // both sides of every motion set from it at their next evaluation.
    void RestoreControllerMemory(const halvane::animation::ControllerMemory& snapshot);
    // 0 while the memory is made of separate records.
    uint32_t GetMemoryBlockSize() const { return m_MemoryBlockSize; }

    halvane::animation::ControllerInput* GetControllerInput() { return m_Input; }
    const halvane::animation::ControllerMemory* GetControllerMemory() const { return m_Memory; }
    const halvane::animation::ControllerWorkspace* GetControllerWorkspace() const { return m_Workspace; }
    AnimationLayerMixerPlayable* GetLayerMixer() const;

private:
    void RebuildController();
    void ReleaseControllerBinding();
    void BuildControllerGraph();
    void UpdateController(float deltaTime);
    void RunStateMachines(float deltaTime);
    // Records and sub-graphs let go of while the machines run are kept
    // until they return: a behaviour handler may rebind the controller.
    void RetireGraph(AnimationPlayable* graph);
    void DestroyRetired();
    void DestroyMemory(halvane::animation::ControllerMemory* memory, uint32_t blockSize);
    void FillMotionSetWeights(uint32_t stateMachine, int32_t& owningLayer) const;
    void ApplyLayerWeights();
    const halvane::animation::LayerConstant* Layer(int32_t index) const;

    // The parameter's value slot when it exists and has one of the kinds.
    template <class Value>
    int32_t FindParameter(uint32_t id, uint32_t kind, uint32_t otherKind, bool setting, Value*& value) const;

    RuntimeAnimatorController* m_Controller = nullptr;
    const halvane::animation::ControllerConstant* m_Constant = nullptr;
    halvane::animation::ControllerInput* m_Input = nullptr;
    halvane::animation::ControllerMemory* m_Memory = nullptr;
    halvane::animation::ControllerWorkspace* m_Workspace = nullptr;
    uint32_t m_MemoryBlockSize = 0;
    std::vector<int32_t> m_Behaviours;
    StateMachineBehaviourSender m_Sender{*this};
    // Taken from the controller at binding: the machines' clip table and the
    // clip objects behind it.
    std::vector<const ClipMuscleConstant*> m_ClipTable;
    std::vector<AnimationClip*> m_ClipAssets;
    // Per state machine, its mixers by motion set.
    std::vector<std::vector<AnimationMixerPlayable*>> m_MotionSetMixers;

    struct RetiredRecords
    {
        halvane::animation::ControllerInput* m_Input;
        halvane::animation::ControllerMemory* m_Memory;
        halvane::animation::ControllerWorkspace* m_Workspace;
        uint32_t m_MemoryBlockSize;
        std::vector<const ClipMuscleConstant*> m_ClipTable;
        std::vector<AnimationClip*> m_ClipAssets;
        std::vector<std::vector<AnimationMixerPlayable*>> m_MotionSetMixers;
    };
    bool m_Updating = false;
    std::vector<RetiredRecords> m_RetiredRecords;
    std::vector<AnimationPlayable*> m_RetiredGraphs;
};
