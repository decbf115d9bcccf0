/*
 * Runs an animator controller's state machines inside a playable graph and sets up the mixers that
 * blend their clips. Binding a controller creates input, memory and workspace records plus a small
 * tree: one layer mixer and, below it, a mixer per layer with a port for the current and the next
 * state. A frame then has three stages: the update evaluates the machines and sets layer weights,
 * the preparation binds the leaves they built, and the evaluation blends the layers and copies
 * mapped values back into the parameters. Behaviours may swap the controller during the update, so
 * anything dropped meanwhile is retired and destroyed once the machines have returned.
 */
#include "Runtime/Animator/AnimatorControllerPlayable.h"

#include "Runtime/Animator/AnimationBindingRecords.h"
#include "Runtime/Animator/AnimationLayerMixerPlayable.h"
#include "Runtime/Animator/AnimationMixerPlayable.h"
#include "Runtime/Animator/ControllerStateGraph.h"
#include "Runtime/Animator/PlayableCasts.h"
#include "Runtime/Animator/StateMachineBehaviourInstances.h"
#include "Runtime/Animator/Halvane/StateMachineEvaluation.h"
#include "Runtime/Animator/Halvane/ValueArrayCopies.h"
#include "Runtime/Director/FrameData.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <type_traits>

using namespace halvane::animation;

namespace
{
// Gives null both for an index outside the array and for a slot that holds no record, so callers
// need a single check.
const StateMachineConstant* MachineAt(const ControllerConstant& constant, uint32_t index)
{
    const RecordSlot<StateMachineConstant>* slot = ElementAt(constant.m_StateMachineArray, int32_t(index));
    return slot != nullptr ? slot->m_Record.Get() : nullptr;
}

// The controller's clip entries as the machines' clip table.
std::vector<const ClipMuscleConstant*> ClipTable(const BindingConstant* binding)
{
    std::vector<const ClipMuscleConstant*> clips;
    // Null clips are pushed too, so position i in the table stays clip entry i. Without a binding
    // the table is simply empty.
    if (binding != nullptr && binding->m_ClipEntries != nullptr)
        for (uint32_t i = 0; i < binding->m_ClipCount; ++i)
            clips.push_back(binding->m_ClipEntries[i].m_Clip);
    return clips;
}
} // namespace

AnimatorControllerPlayable::AnimatorControllerPlayable() = default;

AnimatorControllerPlayable::~AnimatorControllerPlayable()
{
    ReleaseControllerBinding();
}

// Also answers null while no controller is bound, which lets callers pass any layer index without
// testing m_Constant first.
const LayerConstant* AnimatorControllerPlayable::Layer(int32_t index) const
{
    if (m_Constant == nullptr)
        return nullptr;
    const RecordSlot<LayerConstant>* slot = ElementAt(m_Constant->m_LayerArray, index);
    return slot != nullptr ? slot->m_Record.Get() : nullptr;
}

void AnimatorControllerPlayable::SetController(RuntimeAnimatorController* controller)
{
    // Only the pointer is compared here. A controller that keeps its address but gets another
    // constant is caught by CheckControllerConstant.
    if (controller == m_Controller)
        return;
    m_Controller = controller;
    RebuildController();
}

// The records and the graph are built from one particular ControllerConstant. Another address, or
// a constant that appeared or vanished, means they no longer fit, so everything is rebuilt; the
// new memory does not inherit parameter values or state progress.
void AnimatorControllerPlayable::CheckControllerConstant()
{
    const ControllerConstant* current =
        m_Controller != nullptr ? m_Controller->GetControllerConstant() : nullptr;
    if (current != m_Constant)
        RebuildController();
}

// The order matters: the old binding is let go while the members still name it, the new records
// come next, and the graph is last because its shape is read from m_Constant. With no controller
// or no constant this ends with no records and no layer mixer.
void AnimatorControllerPlayable::RebuildController()
{
    ReleaseControllerBinding();
    const ControllerConstant* constant =
        m_Controller != nullptr ? m_Controller->GetControllerConstant() : nullptr;
    if (constant != nullptr)
    {
        halvane::memory::Allocator& allocator = GetAllocator();
        m_Input = CreateControllerInput(*constant, allocator);
        m_Memory = CreateControllerMemory(*constant, allocator);
        m_Workspace = CreateControllerWorkspace(*constant, allocator);
        // A controller the allocator could not bind plays as none.
        if (m_Input != nullptr && m_Memory != nullptr && m_Workspace != nullptr)
        {
            // Set only once all three records exist, so a non-null m_Constant implies that
            // m_Input, m_Memory and m_Workspace are there. Much of this class relies on that and
            // tests m_Constant alone.
            m_Constant = constant;
            m_ClipTable = ClipTable(m_Controller->GetBindingConstant());
            m_ClipAssets = m_Controller->GetAnimationClips();
        }
        else
            ReleaseControllerBinding();
    }
    BuildControllerGraph();
}

