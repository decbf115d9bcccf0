/*
 * Checks how a HumanBone crosses between its script form, with reference-counted strings, and its
 * native form, with text held by value. Conversion is tried in each direction, then boxing, where
 * names must be kept and released correctly. MakeScriptBone supplies the values that the
 * conversion tests compare.
 */
#include "platform/brisol/Boxing.h"
#include "platform/brisol/String.h"
#include "scriptapi/HumanBone.h"
#include "scriptapi/ValueTypeClasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using OrvexEngine::HumanBone;
using OrvexEngine::NativeHumanBone;

class HumanBoneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { OrvexEngine::RegisterValueTypeClasses(); }
};

// Distinct values in every limit slot, so a swapped or skipped copy shows.
HumanBone MakeScriptBone(const char* boneName, const char* humanName)
{
    HumanBone bone;
    // A null name stays null in the script bone instead of becoming an empty string, so the native
    // conversion can be tested with missing names.
    bone.boneName = boneName == nullptr ? nullptr : brisol::NewStringFromUTF8(boneName);
    bone.humanName = humanName == nullptr ? nullptr : brisol::NewStringFromUTF8(humanName);
    bone.limit.minimum = OrvexEngine::Vector3(1.0f, 2.0f, 3.0f);
    bone.limit.maximum = OrvexEngine::Vector3(4.0f, 5.0f, 6.0f);
    bone.limit.centre = OrvexEngine::Vector3(7.0f, 8.0f, 9.0f);
    bone.limit.axisLength = 10.5f;
    bone.limit.usesDefaultLimits = 1;
    return bone;
}

TEST_F(HumanBoneTest, CrossesToNativeAsTextCopiesAndFieldByFieldLimits)
{
    const NativeHumanBone native = OrvexEngine::HumanBoneToNative(MakeScriptBone("Bip Kopf", "Head\xC3\xA9"));
    EXPECT_EQ(native.boneName, "Bip Kopf");
    EXPECT_EQ(native.humanName, "Head\xC3\xA9") << "non-ASCII text crosses as UTF-8";
    EXPECT_EQ(native.limit.minimum, Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(native.limit.maximum, Vector3f(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(native.limit.centre, Vector3f(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(native.limit.axisLength, 10.5f);
    EXPECT_EQ(native.limit.usesDefaultLimits, 1);

    // The native side has no null text: a missing name arrives as an empty string.
    const NativeHumanBone unnamed = OrvexEngine::HumanBoneToNative(MakeScriptBone(nullptr, nullptr));
    EXPECT_EQ(unnamed.boneName, "");
    EXPECT_EQ(unnamed.humanName, "");
}

TEST_F(HumanBoneTest, ComesBackWithScriptStringsAndTheSameLimits)
{
    const HumanBone original = MakeScriptBone("Spine1", "Chest\xE2\x82\xAC");
    const HumanBone back = OrvexEngine::HumanBoneFromNative(OrvexEngine::HumanBoneToNative(original));
    ASSERT_NE(back.boneName, nullptr);
    // Compares the references, not the characters; the text itself is checked next.
    EXPECT_NE(back.boneName, original.boneName) << "a new script string, not the one that crossed";
    EXPECT_EQ(brisol::StringToUTF8(back.boneName.Get()), "Spine1");
    EXPECT_EQ(brisol::StringToUTF8(back.humanName.Get()), "Chest\xE2\x82\xAC");
    // A byte comparison covers the whole limit at once, including fields added later.
    EXPECT_EQ(std::memcmp(&back.limit, &original.limit, sizeof(back.limit)), 0);
}

TEST_F(HumanBoneTest, ABoxedBoneKeepsTheNamesItsPropertiesSet)
{
    brisol::Ref<brisol::Object> box = brisol::Box(HumanBone{});
    // Unbox gives a pointer into the box, so the setter changes the boxed value itself and not a
    // copy.
    brisol::Unbox<HumanBone>(box.Get())->set_humanName(brisol::NewStringFromUTF8("LeftHand"));
    const HumanBone copy = brisol::UnboxOrRaise<HumanBone>(box.Get());
    // The temporary string reference passed to the setter is already gone, which leaves one count
    // for the box and one for the copy. Holding another reference to the name here would change
    // both counts.
    EXPECT_EQ(copy.humanName->GetRefCount(), 2) << "the box and the copy each hold the name";
    // Drops the last reference to the box, which must release the strings inside it: the count
    // goes from 2 to 1.
    box = nullptr;
    EXPECT_EQ(copy.humanName->GetRefCount(), 1) << "the freed box let go of its name";
    EXPECT_EQ(brisol::StringToUTF8(copy.get_humanName().Get()), "LeftHand");
    EXPECT_EQ(copy.get_boneName(), nullptr);
    EXPECT_TRUE(brisol::ClassOf<HumanBone>()->IsTraced()) << "the collector must see the names";
}

} // namespace
