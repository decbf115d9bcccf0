/*
 * Exercises procedural materials: serialization in the present and an older layout, setting
 * inputs, animation, cloning and loading. Most tests build a material with MakeMaterial(), edit
 * its data directly and then check the flags and the requests that reached the recording system.
 * Setting an input changes the value, marks the input and the material and, for a fixed link,
 * queues new work, so a test resets flags or recorded calls before the step it measures. The old
 * layout is imitated by a struct that writes the stored fields in their order, which the present
 * class then reads.
 */
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/Runtime/Textures/OldLayoutRead.h"
#include "tests/Runtime/Textures/Procedural/ProceduralFixture.h"
#include "tests/support/LogCapture.h"

#include "Runtime/Mono/ScriptingAPI.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

using ::testing::ElementsAre;

namespace
{
using Bytes = dynamic_array<uint8_t>;

// Only the first component is set. Every input gets identifier 7, which the serialization test
// later expects to find as the linked identifier too.
SubstanceInput MakeInput(const char* name, int32_t internalType, float value = 0)
{
    SubstanceInput input;
    input.name = name;
    input.internalType = internalType;
    input.internalIdentifier = 7;
    input.value.scalar[0] = value;
    return input;
}

// The stored layout of version 2: one maximum size for both sides, and no
// loading behaviour (the legacy load bit of the flags stands for it).
struct ProceduralMaterialVersion2
{
    // Borrowed, and it must be set before Transfer(), which dereferences it to write the Material
    // part.
    Material* material = nullptr;
    // A power of two: 10 stands for 1024 texels, and the reader is expected to use it for both
    // width and height.
    int32_t m_MaximumSize = 10;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    uint32_t m_Flags = 0x1 | 0x20000;
    PPtr<SubstanceArchive> m_SubstancePackage;
    std::vector<SubstanceInput> m_Inputs;
    std::string m_PrototypeName;
    int32_t m_AnimationUpdateRate = 42;
    Hash128 m_Hash;

    // Writes under the real class's name, so that the stored data passes for a ProceduralMaterial.
    static const char* GetTypeString() { return "ProceduralMaterial"; }
    // The order and names below are the stored layout itself; moving or renaming a field would
    // make this a different layout from the one under test.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        material->Material::Transfer(transfer);
        transfer.SetVersion(2);
        transfer.Transfer(m_MaximumSize, "m_MaximumSize");
        transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
        // The bool takes a single byte, so padding follows to bring the next field back to an
        // aligned position.
        transfer.Align();
        transfer.Transfer(m_Textures, "m_Textures");
        transfer.Transfer(m_Flags, "m_Flags");
        transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
        transfer.Transfer(m_Inputs, "m_Inputs");
        transfer.Transfer(m_PrototypeName, "m_PrototypeName");
        transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
        transfer.Transfer(m_Hash, "m_Hash");
    }
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ProceduralMaterialTest : public ProceduralTest
{
};
} // namespace

