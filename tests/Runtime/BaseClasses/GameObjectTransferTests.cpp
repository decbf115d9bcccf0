/*
 * Checks the stored form of game objects and components by writing them to bytes, reading bytes
 * back, and describing their fields in a type tree. StreamBuilder builds streams by hand, which
 * gives both an expected result for the writer and damaged input for the reader. A reader keeps a
 * bad pair as an entry and leaves its repair to CheckConsistency. Reading a component list makes
 * two objects list the same components, so several tests empty the reader's list and then restore
 * the back references.
 */
#include "GameObjectTestSupport.h"

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <gmock/gmock.h>

#include <cstring>

using ::testing::ElementsAreArray;

namespace
{
using Bytes = dynamic_array<uint8_t>;

// Builds the plain stream layout field by field. Nothing checks the order of the calls, so they
// have to follow the order in which the object transfers its fields.
class StreamBuilder
{
public:
    // Appends the value's bytes in memory order with no padding. The width comes from T, which is
    // why callers spell out types such as int32_t{2} or uint8_t{1}.
    template <class T>
    StreamBuilder& Add(T value)
    {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        for (uint8_t byte : raw)
            m_Bytes.push_back(byte);
        return *this;
    }
    // Writes a 32-bit length, the characters without a terminator, then zeros until the whole
    // stream is a multiple of four long. In the first test below, "ab" ends at byte 46 and is
    // padded to 48.
    StreamBuilder& Text(const char* text)
    {
        Add(static_cast<int32_t>(std::strlen(text)));
        for (const char* c = text; *c != '\0'; ++c)
            m_Bytes.push_back(static_cast<uint8_t>(*c));
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    // A reference stored without a file: the instance id, then path id 0.
    StreamBuilder& Reference(int32_t instanceID) { return Add(instanceID).Add(int64_t{0}); }
    const Bytes& bytes() const { return m_Bytes; }

private:
    Bytes m_Bytes;
};

using GameObjectStreams = GameObjectTest;

TEST_F(GameObjectStreams, WithoutAFileReferencesAreInstanceIDsAndReadBackToTheSameComponents)
{
    GameObject* source = MakeGameObject("ab");
    LoggingComponent* component = AddLogging(*source, "c");
    source->SetLayer(3);
    source->SetTag(5);

    Bytes written;
    WriteObjectToVector(*source, written);

    const int32_t transformID = source->GetTransform().GetInstanceID();
    StreamBuilder expected;
    // The layout is the pair count (4 bytes), two pairs of class ID and reference (4 + 12 each),
    // the layer (4), the padded name (8), the tag (2) and the active flag (1), 51 bytes in all.
    expected.Add(int32_t{2})
        .Add(int32_t{ClassID::Transform})
        .Reference(transformID)
        .Add(int32_t{LoggingComponent::kClassID})
        .Reference(component->GetInstanceID())
        .Add(uint32_t{3})
        .Text("ab")
        .Add(uint16_t{5})
        .Add(uint8_t{1});
    EXPECT_THAT(written, ElementsAreArray(expected.bytes().begin(), expected.bytes().end()));

    GameObject* copy = Make<GameObject>();
    ReadObjectFromVector(*copy, written);
    ASSERT_EQ(copy->GetComponentCount(), 2);
    EXPECT_EQ(&copy->GetComponentAtIndex(0), &source->GetTransform());
    EXPECT_EQ(&copy->GetComponentAtIndex(1), component);
    EXPECT_EQ(copy->GetComponentClassIDAtIndex(1), LoggingComponent::kClassID);
    EXPECT_STREQ(copy->GetName(), "ab");
    EXPECT_EQ(copy->GetLayer(), 3u);
    EXPECT_EQ(copy->GetTag(), 5);
    EXPECT_TRUE(copy->IsSelfActive());
    // The copy shares the components only in its list; detach before teardown.
    while (copy->GetComponentCount() > 0)
        copy->RemoveComponentAtIndex(0);
    // Removing the entries from the copy cleared these pointers. Without restoring them, teardown
    // would take both components for detached and delete them while the source still lists them.
    component->SetGameObjectInternal(source);
    source->GetTransform().SetGameObjectInternal(source);
}

TEST_F(GameObjectStreams, AStoredLayerOutsideTheThirtyTwoLayersIsRefusedAndTheLayerStays)
{
    struct Case
    {
        uint32_t stored;
        uint32_t before;
        uint32_t after;
    };
    // Each row gives the stored layer, the layer set before reading, and the one expected
    // afterwards. 33 must leave 7 in place; cutting it to five bits would give 1 instead.
    const Case cases[] = {{31, 0, 31}, {32, 0, 0}, {33, 7, 7}, {0xFFFFFFFFu, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "stored layer " << c.stored);
        StreamBuilder stream;
        stream.Add(int32_t{0}).Add(c.stored).Text("g").Add(uint16_t{0}).Add(uint8_t{1});
        GameObject* read = Make<GameObject>();
        read->SetLayer(c.before);
        ReadObjectFromVector(*read, stream.bytes());
        EXPECT_EQ(read->GetLayer(), c.after);
        EXPECT_EQ(read->GetLayerMask(), 1u << c.after);
        EXPECT_STREQ(read->GetName(), "g") << "the fields after the layer still read";
    }
}

// In this mode the component list is left out of the stream, so the target takes over the name but
// keeps its own two entries.
TEST_F(GameObjectStreams, AnInMemoryCopyKeepsTheReceiversOwnComponents)
{
    GameObject* source = MakeGameObject("source");
    AddLogging(*source, "c");
    GameObject* target = MakeGameObject("target");
    LoggingComponent* targetComponent = AddLogging(*target, "t");

    Bytes written;
    WriteObjectToVector(*source, written, kTransferInMemoryCopy);
    ReadObjectFromVector(*target, written, kTransferInMemoryCopy);

    ASSERT_EQ(target->GetComponentCount(), 2);
    EXPECT_EQ(&target->GetComponentAtIndex(1), targetComponent);
    EXPECT_STREQ(target->GetName(), "source");

    Bytes componentBytes;
    WriteObjectToVector(*source->QueryComponent<LoggingComponent>(), componentBytes, kTransferInMemoryCopy);
    // The reference to the game object is left out too, and this class stores nothing else, so the
    // stream is empty. Reading it back must leave the pointer as it was.
    EXPECT_TRUE(componentBytes.empty());
    ReadObjectFromVector(*targetComponent, componentBytes, kTransferInMemoryCopy);
    EXPECT_EQ(targetComponent->GetGameObjectPtr(), target);
}

// The reader checks the class of the object it finds, not just that the ID exists. The second read
// also shows that a refused reference overwrites the earlier pointer with null.
TEST_F(GameObjectStreams, AComponentReadsItsGameObjectAndRefusesAnObjectOfAnotherClass)
{
    GameObject* gameObject = MakeGameObject("holder");
    LoggingComponent* component = Make<LoggingComponent>();

    ReadObjectFromVector(*component, StreamBuilder().Reference(gameObject->GetInstanceID()).bytes());
    EXPECT_EQ(component->GetGameObjectPtr(), gameObject);

    // An id that names a component, not a game object, reads as null.
    ReadObjectFromVector(*component,
                         StreamBuilder().Reference(gameObject->GetTransform().GetInstanceID()).bytes());
    EXPECT_EQ(component->GetGameObjectPtr(), nullptr);
}

TEST_F(GameObjectStreams, AStoredPairNamingNoComponentReadsAsNullAndIsRepaired)
{
    LogCapture log;
    GameObject* gameObject = Make<GameObject>();
    LoggingComponent* component = Make<LoggingComponent>();
    // Set beforehand, so that the entry with the stale class ID already agrees with its component
    // about the owner.
    component->SetGameObjectInternal(gameObject);
    StreamBuilder stored;
    stored.Add(int32_t{3})
        .Add(int32_t{ClassID::Transform})
        .Reference(-777776) // no such object
        .Add(int32_t{ClassID::Transform})
        .Reference(component->GetInstanceID()) // a stale class id
        .Add(int32_t{ClassID::Transform})
        .Reference(gameObject->GetInstanceID()) // not a component at all
        .Add(uint32_t{0})
        .Text("loaded")
        .Add(uint16_t{0})
        .Add(uint8_t{0});

    ReadObjectFromVector(*gameObject, stored.bytes());
    // Reading keeps all three entries, so the list length matches the stored count even where a
    // component is null.
    ASSERT_EQ(gameObject->GetComponentCount(), 3);
    // Looks at the raw pair because GetComponentAtIndex returns a reference, which cannot stand
    // for a null component.
    EXPECT_EQ(gameObject->GetComponentContainer()[0].component, nullptr);
    EXPECT_EQ(gameObject->GetComponentContainer()[2].component, nullptr);

    gameObject->CheckConsistency();

    // Both null entries are gone, a new transform stands in front, and the remaining pair carries
    // the class ID of its actual component.
    ASSERT_EQ(gameObject->GetComponentCount(), 2);
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(0), ClassID::Transform);
    EXPECT_EQ(&gameObject->GetComponentAtIndex(1), component);
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(1), LoggingComponent::kClassID);
}

