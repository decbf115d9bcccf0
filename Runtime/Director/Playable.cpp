/*
 * Keeps trees of playables linked, weighted and torn down, and passes time, play state and frame
 * calls on to the script objects behind them. Connect checks both ends before it writes the input
 * and output slots, and cutting a link clears both sides, so a walk can go up or down the tree.
 * Time and play state travel from a playable down through its inputs, stopping where one holds
 * them back. Script hooks are found by the class index taken at construction and stop once
 * ReleaseResources has dropped the script object.
 */
#include "Runtime/Director/Playable.h"

#include "Runtime/Director/DirectorManager.h"
#include "Runtime/Director/FrameData.h"
#include "Runtime/Director/ScriptPlayableMethods.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingInvocation.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace
{
std::atomic<uint32_t> g_NextPlayableID{0};

void ReportError(const char* message)
{
    ReportLogMessage(message, 0, "", 0, kLogModeError);
}

PlayableFrameValue FrameValueOf(const FrameData& frameData)
{
    return {frameData.frameID, frameData.time, frameData.previousTime, frameData.timeScale};
}

void Call(ScriptingMethodPtr method, brisol::Object* target, ScriptingArguments arguments)
{
    ScriptingInvocation invocation(method);
    invocation.SetTarget(target);
    invocation.Arguments() = arguments;
    ScriptingExceptionRef exception;
    invocation.Invoke(&exception);
}
} // namespace

// Output 0 is there from the start, since Connect fills an existing output and never adds one. The
// counter returns its old value, so the first playable gets 0 + 1 = 1.
Playable::Playable() : m_Node(PlayableNodePool::Acquire(0)), m_UniqueID(g_NextPlayableID.fetch_add(1) + 1)
{
    m_Node->outputs.push_back({});
}

Playable::Playable(brisol::Object* wrapper) : Playable()
{
    if (wrapper == nullptr)
        return;
    m_Wrapper = wrapper;
    m_WrapperHandle = ScriptingGCHandleNew(wrapper);
    m_ScriptMethodIndex = GetDirectorManager().LookupScriptMethods(ScriptingObjectGetClass(wrapper));
    GetDirectorManager().QueueCreatedPlayable(this);
}

Playable::~Playable()
{
    // The director may already be gone. If it is not, it must drop this root before the memory
    // goes. The links are cut while the node that lists them is still held.
    if (DirectorManager::Exists())
        GetDirectorManager().ForgetRoot(this);
    CutLinks();
    PlayableNodePool::Release(m_Node);
}

const ScriptPlayableMethods* Playable::FindScriptMethods() const
{
    // Indices below 1 mean no hooks, which covers the -1 of a plain playable. The wrapper test
    // ends the hooks after ReleaseResources, which leaves the index as it is.
    if (m_ScriptMethodIndex < 1 || m_Wrapper == nullptr)
        return nullptr;
    return &GetDirectorManager().GetScriptMethods(m_ScriptMethodIndex);
}

void Playable::PrepareFrame(const FrameData& frameData)
{
    const ScriptPlayableMethods* methods = FindScriptMethods();
    if (methods == nullptr || methods->prepareFrame == nullptr)
        return;
    PlayableFrameValue value = FrameValueOf(frameData);
    ScriptingArguments arguments;
    arguments.AddStruct(&value);
    Call(methods->prepareFrame, m_Wrapper, arguments);
}

void Playable::ProcessFrame(int32_t, const FrameData& frameData, DirectorPlayer*, void*)
{
    const ScriptPlayableMethods* methods = FindScriptMethods();
    if (methods == nullptr || methods->processFrame == nullptr)
        return;
    PlayableFrameValue value = FrameValueOf(frameData);
    ScriptingArguments arguments;
    arguments.AddStruct(&value);
    arguments.AddObject(nullptr);
    Call(methods->processFrame, m_Wrapper, arguments);
}

// With no script methods the result is true and nothing is stored, so a plain playable forwards
// the time to its inputs without remembering it.
bool Playable::ApplyTime(double time)
{
    const ScriptPlayableMethods* methods = FindScriptMethods();
    if (methods == nullptr)
        return true;
    // A script class without the hook keeps the time to itself.
    if (methods->onSetTime == nullptr)
        return false;
    ScriptingArguments arguments;
    arguments.AddFloat(float(time));
    Call(methods->onSetTime, m_Wrapper, arguments);
    return true;
}

bool Playable::ApplyPlayState(PlayState state)
{
    // Stored before the hook runs and even when false is returned, so this playable changes state
    // while the inputs below it keep theirs.
    m_PlayState = state;
    const ScriptPlayableMethods* methods = FindScriptMethods();
    if (methods == nullptr)
        return true;
    if (methods->onSetPlayState == nullptr)
        return false;
    ScriptingArguments arguments;
    arguments.AddEnum(int32_t(state));
    Call(methods->onSetPlayState, m_Wrapper, arguments);
    return true;
}