void AnimatorControllerPlayable::ReleaseControllerBinding()
{
    // While the machines run they still hold pointers into these records, so they are parked in
    // m_RetiredRecords and the sender is told that the binding is gone. Moving a vector hands over
    // its buffer, which keeps the clip table and the mixer lists at the addresses the machines
    // already have.
    if (m_Updating)
    {
        m_Sender.MarkBindingLost();
        // The machines' stack still reads the tables and mixer lists too.
        m_RetiredRecords.push_back({m_Input, m_Memory, m_Workspace, m_MemoryBlockSize, std::move(m_ClipTable),
                                    std::move(m_ClipAssets), std::move(m_MotionSetMixers)});
    }
    else
    {
        DestroyControllerInput(m_Input, GetAllocator());
        DestroyMemory(m_Memory, m_MemoryBlockSize);
        DestroyControllerWorkspace(m_Workspace, GetAllocator());
    }
    // Reset after either branch: retired records now belong to m_RetiredRecords, and a member that
    // still named them would have them destroyed twice.
    m_MemoryBlockSize = 0;
    m_Input = nullptr;
    m_Memory = nullptr;
    m_Workspace = nullptr;
    m_Constant = nullptr;
    m_MotionSetMixers.clear();
    m_ClipTable.clear();
    m_ClipAssets.clear();
}

// Replaces the whole tree below this playable. The old inputs go through RetireGraph, because a
// rebuild started by a behaviour must not free mixers that the running machine still uses.
void AnimatorControllerPlayable::BuildControllerGraph()
{
    for (int32_t i = GetInputCount() - 1; i >= 0; --i)
    {
        AnimationPlayable* input = GetAnimationInput(i);
        if (input == nullptr)
            continue;
        DisconnectInputWithoutDirty(this, i);
        RetireGraph(input);
    }
    m_MotionSetMixers.clear();
    if (m_Constant == nullptr)
        return;
    auto* layers = CreateAnimationPlayable<AnimationLayerMixerPlayable>(GetAllocator());
    if (layers == nullptr)
        return;
    // Port 0 is reused if an earlier build left it in place; otherwise -1 asks for a new port.
    // GetLayerMixer depends on the layer mixer being at port 0.
    ConnectWithoutDirty(layers, this, 0, GetInputCount() == 0 ? -1 : 0);
    // One list per state machine with one entry per motion set, so layers that share a machine are
    // told apart by motion set. If layers 0 and 2 both use machine 0 with motion sets 0 and 1, the
    // list for machine 0 holds the mixer of layer 0, then that of layer 2.
    m_MotionSetMixers.resize(m_Constant->m_StateMachineArray.size());
    for (uint32_t i = 0; i < m_MotionSetMixers.size(); ++i)
    {
        const StateMachineConstant* machine = MachineAt(*m_Constant, i);
        m_MotionSetMixers[i].assign(machine != nullptr ? machine->m_MotionSetCount : 0, nullptr);
    }
    for (uint32_t i = 0; i < m_Constant->m_LayerArray.size(); ++i)
    {
        const LayerConstant* layer = Layer(int32_t(i));
        auto* mixer = CreateAnimationPlayable<AnimationMixerPlayable>(GetAllocator());
        // The layers built so far stay connected. The rest keep null entries in m_MotionSetMixers,
        // and ApplyLayerWeights stops at the layer mixer's input count.
        if (mixer == nullptr)
            break;
        ConnectWithoutDirty(mixer, layers, 0, -1);
        // Port 0 plays the current state, port 1 the next one.
        ConnectWithoutDirty(nullptr, mixer, 0, -1);
        ConnectWithoutDirty(nullptr, mixer, 0, -1);
        Playable::SetInputWeight(mixer, 0, 1.0f);
        Playable::SetInputWeight(mixer, 1, 1.0f);
        // A layer without a usable machine has already been given its mixer, so that port i of the
        // layer mixer stays layer i for weights, masks and outputs.
        if (layer == nullptr || layer->m_StateMachineIndex >= m_MotionSetMixers.size())
            continue;
        std::vector<AnimationMixerPlayable*>& sets = m_MotionSetMixers[layer->m_StateMachineIndex];
        if (layer->m_StateMachineMotionSetIndex < sets.size())
            sets[layer->m_StateMachineMotionSetIndex] = mixer;
    }
}

