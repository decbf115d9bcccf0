/*
 * Checks when an Avatar counts as human and how it tells its users of a change. HeldAvatar serves
 * a constant that the test builds, while AvatarUser adds its instance ID to a shared list when the
 * message reaches it, so a test can compare the list with the users it expects. The fixture sets
 * up the class and message tables before objects are made, and deletes the objects before it takes
 * those tables down.
 */
#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/Animator/Halvane/HumanBodyConstant.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace
{
using halvane::animation::AvatarConstant;
using halvane::animation::Skeleton;
using halvane::animation::SkeletonNode;

// An avatar whose constant a test hands it.
class HeldAvatar : public Avatar
{
    ORVEX_DECLARE_CLASS(HeldAvatar, Avatar, 259, false)
public:
    HeldAvatar(MemLabelId label, ObjectCreationMode mode) : Avatar(label, mode) {}
    const AvatarConstant* GetAsset() const override { return m_Constant; }

    // Not owned: the test that sets it keeps the constant alive for as long as the avatar is asked
    // about it.
    const AvatarConstant* m_Constant = nullptr;
};

// The message handler captures nothing, so it needs a list it can reach from anywhere. The list
// outlives each test, which is why SetUp empties it.
std::vector<int32_t>& Told()
{
    static std::vector<int32_t> told;
    return told;
}

// Records which user heard of a change.
class AvatarUser : public Component
{
    ORVEX_DECLARE_CLASS(AvatarUser, Component, 260, false)
public:
    AvatarUser(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        RegisterMessageHandler(
            kClassID, kOnDidModifyMotion,
            [](Object* receiver, int, MessageData&) { Told().push_back(receiver->GetInstanceID()); }, 0);
    }
};

// An avatar constant with its human description and the human's skeleton in
// one block, so the whole can be copied elsewhere.
struct AvatarBlock
{
    // The parts are held by value and refer to each other by distance, so copying all the bytes at
    // once keeps each distance and each reference right.
    AvatarConstant avatar;
    halvane::human::HumanConstant human;
    Skeleton humanSkeleton;
    Skeleton avatarSkeleton;
    SkeletonNode nodes[2];
};

class AvatarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Told().clear();
        // The order matters: classes are registered before the derivation matrix is built over
        // them, and handlers are registered by the class init callbacks before the handler table
        // is built.
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterAnimationClasses();
        RegisterEngineClassOf<HeldAvatar>();
        RegisterEngineClassOf<AvatarUser>();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
    }
    void TearDown() override
    {
        // Objects go first, while the class and object tables they belong to still exist.
        for (Object* object : m_Made)
            DeleteObjectUnderLock(object);
        RunClassCleanupCallbacks();
        CleanupMessageIdentifiers();
        CleanupObjectTables();
    }

    template <class T>
    T& Make()
    {
        // Producing by T's own class ID is what makes the unchecked cast below right. The object
        // is noted so that TearDown deletes it.
        Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Made.push_back(object);
        return *static_cast<T*>(object);
    }

    std::vector<Object*> m_Made;
};