// Writes each object, reads the bytes into a fresh one and writes that again: a field that is read
// differently from how it was written changes the second set of bytes.
TEST_F(ProceduralMaterialTest, WritesReadsAndWritesBothClassesIdentically)
{
    ProceduralTexture& texture = MakeTexture();
    SubstanceTextureOutput record;
    record.type = 3;
    record.graphOutputIdentifier = 10;
    record.linkedOutputIdentifier = 12;
    record.format = kSubstanceFormatRaw;
    texture.TakeOutputRecord(record);
    Bytes baked;
    // 2 x 2 texels of 4 bytes make the 16 bytes that the description implies.
    baked.resize_with_value(16, 0x5A);
    texture.SetBakedData(baked, {2, 2, 1, kTexFormatRGBA32});
    ProceduralMaterial& material = MakeMaterial("tiles", kProceduralLoadCached, &texture);
    SubstanceInput tint = MakeInput("tint", kSubstanceFloat4, 0.5f);
    tint.enumValues.push_back({3, "three"});
    tint.alteredTexturesUID = {10, 11};
    tint.componentLabels = {"r", "g"};
    material.GetData().inputs = {MakeInput("$randomseed", kSubstanceInteger1, 4), tint};
    // As a read leaves them: every input to be pushed, a full generation due.
    for (SubstanceInput& input : material.GetData().inputs)
        input.flags = kSubstanceInputPushNext;
    // Reading sets kProceduralInputsChanged itself; were it missing here, the second write would
    // differ although nothing was lost.
    material.GetData().flags = kProceduralInputsChanged | kProceduralReadable;
    material.GetData().hash.u64[0] = 0x0102030405060708u;
    material.GetData().prototypeName = "Checks";

    for (Object* object : {static_cast<Object*>(&material), static_cast<Object*>(&texture)})
    {
        Bytes first;
        WriteObjectToVector(*object, first);
        Object* copy = object == &material ? static_cast<Object*>(Make<ProceduralMaterial>())
                                           : static_cast<Object*>(Make<ProceduralTexture>());
        ReadObjectFromVector(*copy, first);
        Bytes second;
        WriteObjectToVector(*copy, second);
        // With both end iterators std::equal compares the lengths as well, so a shorter copy does
        // not pass.
        EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin(), second.end()))
            << object->GetClassID();
    }
    Bytes bytes;
    WriteObjectToVector(material, bytes);
    // Equal bytes cannot reveal a field that is left out of both writes, so single values are
    // checked on another copy.
    ProceduralMaterial& copy = *Make<ProceduralMaterial>();
    ReadObjectFromVector(copy, bytes);
    ASSERT_EQ(copy.GetData().inputs.size(), 2u);
    EXPECT_EQ(copy.GetData().inputs[1].alteredTexturesUID, (std::set<uint32_t>{10, 11}));
    // MakeInput() set only the internal identifier; the linked one takes its value on reading.
    EXPECT_EQ(copy.GetData().inputs[1].linkedIdentifier, 7u);
    EXPECT_EQ(copy.GetData().prototypeName, "Checks");
    EXPECT_EQ(copy.GetData().loadingBehavior, kProceduralLoadCached);
    // A read asks for everything to be pushed and generated again.
    EXPECT_TRUE(copy.GetData().Has(kProceduralInputsChanged));
    // The seed is pushed but not hinted. The mask leaves other flag bits out of the comparison.
    EXPECT_EQ(copy.GetData().inputs[0].flags & (kSubstanceInputPushNext | kSubstanceInputHintNext),
              kSubstanceInputPushNext);
}

// Reads a version 2 object into the present class and checks what is derived from fields that it
// no longer stores in that form.
TEST_F(ProceduralMaterialTest, OlderLayoutsTakeOneSizeForBothSidesAndTheLegacyLoadBit)
{
    Material& base = *Make<Material>();
    base.SetName("old");
    ProceduralMaterialVersion2 old;
    old.material = &base;
    ProceduralMaterial& material = *Make<ProceduralMaterial>();
    ReadAsOldLayout(old, material);
    // The single stored 10 ends up in both sides.
    EXPECT_EQ(material.GetWidthLog2(), 10);
    EXPECT_EQ(material.GetHeightLog2(), 10);
    // With the default old flags the behaviour becomes "generate"; the flags of 0 further down
    // give "nothing".
    EXPECT_EQ(material.GetData().loadingBehavior, kProceduralLoadGenerate);
    // Once turned into a loading behaviour the old bit is dropped, so that the two cannot disagree
    // later.
    EXPECT_FALSE(material.GetData().Has(kProceduralLegacyLoad));
    EXPECT_FALSE(material.GetData().Has(kProceduralInputChangedCached));
    // An empty prototype name reads as the object's.
    EXPECT_EQ(material.GetData().prototypeName, "old");

    // A second object is read, so that nothing from the first read can influence the result.
    old.m_Flags = 0;
    ProceduralMaterial& noLoad = *Make<ProceduralMaterial>();
    ReadAsOldLayout(old, noLoad);
    EXPECT_EQ(noLoad.GetData().loadingBehavior, kProceduralLoadNothing);
}

