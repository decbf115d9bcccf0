/*
 * Checks how an object's name is stored, streamed and described, with a minimal concrete subclass
 * as the subject. The fixture registers that subclass on top of the shared test classes, and each
 * test makes its own instances through Make. The stream test writes a name to bytes and reads them
 * into a second object that already has another name.
 */
#include "ObjectTestSupport.h"

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <gmock/gmock.h>

#include <cstring>

using ::testing::ElementsAre;

namespace
{
class TestAsset : public NamedObject
{
    ORVEX_DECLARE_CLASS(TestAsset, NamedObject, 204, false)
public:
    TestAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
};

class NamedObjects : public ObjectTablesTest
{
protected:
    void RegisterTestClasses() override
    {
        // The base call keeps the shared test classes registered; this override adds to them
        // instead of replacing them.
        ObjectTablesTest::RegisterTestClasses();
        RegisterEngineClassOf<TestAsset>();
    }
};

TEST_F(NamedObjects, SettingTheSameTextKeepsTheStoredCopy)
{
    TestAsset* asset = Make<TestAsset>();
    EXPECT_STREQ(asset->GetName(), "");
    asset->SetName("Crate of apples");
    const char* stored = asset->GetName();
    const std::string sameText = "Crate of apples";
    asset->SetName(sameText.c_str());
    // Compares addresses, not text: sameText holds its characters elsewhere, so equal pointers
    // show that SetName left the stored characters in place.
    EXPECT_EQ(asset->GetName(), stored);
    asset->SetName("Crate of pears");
    EXPECT_STREQ(asset->GetName(), "Crate of pears");
    asset->SetName(nullptr);
    EXPECT_STREQ(asset->GetName(), "");
}

TEST_F(NamedObjects, NameStreamsAsLengthBytesAndAlignment)
{
    TestAsset* asset = Make<TestAsset>();
    asset->SetName("abc");
    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(*asset, bytes);
    // Four length bytes with the lowest first, three characters, then one zero: 4 + 3 = 7 is
    // padded to 8.
    EXPECT_THAT(bytes, ElementsAre(3, 0, 0, 0, 'a', 'b', 'c', 0));

    TestAsset* copy = Make<TestAsset>();
    copy->SetName("something else");
    ReadObjectFromVector(*copy, bytes);
    EXPECT_STREQ(copy->GetName(), "abc");
}

TEST_F(NamedObjects, TypeTreeDescribesTheNameAsAString)
{
    TypeTree tree;
    GenerateTypeTree(*Make<TestAsset>(), tree, kNoTransferInstructionFlags);
    TypeTreeIterator root = tree.Root();
    EXPECT_STREQ(root.GetName(), "Base");
    EXPECT_STREQ(root.GetType(), "TestAsset");
    TypeTreeIterator name = root.FirstChild();
    ASSERT_FALSE(name.IsNull());
    EXPECT_STREQ(name.GetName(), "m_Name");
    EXPECT_STREQ(name.GetType(), "string");
    EXPECT_EQ(name.GetNode().m_MetaFlag & kMetaInternalNode, kMetaInternalNode);
    EXPECT_TRUE(name.Next().IsNull());
}
} // namespace
