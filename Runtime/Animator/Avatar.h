#pragma once

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/NamedObject.h"

#include <cstdint>
#include <vector>

namespace halvane::animation
{
struct AvatarConstant;
}

// A character's skeleton and, for a humanoid, its human description, in the
// compiled form the animator evaluates. The assets themselves are made
// elsewhere: a concrete avatar only says which constant it holds now.
class Avatar : public NamedObject
{
    ORVEX_DECLARE_CLASS(Avatar, NamedObject, ClassID::Avatar, true)
public:
    Avatar(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    // The constant the avatar holds, or null; a plain read that builds
    // nothing. It stays valid while the avatar keeps that constant.
    virtual const halvane::animation::AvatarConstant* GetAsset() const = 0;
    bool IsHuman() const;

    // Users by instance id, each once, told when the avatar changes.
    void AddUser(int32_t userInstanceID);
    void RemoveUser(int32_t userInstanceID);
    const std::vector<int32_t>& GetUsers() const { return m_Users; }
    // Sends the message to every user still alive; handlers may add or
    // remove users meanwhile.
    void NotifyUsers(const MessageIdentifier& message);

    // Users still hold the constant: they let go before it is freed.
    void Cleanup() override;

private:
    std::vector<int32_t> m_Users;
};

// Humanoid when the constant's human description has a skeleton of at least
// one node; no constant, no description or no skeleton is not.
bool IsHumanAvatarConstant(const halvane::animation::AvatarConstant* constant);