TEST_F(ProceduralMaterialTest, InputValuesAreRoundedClampedAndMatchedToTheirEnumeration)
{
    struct Case
    {
        const char* what;
        int32_t type;
        int32_t internalType;
        uint32_t flags;
        float minimum, maximum;
        float set;
        float expected;
    };
    // An enumeration value is matched by its whole part but kept as given: 1.9 counts as item 1
    // and stays 1.9, while 2.7 counts as 2, which is no item, and falls to 0. NaN and values too
    // large for an integer also end at 0. Minimum and maximum count only with
    // kSubstanceInputClamped: 12.4 becomes 10 with it and 12 without it, although the maximum
    // there is 1.
    const Case cases[] = {
        {"enumeration item 2.7", kSubstancePropertyEnumeration, kSubstanceInteger1, 0, 0, 1, 2.7f, 0.0f},
        {"enumeration item 1.9", kSubstancePropertyEnumeration, kSubstanceInteger1, 0, 0, 1, 1.9f, 1.9f},
        {"enumeration past 32 bits", kSubstancePropertyEnumeration, kSubstanceInteger1, 0, 0, 1, 6.7e22f,
         0.0f},
        {"enumeration NaN", kSubstancePropertyEnumeration, kSubstanceInteger1, 0, 0, 1, NAN, 0.0f},
        {"integer above the range", 0, kSubstanceInteger1, kSubstanceInputClamped, 0, 10, 12.4f, 10.0f},
        {"integer below the range", 0, kSubstanceInteger1, kSubstanceInputClamped, 0, 10, -3.0f, 0.0f},
        {"integer without a range", 0, kSubstanceInteger1, 0, 0, 1, 12.4f, 12.0f},
        {"float above the range", 0, kSubstanceFloat1, kSubstanceInputClamped, 0, 0.5f, 0.75f, 0.5f},
        {"float without a range", 0, kSubstanceFloat1, 0, 0, 0.5f, 0.75f, 0.75f},
    };
    ProceduralMaterial& material = MakeMaterial("m", kProceduralLoadGenerate);
    for (const Case& c : cases)
    {
        // Starts at 5, which no row expects as its result, so every row is a real change and must
        // set kSubstanceInputChanged.
        SubstanceInput input = MakeInput("x", c.internalType, 5);
        input.type = c.type;
        input.flags = c.flags;
        input.minimum = c.minimum;
        input.maximum = c.maximum;
        if (c.type == kSubstancePropertyEnumeration)
            input.enumValues = {{0, "zero"}, {1, "one"}};
        material.GetData().inputs = {input};
        const float value[4] = {c.set, 0, 0, 0};
        // SetInputValue() works on the material's own element, so the pointer is taken after the
        // list has been replaced; an earlier one would dangle.
        material.SetInputValue(&material.GetData().inputs[0], value);
        EXPECT_EQ(material.GetData().inputs[0].value.scalar[0], c.expected) << c.what;
        EXPECT_TRUE(material.GetData().inputs[0].flags & kSubstanceInputChanged) << c.what;
    }
}

// Sets first an equal and then a different value, and compares the flags exactly, so an extra flag
// fails as well as a missing one.
TEST_F(ProceduralMaterialTest, OnlyAChangeMarksTheInputAndACachedMaterialForgetsItsCache)
{
    ProceduralMaterial& material = MakeMaterial("m", kProceduralLoadCached);
    material.GetData().inputs = {MakeInput("a", kSubstanceFloat2, 0.25f), MakeInput("b", kSubstanceFloat1)};
    material.GetData().flags = 0;
    const float same[4] = {0.25f, 0, 9, 9}; // past the type's two components nothing counts
    material.SetInputValue(&material.GetData().inputs[0], same);
    EXPECT_EQ(material.GetData().inputs[0].flags, 0u);
    EXPECT_EQ(material.GetData().flags, 0u);

    const float other[4] = {0.5f, 0, 0, 0};
    material.SetInputValue(&material.GetData().inputs[0], other);
    EXPECT_EQ(material.GetData().inputs[0].flags, kSubstanceInputChanged | kSubstanceInputPushNext);
    // The untouched input is to be pushed too: one change makes the next generation send every
    // input.
    EXPECT_EQ(material.GetData().inputs[1].flags, kSubstanceInputPushNext);
    // kProceduralInputChangedCached is the flag that keeps the cache from loading or storing
    // outputs for the old inputs.
    EXPECT_EQ(material.GetData().flags, kProceduralInputChangedCached | kProceduralInputsChanged);
    // A null input is accepted; the test passes if the call simply returns.
    material.SetInputValue(nullptr, other);
}

