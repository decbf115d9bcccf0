#include "scriptapi/AnimatorInfoRecords.h"

#include "scriptapi/Animator.h"

namespace OrvexEngine
{

BRISOL_REGISTER(AnimatorStateInfo, "OrvexEngine", "OrvexEngine")
void AnimatorStateInfo::Bind(brisol::ClassBuilder<AnimatorStateInfo>& c)
{
    c.Field("m_Name", &AnimatorStateInfo::m_Name, brisol::kFieldPrivate);
    c.Field("m_Path", &AnimatorStateInfo::m_Path, brisol::kFieldPrivate);
    c.Field("m_FullPath", &AnimatorStateInfo::m_FullPath, brisol::kFieldPrivate);
    c.Field("m_NormalizedTime", &AnimatorStateInfo::m_NormalizedTime, brisol::kFieldPrivate);
    c.Field("m_Length", &AnimatorStateInfo::m_Length, brisol::kFieldPrivate);
    c.Field("m_Speed", &AnimatorStateInfo::m_Speed, brisol::kFieldPrivate);
    c.Field("m_SpeedMultiplier", &AnimatorStateInfo::m_SpeedMultiplier, brisol::kFieldPrivate);
    c.Field("m_Tag", &AnimatorStateInfo::m_Tag, brisol::kFieldPrivate);
    c.Field("m_Loop", &AnimatorStateInfo::m_Loop, brisol::kFieldPrivate);
    c.Method<&AnimatorStateInfo::IsName>("IsName");
    c.Method<&AnimatorStateInfo::IsTag>("IsTag");
    c.Method<&AnimatorStateInfo::get_fullPathHash>("get_fullPathHash");
    c.Method<&AnimatorStateInfo::get_nameHash>("get_nameHash");
    c.Method<&AnimatorStateInfo::get_shortNameHash>("get_shortNameHash");
    c.Method<&AnimatorStateInfo::get_tagHash>("get_tagHash");
    c.Method<&AnimatorStateInfo::get_normalizedTime>("get_normalizedTime");
    c.Method<&AnimatorStateInfo::get_length>("get_length");
    c.Method<&AnimatorStateInfo::get_speed>("get_speed");
    c.Method<&AnimatorStateInfo::get_speedMultiplier>("get_speedMultiplier");
    c.Method<&AnimatorStateInfo::get_loop>("get_loop");
}

bool AnimatorStateInfo::IsName(brisol::Ref<brisol::String> name) const
{
    const int32_t hash = Animator::StringToHash(std::move(name));
    return hash == m_FullPath || hash == m_Name || hash == m_Path;
}

bool AnimatorStateInfo::IsTag(brisol::Ref<brisol::String> tag) const
{
    return Animator::StringToHash(std::move(tag)) == m_Tag;
}

BRISOL_REGISTER(AnimatorTransitionInfo, "OrvexEngine", "OrvexEngine")
void AnimatorTransitionInfo::Bind(brisol::ClassBuilder<AnimatorTransitionInfo>& c)
{
    c.Field("m_FullPath", &AnimatorTransitionInfo::m_FullPath, brisol::kFieldPrivate);
    c.Field("m_UserName", &AnimatorTransitionInfo::m_UserName, brisol::kFieldPrivate);
    c.Field("m_Name", &AnimatorTransitionInfo::m_Name, brisol::kFieldPrivate);
    c.Field("m_NormalizedTime", &AnimatorTransitionInfo::m_NormalizedTime, brisol::kFieldPrivate);
    c.Field("m_AnyState", &AnimatorTransitionInfo::m_AnyState, brisol::kFieldPrivate);
    c.Field("m_TransitionType", &AnimatorTransitionInfo::m_TransitionType, brisol::kFieldPrivate);
    c.Method<&AnimatorTransitionInfo::IsName>("IsName");
    c.Method<&AnimatorTransitionInfo::IsUserName>("IsUserName");
    c.Method<&AnimatorTransitionInfo::get_fullPathHash>("get_fullPathHash");
    c.Method<&AnimatorTransitionInfo::get_nameHash>("get_nameHash");
    c.Method<&AnimatorTransitionInfo::get_userNameHash>("get_userNameHash");
    c.Method<&AnimatorTransitionInfo::get_normalizedTime>("get_normalizedTime");
    c.Method<&AnimatorTransitionInfo::get_anyState>("get_anyState");
    c.Method<&AnimatorTransitionInfo::get_entry>("get_entry");
    c.Method<&AnimatorTransitionInfo::get_exit>("get_exit");
}

bool AnimatorTransitionInfo::IsName(brisol::Ref<brisol::String> name) const
{
    const int32_t hash = Animator::StringToHash(std::move(name));
    return hash == m_Name || hash == m_FullPath;
}

bool AnimatorTransitionInfo::IsUserName(brisol::Ref<brisol::String> name) const
{
    return Animator::StringToHash(std::move(name)) == m_UserName;
}

BRISOL_REGISTER(AnimatorClipInfo, "OrvexEngine", "OrvexEngine")
void AnimatorClipInfo::Bind(brisol::ClassBuilder<AnimatorClipInfo>& c)
{
    c.Field("m_ClipInstanceID", &AnimatorClipInfo::m_ClipInstanceID, brisol::kFieldPrivate);
    c.Field("m_Weight", &AnimatorClipInfo::m_Weight, brisol::kFieldPrivate);
}

} // namespace OrvexEngine