// The pair claims to hold a LoggingComponent but points to a Transform. The handler casts its
// receiver to LoggingComponent without a check, so choosing it by the stored ID would read a
// transform's memory as another type.
TEST_F(GameObjectStreams, AStaleClassIDNeverRoutesAMessageToAnotherClass)
{
    LogCapture log;
    GameObject* gameObject = Make<GameObject>();
    Transform* transform = Make<Transform>();
    StreamBuilder stored;
    stored.Add(int32_t{1})
        .Add(int32_t{LoggingComponent::kClassID})
        .Reference(transform->GetInstanceID())
        .Add(uint32_t{0})
        .Text("stale")
        .Add(uint16_t{0})
        .Add(uint8_t{1});
    ReadObjectFromVector(*gameObject, stored.bytes());
    ASSERT_EQ(&gameObject->GetComponentAtIndex(0), transform);

    // The logging component's handler must not run on a transform.
    gameObject->SendMessage(kOnLayersChanged);
    EXPECT_FALSE(gameObject->WillHandleMessage(kOnLayersChanged));
    EXPECT_THAT(TakeEvents(), testing::IsEmpty());

    // The check corrects the ID in the pair and also points the transform back at this game
    // object.
    gameObject->CheckConsistency();
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(0), ClassID::Transform);
    EXPECT_EQ(transform->GetGameObjectPtr(), gameObject);
}

