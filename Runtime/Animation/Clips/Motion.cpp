/*
 * Keeps a motion's users as a list of unique instance ids and sends messages to those still alive.
 */
#include "Runtime/Animation/Clips/Motion.h"

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/MessageData.h"

#include <algorithm>

void Motion::AddUserLink(int32_t userInstanceID)
{
    if (std::find(m_Users.begin(), m_Users.end(), userInstanceID) == m_Users.end())
        m_Users.push_back(userInstanceID);
}

void Motion::RemoveUserLink(int32_t userInstanceID)
{
    m_Users.erase(std::remove(m_Users.begin(), m_Users.end(), userInstanceID), m_Users.end());
}

void Motion::NotifyUsers(const MessageIdentifier& message)
{
    // Iterating a copy keeps the loop valid when a handler edits m_Users; a user added meanwhile
    // misses this message.
    const std::vector<int32_t> users = m_Users;
    MessageData data = MessageData::FromObject(this, GetClassID());
    for (int32_t user : users)
        if (Object* object = FindLiveObject(user))
            SendMessageToObject(*object, message, data);
}
