// The awake queue's repair of a loaded batch before anything awakes: the
// hierarchy first, so that the game objects' repairs, which climb and move
// transforms, never meet a cycle of fathers.
#include "GameObjectTestSupport.h"

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"

#include <gmock/gmock.h>

#include <cstring>

using ::testing::Contains;

namespace
{
// Rewrites the father a transform's data names and reads it back, as a
// crafted file would give it. The father is the data's last reference.
void ReadWithFather(Transform& transform, const Transform& father)
{
    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(transform, bytes);
    const int32_t fatherID = father.GetInstanceID();
    constexpr size_t kReferenceSize = 12;
    std::memcpy(bytes.data() + bytes.size() - kReferenceSize, &fatherID, sizeof(fatherID));
    ReadObjectFromVector(transform, bytes);
}

size_t TransformCount(GameObject& gameObject)
{
    size_t count = 0;
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
        count += gameObject.GetComponentAtIndex(index).IsDerivedFrom(ClassID::Transform) ? 1 : 0;
    return count;
}
} // namespace

using LoadConsistency = GameObjectTest;

// Two transforms on one game object that are each other's father: the game
// object's repair merges them, which climbs from one to the other; queued
// first, it would climb for ever if the cycle were not cut before.
TEST_F(LoadConsistency, FatherCyclesAreCutBeforeAGameObjectMergesItsTransforms)
{
    GameObject* gameObject = MakeGameObject("Two");
    Transform& first = gameObject->GetTransform();
    Transform* second = Make<Transform>();
    gameObject->AppendComponentPair(second);
    second->SetGameObjectInternal(gameObject);
    ReadWithFather(first, *second);
    ReadWithFather(*second, first);
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Add(*gameObject);
    queue.Add(*second);
    queue.Add(first);
    LogCapture log;

    queue.CheckConsistencyBeforeAwake();

    ASSERT_EQ(TransformCount(*gameObject), 1u);
    Transform& kept = gameObject->GetTransform();
    EXPECT_EQ(kept.GetParent(), nullptr);
    EXPECT_EQ(kept.GetChildrenCount(), 0u);
    const std::vector<std::string> messages = log.TakeMessages();
    EXPECT_THAT(messages,
                Contains("CheckConsistency: Transform parent closes a cycle in the hierarchy; removed "
                         "the link to the parent"));
    EXPECT_THAT(messages, Contains("GameObject has multiple Transform components! Merged into single one."));
}

// A component listed twice by one game object and once by another: after the
// repair each game object lists what it owns once, so destroying both
// deletes the component once.
TEST_F(LoadConsistency, AComponentListedTwiceOrByTwoGameObjectsEndsListedOnceByItsOwner)
{
    GameObject* owner = MakeGameObject("Owner");
    GameObject* other = MakeGameObject("Other");
    LoggingComponent* component = AddLogging(*owner, "shared");
    owner->AppendComponentPair(component);
    other->AppendComponentPair(component);
    component->SetGameObjectInternal(owner);
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Add(*other);
    queue.Add(*owner);
    queue.Add(*component);
    LogCapture log;

    queue.CheckConsistencyBeforeAwake();

    EXPECT_EQ(owner->GetComponentCount(), 2);
    EXPECT_EQ(other->GetComponentCount(), 1);
    EXPECT_EQ(owner->GetComponentIndex(component), 1);
    EXPECT_EQ(other->GetComponentIndex(component), -1);
}