// Null means that no graph was built, either because no controller is bound or because the layer
// mixer could not be created.
AnimationLayerMixerPlayable* AnimatorControllerPlayable::GetLayerMixer() const
{
    return GetInputCount() > 0 ? PlayableAs<AnimationLayerMixerPlayable>(GetInput(0)) : nullptr;
}

void AnimatorControllerPlayable::PrepareFrame(const FrameData& frameData)
{
    UpdateFrame(frameData, false);
}

// The per-frame path. With forced set, the machines also run while the memory is in playback,
// which otherwise stops them.
void AnimatorControllerPlayable::UpdateFrame(const FrameData& frameData, bool forced)
{
    if (m_Controller == nullptr || GetLayerMixer() == nullptr || m_Memory == nullptr)
        return;
    CheckControllerConstant();
    // m_Memory is tested a second time because the check above may have rebuilt the binding and
    // left none.
    if (m_Memory == nullptr || (!forced && m_Memory->m_InPlayback))
        return;
    const float deltaTime = float(frameData.time - frameData.previousTime);
    // A step of zero length does not count as the first evaluation. Going from time 2.0 to 2.0
    // leaves the mark alone, while 2.0 to 2.5 moves it to kFirstEvaluation before the machines
    // read it.
    if (m_Memory->m_FirstEval == kNotEvaluated && deltaTime != 0.0f)
        m_Memory->m_FirstEval = kFirstEvaluation;
    UpdateController(deltaTime);
}

// Collects, for one machine, a weight for each motion set that a layer uses, and finds the layer
// that owns the machine, which is the one with motion set 0. owningLayer stays -1 if there is
// none. The result goes into a workspace array shared by all machines, so it must be refilled
// right before each machine is evaluated.
void AnimatorControllerPlayable::FillMotionSetWeights(uint32_t stateMachine, int32_t& owningLayer) const
{
    owningLayer = -1;
    for (uint32_t i = 0; i < m_Constant->m_LayerArray.size(); ++i)
    {
        const LayerConstant* layer = Layer(int32_t(i));
        if (layer == nullptr || layer->m_StateMachineIndex != stateMachine)
            continue;
        const uint32_t motionSet = layer->m_StateMachineMotionSetIndex;
        float weight = 1.0f;
        if (motionSet == 0)
            owningLayer = int32_t(i);
        else
        {
            const float* layerWeight = ElementAt(m_Memory->m_LayerWeights, int32_t(i));
            // A synced layer counts only if it affects timing. With layer weight 0.5 it passes 0.5
            // when the flag is set and 0 when it is not; the owning layer always passes 1.
            weight = layer->m_SyncedLayerAffectsTiming && layerWeight != nullptr ? *layerWeight : 0.0f;
        }
        const StateMachineConstant* machine = MachineAt(*m_Constant, stateMachine);
        if (machine != nullptr && motionSet < machine->m_MotionSetCount)
            m_Workspace->m_MotionSetWeights[motionSet] = weight;
    }
}

// Destroys a detached graph at once, or queues it if the machines are running.
void AnimatorControllerPlayable::RetireGraph(AnimationPlayable* graph)
{
    if (m_Updating)
    {
        m_RetiredGraphs.push_back(graph);
        return;
    }
    ReleaseRecursive(graph);
    graph->DestroyRecursive(GetAllocator());
}

// Must run after m_Updating has been cleared: RetireGraph would otherwise put each graph straight
// back into the queue.
void AnimatorControllerPlayable::DestroyRetired()
{
    halvane::memory::Allocator& allocator = GetAllocator();
    for (const RetiredRecords& records : m_RetiredRecords)
    {
        DestroyControllerInput(records.m_Input, allocator);
        DestroyMemory(records.m_Memory, records.m_MemoryBlockSize);
        DestroyControllerWorkspace(records.m_Workspace, allocator);
    }
    m_RetiredRecords.clear();
    std::vector<AnimationPlayable*> graphs;
    // Swapped into a local list so that the loop does not walk m_RetiredGraphs while RetireGraph
    // could append to it.
    graphs.swap(m_RetiredGraphs);
    for (AnimationPlayable* graph : graphs)
        RetireGraph(graph);
}