// While size and seed are fixed, a new seed makes the linked data useless, so the material is
// taken out of the system and linked again.
TEST_F(ProceduralMaterialTest, SettingTheSeedOfAFixedLinkUnlinksAndQueuesALink)
{
    UseRecordingSystem();
    // Both behaviours must undo the link, but only the one that generates asks for a new one.
    for (int behaviour : {kProceduralLoadGenerate, kProceduralLoadNothing})
    {
        system.calls.clear();
        ProceduralMaterial& material = MakeMaterial("m", behaviour);
        material.GetData().inputs = {MakeInput("$randomseed", kSubstanceInteger1, 1)};
        material.GetData().flags = kProceduralFixedSizeAndSeed | kProceduralLinked;
        // Differs from the stored seed of 1; an equal value would return without unlinking.
        const float seed[4] = {2, 0, 0, 0};
        material.SetInputValue(&material.GetData().inputs[0], seed);
        EXPECT_FALSE(material.GetData().Has(kProceduralFixedSizeAndSeed | kProceduralLinked));
        EXPECT_NE(material.GetData().packageData, nullptr) << "the package data is stored again";
        // ElementsAre also checks the order: the old data is forgotten before the new link is
        // queued.
        if (behaviour == kProceduralLoadGenerate)
            EXPECT_THAT(system.calls, ElementsAre("forget m", "link m"));
        else
            EXPECT_THAT(system.calls, ElementsAre("forget m"));
        // Unfixed now: the next seed changes only the value.
        system.calls.clear();
        const float again[4] = {3, 0, 0, 0};
        material.SetInputValue(&material.GetData().inputs[0], again);
        // The fixed flag is gone after the first seed, so the same call no longer touches the
        // link.
        EXPECT_TRUE(system.calls.empty());
    }
}

// Walks a clock through four steps; each one is measured from the last time that was actually fed,
// not from the last call.
TEST_F(ProceduralMaterialTest, AnimationFeedsTimeAfterTheRateOrWhenTimeGoesBack)
{
    UseRecordingSystem();
    ProceduralMaterial& material = MakeMaterial("m", kProceduralLoadGenerate);
    material.GetData().inputs = {MakeInput("$time", kSubstanceFloat1)};
    struct Step
    {
        float time;
        bool updates;
    };
    // Sets the starting point that the first step is compared with.
    material.SetLastAnimationTime(1.0f);
    // From 1.0, a gap of 0.03 is too short and 0.05 is enough. 0.5 lies before 1.05 and is fed at
    // once, which makes it the new reference, so 0.52 is again too early.
    for (const Step& step : {Step{1.03f, false}, Step{1.05f, true}, Step{0.5f, true}, Step{0.52f, false}})
    {
        system.calls.clear();
        // Kept so that a step without an update can be shown to leave the value alone.
        const float before = material.GetData().inputs[0].value.scalar[0];
        material.UpdateAnimation(step.time);
        EXPECT_EQ(material.GetData().inputs[0].value.scalar[0], step.updates ? step.time : before)
            << step.time;
        // A fed time queues exactly one request, a skipped one none.
        EXPECT_EQ(system.calls.size(), step.updates ? 1u : 0u) << step.time;
    }
    // A rate of 0 stops the animation: even a jump to 100 leaves the 0.5 from the last update.
    material.SetAnimationUpdateRate(0);
    material.UpdateAnimation(100.0f);
    EXPECT_EQ(material.GetData().inputs[0].value.scalar[0], 0.5f);
}

