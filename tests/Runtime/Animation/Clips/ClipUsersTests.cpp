/*
 * Checks which messages an AnimationClip sends to the objects linked to it as users. MotionUser
 * handles the modify and delete messages through Record, which appends each message's name to the
 * list behind Told. That list outlives a single test, so SetUp clears it before building the class
 * and message tables.
 */
#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string>& Told()
{
    static std::vector<std::string> told;
    return told;
}

void Record(Object*, int messageID, MessageData&)
{
    Told().push_back(GetMessageHandler().GetMessageName(messageID));
}

// A user of motions: records what it is told.
class MotionUser : public Component
{
    ORVEX_DECLARE_CLASS(MotionUser, Component, 246, false)
public:
    MotionUser(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass()
    {
        RegisterMessageHandler(kClassID, kOnDidModifyMotion, &Record, 0);
        RegisterMessageHandler(kClassID, kOnDidDeleteMotion, &Record, 0);
    }
};

class ClipUsers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Told().clear();
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterAnimationClasses();
        RegisterEngineClassOf<MotionUser>();
        // Classes are registered before this point so that the matrix covers them. The handler
        // table comes last, after the class callbacks have had their chance to register handlers.
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
    }

    void TearDown() override
    {
        RunClassCleanupCallbacks();
        CleanupMessageIdentifiers();
        CleanupObjectTables();
    }

    template <class T>
    T* Produce()
    {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
};
} // namespace

TEST_F(ClipUsers, UsersHearOfLoadsRenamesAndTheClipGoing)
{
    AnimationClip* clip = Produce<AnimationClip>();
    MotionUser* user = Produce<MotionUser>();
    clip->AddUserLink(user->GetInstanceID());
    // Linking the same user twice must not make it hear each message twice.
    clip->AddUserLink(user->GetInstanceID());

    clip->AwakeFromLoad(kDidLoadFromDisk);
    clip->SetName("walk");
    clip->SetName("walk");
    // The load is told once and the new name once; setting the same name again adds nothing.
    EXPECT_EQ(Told(), (std::vector<std::string>{"OnDidModifyMotion", "OnDidModifyMotion"}));

    Told().clear();
    DeleteObjectUnderLock(clip);
    EXPECT_EQ(Told(), std::vector<std::string>{"OnDidDeleteMotion"});
    // The user goes after the clip because it must still exist to hear of the deletion.
    DeleteObjectUnderLock(user);
}