void AnimatorControllerPlayable::UpdateController(float deltaTime)
{
    // The m_Updating test stops re-entry: a behaviour that asks for another update from inside a
    // callback gets no nested run.
    if (m_Constant == nullptr || m_Updating)
        return;
    m_Updating = true;
    m_Sender.BeginUpdate();
    RunStateMachines(deltaTime);
    m_Updating = false;
    DestroyRetired();
}

// Evaluates each machine once, whatever the number of layers on it. Trigger flags are cleared
// before the first machine and applied after the last, and layer weights come at the end because
// they use the auto weights in the machines' memory.
void AnimatorControllerPlayable::RunStateMachines(float deltaTime)
{
    ValueArray& values = *m_Memory->m_Values.Get();
    const uint32_t bools = values.m_BoolValues.size();
    for (uint32_t i = 0; i < bools; ++i)
        m_Workspace->m_TriggerConsumedFlags[i] = 0;
    m_Workspace->m_IKOnFeet = false;

    for (uint32_t i = 0; i < m_MotionSetMixers.size() && i < m_Workspace->m_StateMachineCount; ++i)
    {
        const StateMachineConstant* machine = MachineAt(*m_Constant, i);
        StateMachineMemory* memory = StateMachineMemoryAt(*m_Memory, i);
        if (machine == nullptr || memory == nullptr)
            continue;
        int32_t owningLayer = -1;
        FillMotionSetWeights(i, owningLayer);

        StateMachineInput input;
        input.m_DeltaTime = deltaTime;
        input.m_Clips = BlendTreeClipTable(m_ClipTable.data(), m_ClipTable.size());
        input.m_Speed = m_Input->m_Speed;
        input.m_Values = &values;
        input.m_MotionSetWeights = m_Workspace->m_MotionSetWeights;
        // State change requests are stored per layer, and a machine listens only to those of its
        // owning layer. Without an owner it gets no request and reports layer index 0.
        input.m_GotoStateRequest = owningLayer >= 0 && uint32_t(owningLayer) < m_Input->m_LayerCount
                                       ? &m_Input->m_GotoStateRequests[owningLayer]
                                       : nullptr;
        input.m_FirstEval = m_Memory->m_FirstEval;
        input.m_Messages = &m_Sender;
        input.m_LayerIndex = owningLayer >= 0 ? owningLayer : 0;

        // Lives for this iteration only and lets the machine place its clips in the mixers of its
        // own motion sets.
        ControllerStateGraph graph(m_MotionSetMixers[i], input.m_Clips, m_Controller->GetClipOverrides(),
                                   m_ClipAssets, GetAllocator());
        StateMachineWorkspace& workspace = *m_Workspace->m_StateMachineWorkspaces[i];
        workspace.m_Parameters = m_Constant->m_ValueArrayConstant.Get();
        workspace.m_TriggerConsumedFlags = m_Workspace->m_TriggerConsumedFlags;
        StateMachineOutput& output = *m_Workspace->m_StateMachineOutputs[i];
        output.m_Graph = &graph;
        // Behaviours called from here may replace the controller. The references taken above still
        // hold, since the old records are retired and not freed until this method has returned.
        EvaluateStateMachine(*machine, input, output, *memory, workspace);
        // A behaviour removed or replaced the controller: these records are
        // no longer its own.
        if (IsSenderInvalid(input))
            return;
        // The graph object is about to go out of scope while the output record lives on in the
        // workspace.
        output.m_Graph = nullptr;
        m_Workspace->m_IKOnFeet = m_Workspace->m_IKOnFeet || output.m_IKOnFeet;
    }

    // Consumed triggers are reset only now, so a trigger used by the first machine still reads as
    // set for the ones after it. This index loop works because flags and bool values share the
    // same numbering.
    for (uint32_t i = 0; i < bools; ++i)
        if (m_Workspace->m_TriggerConsumedFlags[i] != 0)
            values.m_BoolValues.data()[i] = false;
    ApplyLayerWeights();
}

