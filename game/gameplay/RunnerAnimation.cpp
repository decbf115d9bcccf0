/*
 * Plays the runner's animations by group number, where a group holds one or more interchangeable
 * clips. BuildAnimationGroups fills two parallel maps, one with plain strings and one with runtime
 * strings, and has to run before anything can play. PlayAnimationGroup picks a random clip and
 * hands it to PlayGroupClip, which also passes certain groups on to the rider. Queries about a
 * group look only at its first clip, while speed changes reach all of its clips.
 */
#include "game/gameplay/RunnerState.h"

#include "game/gameplay/Environment.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Random.h"

#include <memory>
#include <utility>

namespace Game
{
namespace
{
using OrvexEngine::PlayMode;

// The play methods silently ignore higher numbers, so a new group above this needs the limit
// raised.
constexpr int kLastGroup = 35;

// The groups and their clips in the order they are added; the clip names are
// the character prefab's clips (content/animations).
struct GroupClip
{
    int group;
    const char* clip;
};
// A group listed twice gets both clips. The one listed first is the clip that the playing and
// state queries look at, so the order within a group matters.
constexpr GroupClip kGroupClips[] = {
    {0, "run"},           {1, "jump_a"},       {1, "jump_b"},     {21, "fall"},         {2, "slide_start_a"},
    {2, "slide_start_b"}, {3, "slide_loop_a"}, {3, "slide_loop_b"}, {11, "stumble"},    {13, "turn_right"},
    {12, "turn_left"},    {14, "caught"},      {15, "section_in"}, {16, "section_run"}, {17, "section_hold"},
    {31, "section_out"},  {24, "boost_in"},    {25, "boost_out"},  {26, "boost_loop"},  {27, "guard_in"},
    {28, "guard_out"},    {30, "section_hit"}, {32, "section_hit_late"}, {33, "section_fail"},
    {34, "lean_left"},    {35, "lean_right"},  {18, "idle_a"},     {19, "idle_b"},
    {29, "guard_jump"},
};

// Groups whose clips are also played on the rider's animation, under the same clip names.
bool IsMirroredGroup(int group)
{
    return group == 15 || group == 16 || group == 17 || (group >= 30 && group <= 35);
}
} // namespace

// The rider's own animation, when the model has a rider that carries one.
Ref<OrvexEngine::Animation> PlayerCharacter::RiderAnimation()
{
    if (!modelRig || !IsPresent(modelRig->rider))
        return nullptr;
    return modelRig->rider->GetComponent<OrvexEngine::Animation>();
}

void PlayerCharacter::BuildAnimationGroups()
{
    // Emptied first, so that building again does not add each clip twice.
    m_Groups.clear();
    m_GroupTexts.clear();
    for (const GroupClip& entry : kGroupClips)
        AddClipToGroup(entry.group, entry.clip);
}

void PlayerCharacter::AddClipToGroup(int group, const std::string& clip)
{
    // Both maps grow together, so an index valid in one is valid in the other; PlayGroupClip
    // relies on this. The runtime strings are made once here instead of on each play.
    m_Groups[group].push_back(clip);
    m_GroupTexts[group].push_back(brisol::NewStringFromUTF8(clip.c_str()));
}

// Gives a null string for an unknown or empty group, which the callers test before using it.
Ref<brisol::String> PlayerCharacter::FirstClipText(int group) const
{
    const auto found = m_GroupTexts.find(group);
    return found == m_GroupTexts.end() || found->second.empty() ? Ref<brisol::String>() : found->second.front();
}

// The pointer leads into m_Groups and must not be kept across a rebuild. Null means the group has
// no entry.
const std::vector<std::string>* PlayerCharacter::GroupClips(int group) const
{
    const auto found = m_Groups.find(group);
    return found == m_Groups.end() ? nullptr : &found->second;
}

void PlayerCharacter::PlayAnimationGroup(int group, bool queued, bool crossFade, float fadeLength, bool restart,
                                         PlayMode mode)
{
    // Before the groups are built, or above the last number, the call does nothing. A gap within
    // the range is logged instead: 36 returns silently, while 22 has no clips and gives a warning.
    if (group > kLastGroup || m_Groups.empty())
        return;
    const std::vector<std::string>* clips = GroupClips(group);
    if (clips == nullptr)
    {
        RunnerLog().Warning("PlayerCharacter: animation group " + std::to_string(group) + " has no clips");
        return;
    }
    // The upper bound is exclusive, so a group of two clips yields 0 or 1.
    const int index = OrvexEngine::Random::Range(0, static_cast<int32_t>(clips->size()));
    PlayGroupClip(group, index, queued, crossFade, fadeLength, restart, mode);
}

// Repeats the checks of PlayAnimationGroup because it can be called with a chosen index. It
// returns that index whether or not a clip was played, so the result does not tell success.
int PlayerCharacter::PlayGroupClip(int group, int index, bool queued, bool crossFade, float fadeLength, bool restart,
                                   PlayMode mode)
{
    if (group > kLastGroup || m_Groups.empty())
        return index;
    const std::vector<std::string>* clips = GroupClips(group);
    if (clips == nullptr)
    {
        RunnerLog().Warning("PlayerCharacter: animation group " + std::to_string(group) + " has no clips");
        return index;
    }
    if (index < 0 || static_cast<size_t>(index) >= clips->size())
        return index;
    if (ModelAnimation.IsNull())
    {
        RunnerLog().Debug(("PlayerCharacter: no model animation for " + (*clips)[static_cast<size_t>(index)]).c_str());
        return index;
    }
    const Ref<brisol::String>& clip = m_GroupTexts.at(group)[static_cast<size_t>(index)];
    if (queued)
    {
        // Queued clips wait for the playing ones to end, which is how a loop follows its start
        // clip. The restart flag has no effect here or in the cross-fade below.
        if (crossFade)
            ModelAnimation->CrossFadeQueued(clip, fadeLength, OrvexEngine::QueueMode::WaitInQueue, mode);
        else
            ModelAnimation->PlayQueued(clip, OrvexEngine::QueueMode::WaitInQueue, mode);
    }
    else if (crossFade)
    {
        ModelAnimation->CrossFade(clip, fadeLength, mode);
    }
    else
    {
        // Rewinding makes a clip that is already playing start over, as for two jumps in quick
        // succession.
        if (restart && ModelAnimation->IsPlaying(clip))
            ModelAnimation->Rewind(clip);
        ModelAnimation->Play(clip, mode);
    }
    // The rider cross-fades at once, whichever way the model's clip was started.
    if (IsMirroredGroup(group))
        if (const Ref<OrvexEngine::Animation> rider = RiderAnimation())
            rider->CrossFade(clip, fadeLength, mode);
    return index;
}

bool PlayerCharacter::IsGroupPlaying(int group)
{
    // Tests the first clip only, so the answer is exact for groups with a single clip.
    const Ref<brisol::String> clip = FirstClipText(group);
    return clip && ModelAnimation && ModelAnimation->IsPlaying(clip);
}

bool PlayerCharacter::IsRiderGroupPlaying(int group)
{
    const Ref<brisol::String> clip = FirstClipText(group);
    const Ref<OrvexEngine::Animation> rider = RiderAnimation();
    return clip && rider && rider->IsPlaying(clip);
}

namespace
{
// Shared by the model and rider lookups; a missing clip or animation gives null rather than a
// failed lookup.
Ref<OrvexEngine::AnimationState> FirstClipState(const Ref<brisol::String>& clip,
                                                const Ref<OrvexEngine::Animation>& animation)
{
    if (!clip || !animation)
        return nullptr;
    return animation->get_Item(clip);
}
} // namespace

Ref<OrvexEngine::AnimationState> PlayerCharacter::GetGroupState(int group)
{
    return FirstClipState(FirstClipText(group), ModelAnimation);
}

Ref<OrvexEngine::AnimationState> PlayerCharacter::GetRiderGroupState(int group)
{
    return FirstClipState(FirstClipText(group), RiderAnimation());
}

// Moves the rider alone, leaving the model's clip as it is; groups that are not mirrored are
// ignored.
void PlayerCharacter::CrossFadeRiderGroup(int group, float fadeLength, PlayMode mode)
{
    const Ref<brisol::String> clip = FirstClipText(group);
    const Ref<OrvexEngine::Animation> rider = RiderAnimation();
    if (!IsMirroredGroup(group) || !clip || !rider)
        return;
    rider->CrossFade(clip, fadeLength, mode);
}

void PlayerCharacter::PauseClip(const std::string& clip)
{
    if (!ModelAnimation)
        return;
    // Speed 0 holds the clip at its current time without stopping it.
    if (const Ref<OrvexEngine::AnimationState> state = ModelAnimation->get_Item(brisol::NewStringFromUTF8(clip.c_str())))
        state->set_speed(0.0f);
}

namespace
{
// Applies a change to each state of an animation, skipping null states; without an animation
// nothing happens.
template <typename Change>
void ForEachState(const Ref<OrvexEngine::Animation>& animation, Change change)
{
    if (!animation)
        return;
    const int32_t count = animation->GetStateCount();
    for (int32_t i = 0; i < count; ++i)
        if (const Ref<OrvexEngine::AnimationState> state = animation->GetStateAtIndex(i))
            change(*state);
}
} // namespace

void PlayerCharacter::PauseAllStates()
{
    ForEachState(ModelAnimation, [](OrvexEngine::AnimationState& state) { state.set_speed(0.0f); });
}

void PlayerCharacter::ResumeAllStates()
{
    // Sets every state to normal speed, so a speed given earlier through SetGroupSpeed is lost and
    // has to be set again.
    ForEachState(ModelAnimation, [](OrvexEngine::AnimationState& state) { state.set_speed(1.0f); });
}

void PlayerCharacter::SetAllAnimationTimes(float time)
{
    // All states get the same time, whatever the length of their clips.
    ForEachState(ModelAnimation, [time](OrvexEngine::AnimationState& state) { state.set_time(time); });
}

void PlayerCharacter::StopModelAnimation()
{
    if (ModelAnimation)
        ModelAnimation->Stop();
}

void PlayerCharacter::SetGroupSpeed(int group, float speed)
{
    const auto texts = m_GroupTexts.find(group);
    if (texts == m_GroupTexts.end() || ModelAnimation.IsNull())
        return;
    // Goes through all clips of the group, since any of them may be the one picked at random.
    for (const Ref<brisol::String>& name : texts->second)
    {
        const Ref<OrvexEngine::AnimationState> state = ModelAnimation->get_Item(name);
        if (!state.IsNull())
            state->set_speed(speed);
    }
}

void PlayerCharacter::UpdateRunAnimationSpeed(int group)
{
    // Places the speed between the low and high values by how fast the runner is: at velocity 10
    // with a base speed of 20 the ratio is 0.5, halfway between them. A base speed of zero gives
    // ratio 0 instead of a division by zero.
    const float ratio = baseSpeed > 0.0f ? Velocity.get_magnitude() / baseSpeed : 0.0f;
    SetGroupSpeed(group, OrvexEngine::Mathf::Lerp(runAnimationSpeedLow, runAnimationSpeedHigh, ratio));
}
} // namespace Game
