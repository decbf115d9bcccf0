#pragma once

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

// Anything an animator can play. A motion keeps the objects that use it and
// tells them when it changes or goes.
class Motion : public NamedObject
{
    ORVEX_DECLARE_CLASS(Motion, NamedObject, ClassID::Motion, true)
public:
    Motion(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    virtual float GetMotionDuration() = 0;
    virtual float GetAverageAngularSpeed() = 0;
    virtual Vector3f GetAverageSpeed() = 0;
    virtual float GetApparentSpeed() = 0;
    virtual bool IsHumanMotion() = 0;
    virtual bool IsLooping() = 0;
    virtual bool IsLegacy() = 0;

    // Users by instance id; a user is told each change once until it unlinks.
    virtual void AddUserLink(int32_t userInstanceID);
    void RemoveUserLink(int32_t userInstanceID);
    void ClearUserLinks() { m_Users.clear(); }
    const std::vector<int32_t>& GetUsers() const { return m_Users; }

    // Sends the message to every user still alive; handlers may add or
    // remove users meanwhile.
    void NotifyUsers(const MessageIdentifier& message);

private:
    std::vector<int32_t> m_Users;
};