// Sends weight and blend mode of each layer to the layer mixer, stopping at the shorter of the
// layer list and the mixer's inputs.
void AnimatorControllerPlayable::ApplyLayerWeights()
{
    AnimationLayerMixerPlayable* layers = GetLayerMixer();
    for (int32_t i = 0; i < int32_t(m_Constant->m_LayerArray.size()) && i < layers->GetInputCount(); ++i)
    {
        const LayerConstant* layer = Layer(i);
        if (layer == nullptr)
            continue;
        float weight = 1.0f;
        // The base layer always plays at full weight, whatever its stored layer weight says.
        if (i != 0)
        {
            const float* layerWeight = ElementAt(m_Memory->m_LayerWeights, i);
            const StateMachineMemory* memory = StateMachineMemoryAt(*m_Memory, layer->m_StateMachineIndex);
            const float* autoWeight = memory != nullptr
                                          ? ElementAt(memory->m_MotionSetAutoWeightArray,
                                                      int32_t(layer->m_StateMachineMotionSetIndex))
                                          : nullptr;
            // The weight set for the layer is scaled by the machine's own weight for its motion
            // set: 0.5 and 0.8 give 0.4. If either value is missing the layer is silent.
            weight = layerWeight != nullptr && autoWeight != nullptr ? *layerWeight * *autoWeight : 0.0f;
        }
        Playable::SetInputWeight(layers, i, weight);
        layers->GetLayer(i).m_Additive = layer->m_LayerBlendingMode == kAdditiveLayer ? 1 : 0;
    }
}

void AnimatorControllerPlayable::ReleaseResources()
{
    if (IsMemoryAllocated() && m_Controller != nullptr)
    {
        // Cleared first so that the rebuild finds no constant and only tears down the records and
        // the graph, before the base class releases its part.
        m_Controller = nullptr;
        RebuildController();
    }
    AnimationPlayable::ReleaseResources();
}

void AnimatorControllerPlayable::Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                                          EvaluationOutput& output)
{
    // The layers have to be evaluated first, because the gather below reads the values they write
    // to the output.
    ForEachInput([&](AnimationPlayable& layers, int32_t) { layers.Evaluate(constant, input, output); });
    if (m_Controller == nullptr || m_Memory == nullptr || m_Constant == nullptr)
        return;
    const BindingConstant* binding = m_Controller->GetBindingConstant();
    if (binding == nullptr || binding->m_ParameterMap == nullptr || binding->m_ValueArrayConstant == nullptr)
        return;
    const ValueArrayConstant* parameters = m_Constant->m_ValueArrayConstant.Get();
    // Limits the map to entries that exist on both sides: with 5 mapped parameters and 3 in the
    // controller, only the first 3 are gathered.
    const uint32_t count = std::min(binding->m_ParameterCount, parameters->m_ValueArray.size());
    ValueArrayGather(*binding->m_ValueArrayConstant, *output.m_Values, *parameters, *m_Memory->m_Values.Get(),
                     std::span<const int32_t>(binding->m_ParameterMap, count));
}

// Lists the clips of the controller asset and not those in the graph, where clips come and go with
// the states. They are appended to what the caller already collected.
void AnimatorControllerPlayable::CollectAnimationClips(std::vector<AnimationClip*>& clips)
{
    if (m_Controller == nullptr || m_Memory == nullptr)
        return;
    for (AnimationClip* clip : m_Controller->GetAnimationClips())
        clips.push_back(clip);
}

// Without a controller graph the base class does the work. Otherwise the layer mixers are bound
// here one by one, each with the layer mixer's output for that layer as its previous output.
void AnimatorControllerPlayable::PrepareEvaluation(const EvaluationConstant& constant,
                                                   const EvaluationOutput* previousOutput)
{
    AnimationLayerMixerPlayable* layers = GetLayerMixer();
    if (m_Controller == nullptr || layers == nullptr)
    {
        AnimationPlayable::PrepareEvaluation(constant, previousOutput);
        return;
    }
    ClearInputsDirty();
    layers->ClearInputsDirty();
    for (int32_t i = 0; i < layers->GetInputCount(); ++i)
    {
        AnimationPlayable* mixer = layers->GetAnimationInput(i);
        if (mixer == nullptr)
            continue;
        // The machines built these leaves since the last frame: bind them.
        AllocateMemoryRecursive(mixer, constant);
        mixer->PrepareEvaluation(constant, layers->GetLayerOutput(i));
        // The mask is a pointer into the controller constant, so it is valid only as long as that
        // constant is.
        if (const LayerConstant* layer = Layer(i))
            layers->GetLayer(i).m_HumanPoseMask = &layer->m_BodyMask;
    }
}

