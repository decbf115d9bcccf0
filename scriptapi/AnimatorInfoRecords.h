#pragma once

// The records an animator answers state and transition queries with, and the
// clip record an animation event carries. All hashes are those of
// Animator.StringToHash; the animator fills the words, scripts only read them.

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace OrvexEngine
{

struct AnimatorStateInfo
{
    BRISOL_CLASS(AnimatorStateInfo, void)

public:
    // The short name, the path within its machines or the full path.
    bool IsName(brisol::Ref<brisol::String> name) const;
    bool IsTag(brisol::Ref<brisol::String> tag) const;

    int32_t get_fullPathHash() const { return m_FullPath; }
    int32_t get_nameHash() const { return m_Path; }
    int32_t get_shortNameHash() const { return m_Name; }
    int32_t get_tagHash() const { return m_Tag; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    float get_length() const { return m_Length; }
    float get_speed() const { return m_Speed; }
    float get_speedMultiplier() const { return m_SpeedMultiplier; }
    bool get_loop() const { return m_Loop != 0; }

    int32_t m_Name;
    int32_t m_Path;
    int32_t m_FullPath;
    float m_NormalizedTime;
    float m_Length;
    float m_Speed;
    float m_SpeedMultiplier;
    int32_t m_Tag;
    int32_t m_Loop;
};
static_assert(sizeof(AnimatorStateInfo) == 36, "the animator copies its state record in one block");

struct AnimatorTransitionInfo
{
    BRISOL_CLASS(AnimatorTransitionInfo, void)

public:
    // The transition's name or full path; the user name only by IsUserName.
    bool IsName(brisol::Ref<brisol::String> name) const;
    bool IsUserName(brisol::Ref<brisol::String> name) const;

    int32_t get_fullPathHash() const { return m_FullPath; }
    int32_t get_nameHash() const { return m_Name; }
    int32_t get_userNameHash() const { return m_UserName; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    bool get_anyState() const { return m_AnyState != 0; }
    bool get_entry() const { return (m_TransitionType & kEntry) != 0; }
    bool get_exit() const { return (m_TransitionType & kExit) != 0; }

    static constexpr int32_t kEntry = 1 << 1;
    static constexpr int32_t kExit = 1 << 2;

    int32_t m_FullPath;
    int32_t m_UserName;
    int32_t m_Name;
    float m_NormalizedTime;
    int32_t m_AnyState;
    int32_t m_TransitionType;
};
static_assert(sizeof(AnimatorTransitionInfo) == 24, "the animator copies its transition record in one block");

// Which clip fired an event and how much it weighed.
struct AnimatorClipInfo
{
    BRISOL_CLASS(AnimatorClipInfo, void)

public:
    int32_t m_ClipInstanceID;
    float m_Weight;
};
static_assert(sizeof(AnimatorClipInfo) == 8, "the animator copies its clip record in one block");

} // namespace OrvexEngine
