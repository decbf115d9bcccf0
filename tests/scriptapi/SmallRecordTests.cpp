/*
 * Covers several small script types: the 128-bit hash, the keyframe, the default-value attribute
 * and the lookup of a layer by name. The hash, keyframe and attribute tests need only the values
 * they build. The layer lookup depends on global state, so it is tested twice: once where the
 * fixture here installs no tag manager, and once in LayerNamesTest, which puts a freshly reset one
 * into the manager table.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/New.h"
#include "scriptapi/DocumentationAttributes.h"
#include "scriptapi/Hash128.h"
#include "scriptapi/Keyframe.h"
#include "scriptapi/LayerMask.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/scriptapi/ValueTypeTestSupport.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using OrvexEngine::DefaultValueAttribute;
using ScriptHash = OrvexEngine::Hash128;
using OrvexEngine::Keyframe;

class SmallRecordCallsTest : public ValueTypeCallsTest
{
};

TEST_F(SmallRecordCallsTest, AHashPrintsItsBytesInMemoryOrder)
{
    // Each word is printed as its bytes lie in little-endian memory, two digits a byte. 255 is ff
    // 00 00 00, 256 is 00 01 00 00, and 0x12345678 in the last word gives 78 56 34 12 after twelve
    // zero bytes, which are 24 digits.
    EXPECT_EQ(brisol::StringToUTF8(ScriptHash(255, 0, 0, 0).ToString().Get()), "ff" + std::string(30, '0'));
    EXPECT_EQ(brisol::StringToUTF8(ScriptHash(256, 0, 0, 0).ToString().Get()), "0001" + std::string(28, '0'));
    EXPECT_EQ(brisol::StringToUTF8(ScriptHash(0, 0, 0, 0x12345678u).ToString().Get()),
              std::string(24, '0') + "78563412");
}

TEST_F(SmallRecordCallsTest, ALayerNameWithoutLayersIsMinusOne)
{
    EXPECT_EQ(OrvexEngine::LayerMask::NameToLayer(brisol::NewStringFromUTF8("Water")), -1);
    EXPECT_EQ(OrvexEngine::LayerMask::NameToLayer(nullptr), -1);
}

TEST(Hash128Comparison, WordOrderMattersToEqualityButNotToTheHashCode)
{
    const ScriptHash a(1, 2, 3, 4);
    EXPECT_TRUE(a == ScriptHash(1, 2, 3, 4));
    EXPECT_TRUE(a.Equals(brisol::Box(ScriptHash(1, 2, 3, 4)).Get()));
    EXPECT_FALSE(a == ScriptHash(2, 1, 3, 4));
    // Swapping two words makes another hash value but the same hash code, so an equal code does
    // not prove equality.
    EXPECT_EQ(a.GetHashCode(), ScriptHash(2, 1, 3, 4).GetHashCode());
    // Same 16 bytes, another type.
    const Keyframe sameBits(std::bit_cast<float>(1u), std::bit_cast<float>(2u), std::bit_cast<float>(3u),
                            std::bit_cast<float>(4u));
    EXPECT_FALSE(a.Equals(brisol::Box(sameBits).Get()));
}

TEST(KeyframeFields, TwoArgumentKeysHaveFlatSlopesAndNoTangentMode)
{
    Keyframe key(1.0f, 2.0f);
    EXPECT_EQ(key.inSlope, 0.0f);
    EXPECT_EQ(key.outSlope, 0.0f);
    // Setting the mode is accepted but has no effect: the getter still gives 0.
    key.set_tangentMode(5);
    EXPECT_EQ(key.get_tangentMode(), 0);
}

TEST(DefaultValueAttributes, CompareByTheirValues)
{
    brisol::Ref<DefaultValueAttribute> none = brisol::New<DefaultValueAttribute>(nullptr);
    brisol::Ref<DefaultValueAttribute> otherNone = brisol::New<DefaultValueAttribute>(nullptr);
    brisol::Ref<DefaultValueAttribute> text =
        brisol::New<DefaultValueAttribute>(brisol::NewStringFromUTF8("a"));
    // A second string object with the same text, so equality here has to come from the content and
    // not from a shared reference.
    brisol::Ref<DefaultValueAttribute> sameText =
        brisol::New<DefaultValueAttribute>(brisol::NewStringFromUTF8("a"));
    EXPECT_TRUE(none->Equals(otherNone));
    // Checked in both directions, because the null value sits once on the calling side and once on
    // the argument side.
    EXPECT_FALSE(none->Equals(text));
    EXPECT_FALSE(text->Equals(none));
    EXPECT_TRUE(text->Equals(sameText));
    EXPECT_EQ(text->GetHashCode(), sameText->GetHashCode());
    // The bare string is not an attribute, even though it equals the value held.
    EXPECT_FALSE(text->Equals(brisol::NewStringFromUTF8("a")));
}

} // namespace

namespace
{

class LayerNamesTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
        TagManager& tags = Produce<TagManager>();
        // Reset gives the manager its built-in layer names, among them the ones looked up below;
        // the table entry is what lets NameToLayer find this manager.
        tags.Reset();
        SetManagerInTable(kTagManager, &tags);
    }
    // Registers TagManager, the class that SetUp then makes an instance of.
    void RegisterScriptedSceneClasses() override { RegisterEngineClassOf<TagManager>(); }
};

TEST_F(LayerNamesTest, NameToLayerFindsOnlyTheExactName)
{
    // The result is the layer's index, 4, and not its bit in a mask, which would be 16. The match
    // is case-sensitive, as "water" shows.
    EXPECT_EQ(OrvexEngine::LayerMask::NameToLayer(brisol::NewStringFromUTF8("Water")), 4);
    EXPECT_EQ(OrvexEngine::LayerMask::NameToLayer(brisol::NewStringFromUTF8("Ignore Raycast")), 2);
    EXPECT_EQ(OrvexEngine::LayerMask::NameToLayer(brisol::NewStringFromUTF8("water")), -1);
    EXPECT_EQ(OrvexEngine::LayerMask::NameToLayer(brisol::NewStringFromUTF8("Lava")), -1);
}

} // namespace