void AnimatorControllerPlayable::InvalidateMemory()
{
    // Done before the base class acts, so that it works on the graph of the current constant and
    // not on one about to be replaced.
    CheckControllerConstant();
    AnimationPlayable::InvalidateMemory();
}

void AnimatorControllerPlayable::BindStateMachineBehaviours(StateMachineBehaviourInvoker& invoker,
                                                            int32_t animatorInstanceID,
                                                            std::span<const int32_t> controllerBehaviours)
{
    // Copies are made once: a list that already has entries is kept until
    // ReleaseStateMachineBehaviours empties it. A controller without a constant gets none.
    if (m_Controller == nullptr || !m_Behaviours.empty() || m_Controller->GetControllerConstant() == nullptr)
        return;
    m_Behaviours = InstantiateStateMachineBehaviours(controllerBehaviours);
    m_Sender.Bind(&invoker, animatorInstanceID);
}

void AnimatorControllerPlayable::BindStateMachineBehaviours(StateMachineBehaviourInvoker& invoker,
                                                            int32_t animatorInstanceID)
{
    // Uses the controller's own behaviour list, then passes the call on to the base class even if
    // no controller is set here.
    if (m_Controller != nullptr)
        BindStateMachineBehaviours(invoker, animatorInstanceID, m_Controller->GetBehaviourReferences());
    AnimationPlayable::BindStateMachineBehaviours(invoker, animatorInstanceID);
}

void AnimatorControllerPlayable::ReleaseStateMachineBehaviours()
{
    // The list is emptied and the sender unbound before the copies are destroyed, so neither
    // refers to them any longer. The empty list also lets a later bind create new copies.
    const std::vector<int32_t> behaviours = std::move(m_Behaviours);
    m_Behaviours.clear();
    m_Sender.Bind(nullptr, 0);
    DestroyStateMachineBehaviourCopies(behaviours);
    AnimationPlayable::ReleaseStateMachineBehaviours();
}

void AnimatorControllerPlayable::CollectControllerPlayables(std::vector<AnimatorControllerPlayable*>& controllers)
{
    controllers.push_back(this);
    AnimationPlayable::CollectControllerPlayables(controllers);
}

void AnimatorControllerPlayable::LinkAssetUsers(std::vector<int32_t>& assets)
{
    if (m_Controller != nullptr)
        assets.push_back(m_Controller->GetInstanceID());
    AnimationPlayable::LinkAssetUsers(assets);
}

const BehaviourLookup* AnimatorControllerPlayable::GetBehaviourLookup() const
{
    return m_Controller != nullptr ? m_Controller->GetBehaviourLookup() : nullptr;
}

// Shared lookup behind the parameter getters and setters. It resolves the id to an index, checks
// the type and leaves value pointing at the slot in memory; on each failure value is null and the
// result code gives the reason. The type of Value picks the float, int or bool array.
template <class Value>
int32_t AnimatorControllerPlayable::FindParameter(uint32_t id, uint32_t kind, uint32_t otherKind,
                                                  bool setting, Value*& value) const
{
    value = nullptr;
    if (!IsValid() || m_Constant == nullptr)
        return kControllerNotBound;
    const ValueArrayConstant* parameters = m_Constant->m_ValueArrayConstant.Get();
    const int32_t index = FindValueIndex(parameters, id);
    if (index < 0)
        return kParameterNotFound;
    // Evaluate overwrites mapped parameters from the animated values, so a set would not last and
    // is refused. Reading them is allowed. A map entry of -1 means the parameter is not driven.
    if (setting)
    {
        const BindingConstant* binding = m_Controller->GetBindingConstant();
        if (binding != nullptr && binding->m_ParameterMap != nullptr &&
            uint32_t(index) < binding->m_ParameterCount && binding->m_ParameterMap[index] != -1)
            return kParameterDriven;
    }
    const ValueConstant& parameter = parameters->m_ValueArray.data()[index];
    // Two kinds are accepted because bools and triggers share storage. Float and int callers pass
    // the same kind twice, so reading an int parameter as float yields kParameterWrongType.
    if (parameter.m_Type != kind && parameter.m_Type != otherKind)
        return kParameterWrongType;
    ValueArray& values = *m_Memory->m_Values.Get();
    if constexpr (std::is_same_v<Value, float>)
        value = ElementAt(values.m_FloatValues, int32_t(parameter.m_Index));
    else if constexpr (std::is_same_v<Value, int32_t>)
        value = ElementAt(values.m_IntValues, int32_t(parameter.m_Index));
    else
        value = ElementAt(values.m_BoolValues, int32_t(parameter.m_Index));
    // A parameter whose slot the values do not hold reads as absent.
    return value != nullptr ? kParameterDone : kParameterNotFound;
}

