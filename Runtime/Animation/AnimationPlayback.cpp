// Building the states and playing, cross-fading and queueing them.

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClock.h"
#include "Runtime/Animation/AnimationScripting.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <string>

namespace
{
// Fades are tested with a strict greater-than, so a length of exactly 0.001 still counts as
// instant.
constexpr float kInstantFade = 0.001f;

void ReportNotFound(const std::string& name, int32_t instanceID)
{
    const std::string message =
        "The animation state " + name +
        " could not be played because it couldn't be found!\nPlease attach an animation "
        "clip with the name '" +
        name + "' or call this function only for existing animations.";
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError, instanceID);
}

void ReportNotAttached(const std::string& name, int32_t instanceID)
{
    const std::string message =
        "The animation state " + name +
        " could not be played because it is not attached to the animation component!\nYou "
        "have to provide an animation state that is attached to the same animation "
        "component.";
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError, instanceID);
}
} // namespace

void Animation::BuildAnimationStates()
{
    // States are built once, on first demand. The lookups below call this first, so none of them
    // depends on an earlier call having done it.
    if (!m_States.empty() || m_Animations.empty())
        return;
    m_States.reserve(m_Animations.size());
    // One clock reading serves the whole loop, so all states start from the same moment.
    const double now = ReadAnimationClock().currentTime;
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference;
        if (clip == nullptr)
            continue;
        if (!clip->IsLegacy())
        {
            const std::string message = std::string("The AnimationClip '") + clip->GetName() +
                                        "' used by the Animation component '" + GetName() +
                                        "' must be marked as Legacy.";
            ReportLogMessage(message.c_str(), 0, "", 0, kLogModeWarning, GetInstanceID());
            continue;
        }
        StateRecord record;
        record.state = std::make_unique<AnimationState>();
        // The clip's own wrap mode wins; 0 means it has none, and the component's is used.
        record.state->Init(clip->GetName(), clip, now, clip->m_WrapMode != 0 ? clip->m_WrapMode : m_WrapMode,
                           false);
        m_States.push_back(std::move(record));
    }
    if (m_CullingType == 1)
        CollectRenderers();
    m_BindingsDirty = true;
    AddToManager();
}

int32_t Animation::GetStateCount()
{
    BuildAnimationStates();
    return static_cast<int32_t>(m_States.size());
}

AnimationState* Animation::GetStateAtIndex(int32_t index)
{
    BuildAnimationStates();
    if (index < 0 || index >= static_cast<int32_t>(m_States.size()))
        return nullptr;
    return m_States[static_cast<size_t>(index)].state.get();
}

AnimationState* Animation::FindState(const std::string& name)
{
    BuildAnimationStates();
    for (StateRecord& record : m_States)
        if (record.state->GetName() == name)
            return record.state.get();
    return nullptr;
}

AnimationState* Animation::FindStateByClip(const AnimationClip* clip)
{
    BuildAnimationStates();
    for (StateRecord& record : m_States)
        if (record.state->GetClip() == clip)
            return record.state.get();
    return nullptr;
}

Animation::StateRecord* Animation::FindRecord(const AnimationState& state)
{
    for (StateRecord& record : m_States)
        if (record.state.get() == &state)
            return &record;
    return nullptr;
}

// Unlike the overload that takes a name, this one is const and does not build the states; before
// they are built it answers false.
bool Animation::IsPlaying() const
{
    return std::any_of(m_States.begin(), m_States.end(),
                       [](const StateRecord& record) { return record.state->IsEnabled(); });
}

bool Animation::IsPlaying(const std::string& name)
{
    BuildAnimationStates();
    return std::any_of(m_States.begin(), m_States.end(),
                       [&](const StateRecord& record)
                       {
                           const AnimationState& state = *record.state;
                           // A queued clone also answers to its source's name: while only "Run -
                           // Queued Clone" is enabled, asking for "Run" gives true.
                           return state.IsEnabled() && (state.GetName() == name ||
                                                        (state.IsClone() && state.GetParentName() == name));
                       });
}