TEST_F(AvatarTest, AnAvatarIsHumanOnlyWithAHumanDescriptionWhoseSkeletonHasNodes)
{
    // The order of the values counts: the tests with >= below give each later shape the links of
    // the earlier ones. Shape 3, for example, has both a human and a skeleton, but no nodes.
    enum Shape
    {
        kNoConstant,
        kNoHuman,
        kHumanWithoutSkeleton,
        kHumanSkeletonWithoutNodes,
        kHumanOfOneNode,
        kHumanOfTwoNodes,
    };
    struct Case
    {
        Shape shape;
        bool human;
    };
    const Case cases[] = {
        {kNoConstant, false},           {kNoHuman, false},
        {kHumanWithoutSkeleton, false}, {kHumanSkeletonWithoutNodes, false},
        {kHumanOfOneNode, true},        {kHumanOfTwoNodes, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shape);
        auto block = std::make_unique<AvatarBlock>();
        // The avatar's own skeleton never counts, however many nodes it has.
        block->avatar.m_AvatarSkeleton.Set(&block->avatarSkeleton);
        block->avatarSkeleton.m_Node.m_Count = 2;
        block->avatarSkeleton.m_Node.m_Data.Set(block->nodes);
        if (c.shape >= kHumanWithoutSkeleton)
            block->avatar.m_Human.Set(&block->human);
        if (c.shape >= kHumanSkeletonWithoutNodes)
            block->human.m_HumanSkeleton.Set(&block->humanSkeleton);
        // The node pointer is set for every shape, so only the count tells an empty skeleton from
        // a filled one.
        block->humanSkeleton.m_Node.m_Count = c.shape == kHumanOfOneNode    ? 1
                                              : c.shape == kHumanOfTwoNodes ? 2
                                                                            : 0;
        block->humanSkeleton.m_Node.m_Data.Set(block->nodes);

        HeldAvatar& avatar = Make<HeldAvatar>();
        avatar.m_Constant = c.shape == kNoConstant ? nullptr : &block->avatar;
        EXPECT_EQ(avatar.GetAsset(), avatar.m_Constant);
        EXPECT_EQ(avatar.IsHuman(), c.human);
    }
}

TEST_F(AvatarTest, ACopiedConstantAnswersAsTheOriginal)
{
    auto block = std::make_unique<AvatarBlock>();
    block->avatar.m_Human.Set(&block->human);
    block->human.m_HumanSkeleton.Set(&block->humanSkeleton);
    block->humanSkeleton.m_Node.m_Count = 1;
    block->humanSkeleton.m_Node.m_Data.Set(block->nodes);
    // Raw bytes have no alignment of their own, so the buffer takes that of the block it will
    // hold.
    alignas(AvatarBlock) unsigned char elsewhere[sizeof(AvatarBlock)];
    std::memcpy(elsewhere, block.get(), sizeof(AvatarBlock));
    // The original goes: only self-relative references can still answer.
    std::memset(static_cast<void*>(block.get()), 0, sizeof(AvatarBlock));

    HeldAvatar& avatar = Make<HeldAvatar>();
    avatar.m_Constant = &std::launder(reinterpret_cast<AvatarBlock*>(elsewhere))->avatar;
    // The copy's own human and skeleton, with one node, are reached. An absolute pointer would
    // lead back to the zeroed original, whose count of 0 means not human.
    EXPECT_TRUE(avatar.IsHuman());
}

TEST_F(AvatarTest, UsersAreToldOnceEachWhileTheyLive)
{
    HeldAvatar& avatar = Make<HeldAvatar>();
    AvatarUser& kept = Make<AvatarUser>();
    AvatarUser& removed = Make<AvatarUser>();
    AvatarUser& gone = Make<AvatarUser>();
    // The first user is added twice but must hear of the change once.
    for (AvatarUser* user : {&kept, &kept, &removed, &gone})
        avatar.AddUser(user->GetInstanceID());
    avatar.RemoveUser(removed.GetInstanceID());
    // Read before the deletion, since the object cannot be asked for its ID afterwards.
    const int32_t goneID = gone.GetInstanceID();
    // This user was made last, so it is the one taken off the list; otherwise TearDown would
    // delete it a second time.
    m_Made.pop_back();
    DeleteObjectUnderLock(&gone);

    avatar.NotifyUsers(kOnDidModifyMotion);
    EXPECT_EQ(Told(), (std::vector<int32_t>{kept.GetInstanceID()}));
    // Notifying skips the deleted user but does not prune it: its ID stays listed, while the
    // removed user's is gone and the repeated one appears once.
    EXPECT_EQ(avatar.GetUsers(), (std::vector<int32_t>{kept.GetInstanceID(), goneID}));
}
} // namespace
