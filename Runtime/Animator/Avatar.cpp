/*
 * Tells whether an avatar constant is humanoid and keeps the instance ids of the avatar's users,
 * to whom NotifyUsers sends messages. Cleanup sends the last of these before it empties the list
 * and hands over to the base class.
 */
#include "Runtime/Animator/Avatar.h"

#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/Animator/Halvane/HumanBodyConstant.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageData.h"

#include <algorithm>

bool IsHumanAvatarConstant(const halvane::animation::AvatarConstant* constant)
{
    if (constant == nullptr)
        return false;
    const halvane::human::HumanConstant* human = constant->m_Human.Get();
    if (human == nullptr)
        return false;
    const halvane::animation::Skeleton* skeleton = human->m_HumanSkeleton.Get();
    return skeleton != nullptr && skeleton->NodeCount() != 0;
}

bool Avatar::IsHuman() const
{
    return IsHumanAvatarConstant(GetAsset());
}

void Avatar::AddUser(int32_t userInstanceID)
{
    if (std::find(m_Users.begin(), m_Users.end(), userInstanceID) == m_Users.end())
        m_Users.push_back(userInstanceID);
}

void Avatar::RemoveUser(int32_t userInstanceID)
{
    std::erase(m_Users, userInstanceID);
}

void Avatar::NotifyUsers(const MessageIdentifier& message)
{
    // The loop walks a copy because a handler that calls AddUser or RemoveUser changes m_Users,
    // which could invalidate its iterators. An id without a live object is skipped but stays
    // listed.
    const std::vector<int32_t> users = m_Users;
    MessageData data = MessageData::FromObject(this, GetClassID());
    for (int32_t user : users)
        if (Object* object = FindLiveObject(user))
            SendMessageToObject(*object, message, data);
}

void Avatar::Cleanup()
{
    NotifyUsers(kOnDidModifyAvatar);
    m_Users.clear();
    Super::Cleanup();
}