bool Animation::InScope(const AnimationState& target, const AnimationState& state, int32_t playMode) const
{
    // kPlayAllLayers is tested as a bit, so it may be combined with others in the mode. Without it
    // only states on the target's layer are touched.
    return (playMode & kPlayAllLayers) != 0 || state.GetLayer() == target.GetLayer();
}

void Animation::PlayState(AnimationState& state, int32_t playMode)
{
    if (playMode == kPlayQueued)
        QueueState(state, 0.0f, kQueueWaitInQueue, kPlaySameLayerOnly);
    else
        CrossFadeState(state, 0.0f, playMode, true);
}

// Brings the target up and every other state in scope down, in one pass. With a fade of 0.3 the
// target blends to weight 1 over 0.3 while the others blend to 0; with a fade of 0 the target gets
// weight 1 immediately and the others are stopped at weight 0. Given a target on layer 0 and no
// kPlayAllLayers, a state on layer 1 keeps playing untouched.
void Animation::CrossFadeState(AnimationState& target, float fadeLength, int32_t playMode, bool stopQueued)
{
    bool found = false;
    for (StateRecord& record : m_States)
    {
        AnimationState& state = *record.state;
        if (!InScope(target, state, playMode))
            continue;
        if (&state == &target)
        {
            found = true;
            state.SetEnabled(true);
            if (fadeLength > kInstantFade)
                state.Blend(1.0f, fadeLength, false);
            else
                state.SetWeightImmediate(1.0f);
            state.SetFadeOutLength(fadeLength);
        }
        else if (fadeLength > kInstantFade)
        {
            state.Blend(0.0f, fadeLength, true);
        }
        else
        {
            state.Stop();
            state.SetWeightImmediate(0.0f);
        }
    }
    if (stopQueued)
    {
        // The index moves on only past an entry that is kept, because erasing one shifts its
        // successor into the same slot. The queued reference outlives the erase: the entry holds
        // just a pointer, and the state itself belongs to m_States.
        for (size_t index = 0; index < m_Queue.size();)
        {
            AnimationState& queued = *m_Queue[index].state;
            if (!InScope(target, queued, playMode))
            {
                ++index;
                continue;
            }
            m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(index));
            DiscardQueuedClone(queued);
        }
    }
    // Whether the target belongs to this component is known only after the pass, so the other
    // states in scope have already been faded or stopped when this is logged.
    if (!found)
        ReportNotAttached(target.GetName(), GetInstanceID());
    // This comes last because it can free states, and the references used above must not outlive
    // them.
    ReleaseStoppedStates();
}

void Animation::CrossFadeByName(const std::string& name, float fadeLength, int32_t playMode, bool stopQueued)
{
    if (AnimationState* state = FindState(name))
        CrossFadeState(*state, fadeLength, playMode, stopQueued);
    else
        ReportNotFound(name, GetInstanceID());
}

AnimationState* Animation::QueueByName(const std::string& name, float fadeLength, int32_t queueMode,
                                       int32_t playMode)
{
    AnimationState* state = FindState(name);
    if (state == nullptr)
    {
        ReportNotFound(name, GetInstanceID());
        return nullptr;
    }
    return QueueState(*state, fadeLength, queueMode, playMode);
}

// Plays a copy of the source, so a state can be queued while it is itself still playing. The copy
// takes over clip, wrap mode and layer, and is set to be cleaned up automatically. Returns null,
// with an error logged, when the source is not one of this component's states.
AnimationState* Animation::QueueState(AnimationState& source, float fadeLength, int32_t queueMode,
                                      int32_t playMode)
{
    // This points into m_States, whose records may move when it grows, so it must not be used
    // after the push_back below.
    StateRecord* sourceRecord = FindRecord(source);
    if (sourceRecord == nullptr)
    {
        ReportNotAttached(source.GetName(), GetInstanceID());
        return nullptr;
    }
    StateRecord clone;
    clone.state = std::make_unique<AnimationState>();
    clone.state->Init(source.GetName() + " - Queued Clone", source.GetClip(),
                      ReadAnimationClock().currentTime, source.GetWrapMode(), true);
    clone.state->SetParentName(source.GetName());
    clone.state->SetLayer(source.GetLayer());
    // The clone drives what its source drives: it needs no bind of its own.
    clone.curveMap = sourceRecord->curveMap;
    clone.state->TakeBindingsRequest();
    clone.state->SetAutoCleanup(true);
    // Moving the record does not move the state, which has its own allocation, so this pointer
    // stays good in the queue and for the caller.
    AnimationState* queued = clone.state.get();
    m_States.push_back(std::move(clone));
    m_StatesChanged = true;
    // A play that does not wait starts at once and discards the queued plays in its scope. The new
    // clone escapes that because it has not been put in the queue. A waiting one is only noted
    // here, with the mode and fade to use later.
    if (queueMode != kQueueWaitInQueue)
        CrossFadeState(*queued, fadeLength, playMode, true);
    else
        m_Queue.push_back({playMode, fadeLength, queued});
    return queued;
}