// Visits a playable before its inputs, in slot order. With A and B feeding the root and C feeding
// A, the order is root, A, C, B; if A returns false, C is skipped but B is still reached.
template <class Apply>
void Playable::ApplyToSubtree(Apply apply)
{
    if (!apply(this))
        return;
    // Each level keeps the next input to reach; inputs are read afresh at
    // every step, as a hook may have moved or cut them.
    std::vector<std::pair<Playable*, size_t>> levels{{this, 0}};
    while (!levels.empty())
    {
        auto [playable, next] = levels.back();
        const std::vector<PlayableInput>& inputs = playable->m_Node->inputs;
        if (next >= inputs.size())
        {
            levels.pop_back();
            continue;
        }
        // Moved on before the push below, which may reallocate the vector; playable and next are
        // copies for the same reason.
        levels.back().second = next + 1;
        Playable* source = inputs[next].source;
        if (IsRealPlayable(source) && apply(source))
            levels.push_back({source, 0});
    }
}

void Playable::SetTime(double time)
{
    ApplyToSubtree([time](Playable* playable) { return playable->ApplyTime(time); });
}

void Playable::SetPlayState(PlayState state)
{
    ApplyToSubtree([state](Playable* playable) { return playable->ApplyPlayState(state); });
}

void Playable::ReleaseResources()
{
    if (m_WrapperHandle != 0)
        ScriptingGCHandleFree(m_WrapperHandle);
    m_WrapperHandle = 0;
    m_Wrapper = nullptr;
}

// A playable without a wrapper has no script side to detach. The playable itself stays alive until
// the director works through its queue.
void Playable::Release(Playable* playable)
{
    if (playable->m_Wrapper != nullptr)
        ScriptingObjectTakeNativeHandle<Playable>(playable->m_Wrapper);
    GetDirectorManager().QueueDestroyPlayable(playable);
}

// The cast folds both range checks into one: -1 becomes 4294967295 and fails like any index past
// the end. A slot that exists but is empty also gives null.
Playable* Playable::GetInput(int32_t index) const
{
    if (uint32_t(index) >= m_Node->inputs.size())
        return nullptr;
    Playable* source = m_Node->inputs[size_t(index)].source;
    return IsRealPlayable(source) ? source : nullptr;
}

Playable* Playable::GetOutput(int32_t index) const
{
    if (uint32_t(index) >= m_Node->outputs.size())
        return nullptr;
    Playable* target = m_Node->outputs[size_t(index)].target;
    return IsRealPlayable(target) ? target : nullptr;
}

// -1 asks for an appended input, which is always possible. An occupied slot is accepted too, as
// StoreInput replaces its source; only a slot holding the player marker is refused.
bool Playable::CanTakeInput(int32_t index) const
{
    if (index == -1)
        return true;
    if (index < 0 || size_t(index) >= m_Node->inputs.size())
        return false;
    return m_Node->inputs[size_t(index)].source != kPlayerBoundMarker;
}

// Here -1 means output 0, not a new slot as it does for inputs. Only a link to a real playable
// refuses the connection: an output holding the player marker passes.
bool Playable::CanTakeOutput(int32_t index, bool report) const
{
    if (index == -1)
        index = 0;
    if (index < 0 || size_t(index) >= m_Node->outputs.size())
    {
        if (report)
            ReportError("attempting to explicitely set an output connection to a non-existing port");
        return false;
    }
    if (IsRealPlayable(m_Node->outputs[size_t(index)].target))
    {
        if (report)
        {
            char message[160];
            std::snprintf(
                message, sizeof(message),
                "Cannot connect output %d, it is already connected, the tree topology will be invalid. "
                "Disconnect it first",
                index);
            ReportError(message);
        }
        return false;
    }
    return true;
}

// An appended input starts with weight 1, while a replaced one keeps the weight its slot already
// had.
void Playable::StoreInput(Playable* source, int32_t index)
{
    if (index == -1)
    {
        // A node of class c holds at most (4 << c) - 1 inputs before it moves up.
        if (m_Node->inputs.size() + 1 >= m_Node->inputs.capacity())
            m_Node = PlayableNodePool::Grow(m_Node);
        m_Node->inputs.push_back({1.0f, source});
        return;
    }
    PlayableInput& input = m_Node->inputs[size_t(index)];
    // The replaced source no longer feeds this playable.
    if (IsRealPlayable(input.source) && input.source != source)
        input.source->ForgetOutputTo(this);
    input.source = source;
}