int32_t AnimatorControllerPlayable::GetFloat(uint32_t id, float& value) const
{
    float* slot = nullptr;
    const int32_t result = FindParameter(id, kFloatValue, kFloatValue, false, slot);
    // The caller's variable is written even on failure, then with 0, so only the result code tells
    // a missing parameter from one that is zero.
    value = slot != nullptr ? *slot : 0.0f;
    return result;
}

int32_t AnimatorControllerPlayable::SetFloat(uint32_t id, float value)
{
    float* slot = nullptr;
    const int32_t result = FindParameter(id, kFloatValue, kFloatValue, true, slot);
    if (slot != nullptr)
        *slot = value;
    return result;
}

int32_t AnimatorControllerPlayable::GetInteger(uint32_t id, int32_t& value) const
{
    int32_t* slot = nullptr;
    const int32_t result = FindParameter(id, kIntValue, kIntValue, false, slot);
    value = slot != nullptr ? *slot : 0;
    return result;
}

int32_t AnimatorControllerPlayable::SetInteger(uint32_t id, int32_t value)
{
    int32_t* slot = nullptr;
    const int32_t result = FindParameter(id, kIntValue, kIntValue, true, slot);
    if (slot != nullptr)
        *slot = value;
    return result;
}

int32_t AnimatorControllerPlayable::GetBool(uint32_t id, bool& value) const
{
    bool* slot = nullptr;
    const int32_t result = FindParameter(id, kBoolValue, kTriggerValue, false, slot);
    value = slot != nullptr && *slot;
    return result;
}

int32_t AnimatorControllerPlayable::SetBool(uint32_t id, bool value)
{
    bool* slot = nullptr;
    // Accepts triggers as well: setting one stores true in its bool slot, and RunStateMachines
    // puts it back to false once a machine has consumed it.
    const int32_t result = FindParameter(id, kBoolValue, kTriggerValue, true, slot);
    if (slot != nullptr)
        *slot = value;
    return result;
}

int32_t AnimatorControllerPlayable::GetLayerCount() const
{
    return IsValid() && m_Constant != nullptr ? int32_t(m_Constant->m_LayerArray.size()) : 0;
}

// Logs a warning for an index out of range but stays silent if the playable itself is not valid.
// With 2 layers, 0 and 1 pass while -1 and 2 are reported.
bool AnimatorControllerPlayable::ValidateLayerIndex(int32_t layer) const
{
    if (!IsValid())
        return false;
    if (layer >= 0 && layer < GetLayerCount())
        return true;
    // Large enough for any index: 33 characters of text with the longest int32_t, plus the
    // terminator.
    char text[64];
    std::snprintf(text, sizeof(text), "Invalid Layer Index '%d'", layer);
    ReportLogMessage(text, 0, "", 0, kLogModeWarning,
                     m_Controller != nullptr ? m_Controller->GetInstanceID() : 0);
    return false;
}

// Layers that share a state machine get the same memory, so a synced layer reports the states of
// its owner.
const StateMachineMemory* AnimatorControllerPlayable::GetStateMachineMemory(int32_t layer) const
{
    const LayerConstant* constant = IsValid() ? Layer(layer) : nullptr;
    return constant != nullptr ? StateMachineMemoryAt(*m_Memory, constant->m_StateMachineIndex) : nullptr;
}

const StateMachineOutput* AnimatorControllerPlayable::GetStateMachineOutput(int32_t layer) const
{
    const LayerConstant* constant = IsValid() ? Layer(layer) : nullptr;
    if (constant == nullptr || m_Workspace == nullptr || m_Workspace->m_StateMachineOutputs == nullptr)
        return nullptr;
    return m_Workspace->m_StateMachineOutputs[constant->m_StateMachineIndex];
}