bool Animation::PlayDefault(int32_t playMode)
{
    AnimationClip* clip = m_Animation;
    // Having no default clip is an ordinary case and gives false without a message; a default clip
    // missing from the attached list is logged.
    if (clip == nullptr)
        return false;
    if (AnimationState* state = FindStateByClip(clip))
    {
        PlayState(*state, playMode);
        return true;
    }
    ReportLogMessage("Default clip could not be found in attached animations list.", 0, "", 0, kLogModeLog,
                     GetInstanceID());
    return false;
}

// Leaves m_Queue alone: CrossFadeState erases the entry before calling this, and StopAll clears
// the whole queue afterwards.
void Animation::DiscardQueuedClone(AnimationState& queued)
{
    queued.SetAutoCleanup(true);
    // Stopped while enabled with clean-up set: destroyed by the next update,
    // or by the caller's ReleaseStoppedStates when none will come.
    queued.SetEnabled(true);
    queued.Stop();
}

void Animation::StopAll()
{
    for (StateRecord& record : m_States)
        record.state->Stop();
    // The clones are reached through the queue's entries, so this has to run before the queue is
    // cleared.
    for (const QueuedPlay& entry : m_Queue)
        DiscardQueuedClone(*entry.state);
    m_Queue.clear();
    ReleaseStoppedStates();
}

// Removes every state marked for deletion. The optional list belongs to the caller and loses its
// pointer to a state before that state is freed, so the caller can go on using what remains in it.
void Animation::DestroyStoppedStates(std::vector<AnimationState*>* ended)
{
    for (size_t index = 0; index < m_States.size();)
    {
        AnimationState* state = m_States[index].state.get();
        if (!state->IsDeletePending())
        {
            ++index;
            continue;
        }
        if (ended != nullptr)
            ended->erase(std::remove(ended->begin(), ended->end(), state), ended->end());
        DestroyStateAt(index);
        m_StatesChanged = true;
        m_ActiveCount = 0;
    }
}

void Animation::ReleaseStoppedStates()
{
    // Cleans up here only when the component is in no manager list and not in the middle of an
    // update. Otherwise the states are left for the update to destroy, as erasing records now
    // could pull them out from under it.
    if (!m_Updating && !m_ManagerLink.IsLinked())
        DestroyStoppedStates(nullptr);
}

void Animation::RewindAll()
{
    // Queued clones sit in the same list and are rewound too. Nothing is started or stopped here.
    for (StateRecord& record : m_States)
        record.state->SetTime(0.0);
}

// Everything that refers to the state is detached before the erase frees it: first the queue
// entries, then the script object, which a script may still hold. The record reference is invalid
// once the erase is done.
void Animation::DestroyStateAt(size_t index)
{
    StateRecord& record = m_States[index];
    for (size_t queued = 0; queued < m_Queue.size();)
    {
        if (m_Queue[queued].state == record.state.get())
            m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(queued));
        else
            ++queued;
    }
    if (!record.scriptObject.IsNull())
        ClearAnimationStateScriptObject(record.scriptObject.Get());
    m_States.erase(m_States.begin() + static_cast<std::ptrdiff_t>(index));
}

void Animation::DestroyAllStates()
{
    // Going through DestroyStateAt detaches each script object, which clearing the vector alone
    // would skip. Taking the last state each time means no records have to shift.
    while (!m_States.empty())
        DestroyStateAt(m_States.size() - 1);
    m_Queue.clear();
    m_ActiveCount = 0;
}