// A null source is allowed and stores an empty slot in the target, so appending one reserves an
// input with weight 1.
bool Playable::Connect(Playable* source, Playable* target, int32_t sourceOutputIndex,
                       int32_t targetInputIndex)
{
    // Both sides are checked before either changes, so a refused connection
    // leaves no half-made link behind.
    const bool toTarget = IsRealPlayable(target);
    if (toTarget && !target->CanTakeInput(targetInputIndex))
        return false;
    if (source != nullptr && !source->CanTakeOutput(sourceOutputIndex, true))
        return false;
    // A loop would make every walk of the tree endless.
    if (source != nullptr && toTarget && Feeds(target, source))
    {
        ReportError("Cannot connect a playable to one it already feeds: the tree would loop");
        return false;
    }
    if (toTarget)
        target->StoreInput(source, targetInputIndex);
    if (source != nullptr)
        source->m_Node->outputs[size_t(sourceOutputIndex == -1 ? 0 : sourceOutputIndex)].target = target;
    if (toTarget)
        target->OnInputConnected();
    return true;
}

// A playable counts as feeding itself, so connecting one to itself is refused. If A feeds B and B
// feeds C, then Connect(C, A) calls Feeds(A, C), which climbs A, B, C and finds the loop.
bool Playable::Feeds(const Playable* target, const Playable* source)
{
    // Up from the target through outputs: trees are built root last, so this
    // side is short where the other would cross the whole tree.
    std::vector<const Playable*> pending{target};
    while (!pending.empty())
    {
        const Playable* playable = pending.back();
        pending.pop_back();
        if (playable == source)
            return true;
        for (const PlayableOutput& output : playable->m_Node->outputs)
            if (IsRealPlayable(output.target))
                pending.push_back(output.target);
    }
    return false;
}

// An output already linked to a playable keeps that link, and a playable without outputs is left
// unmarked.
void Playable::MarkPlayerBound()
{
    if (m_Node->outputs.empty() || m_Node->outputs[0].target != nullptr)
        return;
    m_Node->outputs[0].target = kPlayerBoundMarker;
}

void Playable::Disconnect(Playable* playable, int32_t inputIndex)
{
    if (playable == nullptr)
        return;
    if (uint32_t(inputIndex) >= playable->m_Node->inputs.size())
    {
        char message[80];
        std::snprintf(message, sizeof(message), "Attempt to disconnect invalid input (%d)", inputIndex);
        ReportError(message);
        return;
    }
    PlayableInput& input = playable->m_Node->inputs[size_t(inputIndex)];
    if (IsRealPlayable(input.source))
        input.source->ForgetOutputTo(playable);
    // The slot stays, so later inputs keep their indices: disconnecting input 1 of A, B, C leaves
    // A, null, C and a count of 3. Its weight stays as well.
    input.source = nullptr;
}

void Playable::ClearInputs(Playable* playable)
{
    if (playable == nullptr)
        return;
    for (int32_t i = 0; i < playable->GetInputCount(); ++i)
        Disconnect(playable, i);
    // The playable's targets lose it too: a fresh node keeps no outputs.
    for (const PlayableOutput& output : playable->m_Node->outputs)
        if (IsRealPlayable(output.target))
            output.target->ForgetInputFrom(playable);
    PlayableNodePool::Release(playable->m_Node);
    playable->m_Node = PlayableNodePool::Acquire(0);
}

// A refused weight or index is ignored without a message and the old weight stays; weights above 1
// are accepted.
void Playable::SetInputWeight(Playable* playable, int32_t inputIndex, float weight)
{
    // NaN and infinities would poison every weight the walk multiplies down.
    if (!(weight >= 0.0f && std::isfinite(weight)) || uint32_t(inputIndex) >= playable->m_Node->inputs.size())
        return;
    playable->m_Node->inputs[size_t(inputIndex)].weight = weight;
}

// The -1 for a missing input cannot be mistaken for a weight, as SetInputWeight refuses negative
// ones.
float Playable::GetInputWeight(const Playable* playable, int32_t inputIndex)
{
    if (uint32_t(inputIndex) >= playable->m_Node->inputs.size())
        return -1.0f;
    return playable->m_Node->inputs[size_t(inputIndex)].weight;
}

void Playable::ForgetOutputTo(const Playable* target)
{
    for (PlayableOutput& output : m_Node->outputs)
        if (output.target == target)
        {
            output.target = nullptr;
            return;
        }
}

void Playable::ForgetInputFrom(const Playable* source)
{
    for (PlayableInput& input : m_Node->inputs)
        if (input.source == source)
        {
            input.source = nullptr;
            return;
        }
}

// Only the neighbours' side is cleared: this playable's own slots still name them, so its node
// must be released next, as the destructor does.
void Playable::CutLinks()
{
    for (PlayableInput& input : m_Node->inputs)
        if (IsRealPlayable(input.source))
            input.source->ForgetOutputTo(this);
    for (PlayableOutput& output : m_Node->outputs)
        if (IsRealPlayable(output.target))
            output.target->ForgetInputFrom(this);
}