// Clone() has to refuse before it creates anything, otherwise a half-made material would stay
// behind after the exception.
TEST_F(ProceduralMaterialTest, AFrozenMaterialRefusesToCloneAndCreatesNothing)
{
    ProceduralMaterial& material = MakeMaterial("frozen", kProceduralLoadGenerate);
    material.GetData().flags |= kProceduralFrozen;
    // Counts the materials in existence before the attempt, to be compared with the number after
    // it.
    dynamic_array<int32_t> before(kMemTempAlloc);
    FindInstanceIDsOfClassID(ClassID::ProceduralMaterial, before, true);
    try
    {
        material.Clone();
        // Reached only when nothing was thrown; without it the test would pass on a successful
        // clone.
        ADD_FAILURE() << "the clone was made";
    }
    catch (const brisol::ScriptException& raised)
    {
        // The adjacent literals join into one sentence, with the material's name in it.
        EXPECT_EQ(raised.GetException()->GetMessageUTF8(),
                  "ProceduralMaterial frozen has been frozen with FreezeAndReleaseSourceData() and Clone() "
                  "cannot be "
                  "used anymore.");
        EXPECT_STREQ(raised.GetException()->GetClass()->GetName(), "InvalidOperationException");
    }
    dynamic_array<int32_t> after(kMemTempAlloc);
    FindInstanceIDsOfClassID(ClassID::ProceduralMaterial, after, true);
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(ProceduralMaterialTest, ACloneSharesTexturesAndPackageUntilItGenerates)
{
    UseRecordingSystem();
    ProceduralMaterial& material = MakeMaterial("m", kProceduralLoadGenerate);
    material.AwakeFromLoad(kDidLoadFromDisk);
    // Set on the original only to show, further down, that the clone does not take it over.
    material.GetData().flags |= kProceduralFixedSizeAndSeed;
    ProceduralMaterial* clone = material.Clone();
    ASSERT_NE(clone, nullptr);
    // Cloning copies references: the clone points to the same textures and the same package data,
    // and kProceduralSharedTextures records that they are not yet its own.
    EXPECT_EQ(clone->GetTextures(), material.GetTextures());
    EXPECT_EQ(clone->GetData().packageData, material.GetData().packageData);
    EXPECT_TRUE(clone->GetData().Has(kProceduralSharedTextures | kProceduralKeepLinkedData));
    EXPECT_FALSE(clone->GetData().Has(kProceduralFixedSizeAndSeed));
    EXPECT_FALSE(clone->IsBroken());
    // Its first generation gives it textures of its own, put back in its place.
    system.calls.clear();
    // The first request replaces the shared textures with copies, so that the clone's results do
    // not overwrite what the original shows.
    clone->RequestGeneration();
    EXPECT_NE(clone->GetTextures(), material.GetTextures());
    EXPECT_FALSE(clone->GetData().Has(kProceduralSharedTextures));
    // Nothing follows the space because the clone has no name.
    EXPECT_THAT(system.calls, ElementsAre("link "));
    ProceduralTexture* own = clone->GetTextures()[0].Dereference();
    ASSERT_NE(own, nullptr);
    // The copy belongs to the clone, while the original's textures are left to the original.
    EXPECT_EQ(own->GetOwner(), clone);
    EXPECT_TRUE(own->GetOutputRecord().outputFlags & kSubstanceOutputPutBack);
    // These two came from Clone() and RequestGeneration() and not from Make, so the test deletes
    // them itself.
    DeleteObjectUnderLock(own);
    DeleteObjectUnderLock(clone);
}

TEST_F(ProceduralMaterialTest, LoadingQueuesByBehaviourAndBreaksWithoutPackageOrTexture)
{
    UseRecordingSystem();
    struct Case
    {
        int behaviour;
        bool package;
        bool texture;
        bool broken;
        bool queued;
    };
    // A missing package or texture breaks a material that has to generate, and a broken one queues
    // nothing. A baked material does without its package, because its pixels are already stored.
    const Case cases[] = {
        {kProceduralLoadNothing, true, true, false, false},
        {kProceduralLoadGenerate, true, true, false, true},
        {kProceduralLoadGenerateToo, true, true, false, true},
        {kProceduralLoadBaked, true, true, false, false}, // shown baked, never linked
        {kProceduralLoadBaked, false, true, false, false},
        {kProceduralLoadCached, true, true, false, true},
        {kProceduralLoadNothingCached, true, true, false, false},
        {kProceduralLoadGenerate, false, true, true, false},
        {kProceduralLoadGenerate, true, false, true, false},
    };
    for (const Case& c : cases)
    {
        system.calls.clear();
        ProceduralMaterial& material = MakeMaterial("m", c.behaviour);
        // MakeMaterial() always supplies both parts, so a row without one takes it away before the
        // material wakes.
        if (!c.package)
            material.SetPackage(PPtr<SubstanceArchive>());
        // An instance ID with no object behind it, so the reference is set but leads nowhere.
        if (!c.texture)
            material.SetTextures({PPtr<ProceduralTexture>(123456)});
        material.AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(material.IsBroken(), c.broken) << c.behaviour << " " << c.package << c.texture;
        // Compared as a whole list, so a row that queues nothing also fails on any other kind of
        // request.
        EXPECT_EQ(system.calls,
                  c.queued ? std::vector<std::string>{"generate m"} : std::vector<std::string>{})
            << c.behaviour << " " << c.package << c.texture;
        // The owner is recorded in every case, even for a broken material.
        EXPECT_EQ(material.GetData().owner, material.GetInstanceID());
        if (c.texture && !c.broken)
        {
            ProceduralTexture* texture = material.GetTextures()[0].Dereference();
            // Waking the material is what tells its textures whom they belong to; their readback
            // depends on this link.
            EXPECT_EQ(texture->GetOwner(), &material);
        }
    }
}