// Update with a step given by the caller instead of frame times. Unlike UpdateFrame it neither
// compares the controller constant nor stops during playback.
void AnimatorControllerPlayable::UpdateForced(float deltaTime, bool ownerEnabled)
{
    if (m_Controller == nullptr || m_Memory == nullptr)
        return;
    // For a disabled owner even a zero step counts as the first evaluation.
    if (m_Memory->m_FirstEval == kNotEvaluated && (deltaTime != 0.0f || !ownerEnabled))
        m_Memory->m_FirstEval = kFirstEvaluation;
    UpdateController(deltaTime);
}

bool AnimatorControllerPlayable::IsInTransition(int32_t layer) const
{
    const StateMachineMemory* memory = GetStateMachineMemory(layer);
    return memory != nullptr && memory->m_InTransition;
}

// Combines fixed data from the state constant with timing from the machine's memory. Returns false
// and leaves info untouched if the layer, the machine or the state does not exist.
bool AnimatorControllerPlayable::GetStateInfo(int32_t layer, int32_t stateIndex,
                                              AnimatorStateInfo& info) const
{
    const LayerConstant* constant = IsValid() ? Layer(layer) : nullptr;
    const StateMachineConstant* machine =
        constant != nullptr ? MachineAt(*m_Constant, constant->m_StateMachineIndex) : nullptr;
    const StateMachineMemory* memory = GetStateMachineMemory(layer);
    if (machine == nullptr || memory == nullptr || stateIndex < 0 ||
        uint32_t(stateIndex) >= machine->m_StateConstantArray.size())
        return false;
    const StateConstant* state = machine->m_StateConstantArray.data()[stateIndex].m_Record.Get();
    if (state == nullptr)
        return false;
    info.m_NameHash = state->m_NameID;
    info.m_PathHash = state->m_PathID;
    info.m_FullPathHash = state->m_FullPathID;
    info.m_TagHash = state->m_TagID;
    info.m_Speed = state->m_Speed;
    info.m_Loop = state->m_Loop ? 1 : 0;
    // Memory keeps timing for the current, next and exit roles only, so the index decides which
    // set is copied.
    if (stateIndex == memory->m_CurrentStateIndex)
    {
        info.m_NormalizedTime = memory->m_CurrentStatePreviousTime;
        info.m_Length = memory->m_CurrentStateDuration;
        info.m_SpeedMultiplier = memory->m_CurrentStateSpeedModifier;
    }
    else if (stateIndex == memory->m_NextStateIndex)
    {
        info.m_NormalizedTime = memory->m_NextStatePreviousTime;
        info.m_Length = memory->m_NextStateDuration;
        info.m_SpeedMultiplier = memory->m_NextStateSpeedModifier;
    }
    else
    {
        // Neither current nor next: the state is reported as finished, at normalized time 1, with
        // the exit state's duration and speed.
        info.m_NormalizedTime = 1.0f;
        info.m_Length = memory->m_ExitStateDuration;
        info.m_SpeedMultiplier = memory->m_ExitStateSpeedModifier;
    }
    return true;
}

bool AnimatorControllerPlayable::GetLayerStateInfo(int32_t layer, LayerState which,
                                                   AnimatorStateInfo& info) const
{
    if (!ValidateLayerIndex(layer))
        return false;
    const StateMachineMemory* memory = GetStateMachineMemory(layer);
    if (memory == nullptr)
        return false;
    // Stays -1 for an unknown role, and for the next state outside a transition; GetStateInfo
    // rejects a negative index, so the caller gets false.
    int32_t state = -1;
    if (which == kCurrentState)
        state = memory->m_CurrentStateIndex;
    else if (which == kNextState)
        state = memory->m_InTransition ? memory->m_NextStateIndex : -1;
    else if (which == kExitState)
        state = memory->m_ExitStateIndex;
    return GetStateInfo(layer, state, info);
}

// Completes the sequence kNotEvaluated, kFirstEvaluation, kEvaluated. A memory that has not been
// evaluated yet is left as it is, so its first evaluation is still to come.
void AnimatorControllerPlayable::MarkFirstEvaluationDone()
{
    if (m_Controller != nullptr && m_Memory != nullptr && m_Memory->m_FirstEval == kFirstEvaluation)
        m_Memory->m_FirstEval = kEvaluated;
}