// Reads the object from bytes described by a stored type tree.
void SafeReadObject(Object& object, const TypeTree& stored, const Bytes& bytes)
{
    // The order matters: the reader belongs to the transfer, it must be given its data before
    // BeginTransfer enters the root, and End is called while the provider still exists.
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(stored.Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    ASSERT_NE(transfer.BeginTransfer("Base", object.GetClassName(), nullptr, false),
              SafeReadTransfer::kNotFound);
    object.Transfer(transfer);
    transfer.EndTransfer();
    reader.End();
}

TEST_F(GameObjectStreams, AnInactiveVersionThreeObjectWakesActiveOnlyWhenPersistent)
{
    GameObject* source = MakeGameObject("old", false);
    TypeTree stored;
    // The tree and the bytes are produced once and reused for each case. The version in the root
    // node is the only thing that changes, so differing results come from it and from persistence.
    GenerateTypeTree(*source, stored, kNoTransferInstructionFlags);
    ASSERT_EQ(stored.GetNode(0).m_Version, GameObject::kVersion);
    Bytes bytes;
    WriteObjectToVector(*source, bytes);

    struct Case
    {
        int16_t storedVersion;
        bool persistent;
        bool active;
    };
    // Stored version 3 turns the inactive flag into active for a persistent object only; with
    // version 4 the stored flag is taken as it is.
    const Case cases[] = {{3, true, true}, {3, false, false}, {4, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "version " << c.storedVersion << " persistent " << c.persistent);
        stored.GetNode(0).m_Version = c.storedVersion;
        GameObject* read = Make<GameObject>();
        // Set before reading, because the result depends on persistence at the time of the read,
        // and cleared straight after.
        Object::SetIsPersistent(read, c.persistent);
        SafeReadObject(*read, stored, bytes);
        Object::SetIsPersistent(read, false);
        EXPECT_EQ(read->IsSelfActive(), c.active);
        EXPECT_STREQ(read->GetName(), "old");
        // The object has read a reference to the source's transform into its list; that entry is
        // removed so teardown does not find it there.
        while (read->GetComponentCount() > 0)
            read->RemoveComponentAtIndex(0);
    }
    // The removals above cleared the transform's pointer, so it is set back to the object that
    // really lists it.
    source->GetTransform().SetGameObjectInternal(source);
}

TEST_F(GameObjectStreams, TheTypeTreeNamesTheFieldsInOrder)
{
    TypeTree tree;
    GenerateTypeTree(*MakeGameObject("typed"), tree, kNoTransferInstructionFlags);
    TypeTreeIterator root = tree.Root();
    EXPECT_STREQ(root.GetType(), "GameObject");
    std::vector<std::string> fields;
    // Next moves between siblings, so the result holds the object's direct fields and not the
    // nodes nested in the vector or the string.
    for (TypeTreeIterator field = root.FirstChild(); !field.IsNull(); field = field.Next())
        fields.push_back(std::string(field.GetName()) + ":" + field.GetType());
    EXPECT_THAT(fields, testing::ElementsAre("m_Component:vector", "m_Layer:unsigned int", "m_Name:string",
                                             "m_Tag:UInt16", "m_IsActive:bool"));
    // Requires these three bits to be set and ignores the others.
    EXPECT_EQ(root.FirstChild().GetNode().m_MetaFlag & 0x10041u, 0x10041u);

    TypeTree inMemory;
    GenerateTypeTree(*MakeGameObject("copied"), inMemory, kTransferInMemoryCopy);
    // The in-memory tree starts with the layer, because the component list is left out there just
    // as it is from the bytes.
    EXPECT_STREQ(inMemory.Root().FirstChild().GetName(), "m_Layer");
}
} // namespace
