/*
 * Checks that an object written to a byte vector and read back, or copied straight into another
 * object, ends up with the same serialized fields. The Transfer method of the test class fixes the
 * byte layout that the size check relies on. The fixture fills a source with values that differ
 * from the defaults, so a field the copy skipped shows up as a difference. The recorded awake
 * calls are not serialized, and so tell which object was woken.
 */
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/Runtime/Serialize/StreamTestSupport.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using ::testing::Contains;
using ::testing::Ge;

namespace
{
// A class with fields of several shapes, on an id no engine class uses.
class CopyTestObject : public EditorExtension
{
    ORVEX_DECLARE_CLASS(CopyTestObject, EditorExtension, 210, false)
    ORVEX_DECLARE_SERIALIZE(CopyTestObject)
public:
    CopyTestObject(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override { awakeModes.push_back(mode); }
    // Decided by a plain flag so that one class can play both kinds; the last test sets it to have
    // layouts compared per instance.
    bool IsScriptSerialized() const override { return layoutDependsOnInstance; }

    bool enabled = false;
    EngineString label;
    int32_t count = 0;
    dynamic_array<float> weights;
    Vector3f offset;
    PPtr<Object> target;
    // When set, the serialized layout has one more field, like a script
    // component whose script declares more fields.
    bool layoutDependsOnInstance = false;
    bool hasExtraField = false;
    int32_t extra = 0;

    std::vector<AwakeFromLoadMode> awakeModes;
};

template <class TransferFunction>
void CopyTestObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(enabled);
    // The bool takes one byte, so three padding bytes follow and the label's length starts at
    // offset 4. The size sum and the eight-byte cut in the tests below depend on this.
    transfer.Align();
    TRANSFER(label);
    TRANSFER(count);
    TRANSFER(weights);
    TRANSFER(offset);
    TRANSFER(target);
    // The extra field comes last, so the fields before it keep their offsets with or without it.
    if (hasExtraField)
        TRANSFER(extra);
}

ORVEX_IMPLEMENT_SERIALIZE(CopyTestObject)

class OtherCopyTestObject : public EditorExtension
{
    ORVEX_DECLARE_CLASS(OtherCopyTestObject, EditorExtension, 211, false)
public:
    OtherCopyTestObject(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
};

class ObjectMemoryCopy : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override
    {
        RegisterEngineClassOf<CopyTestObject>();
        RegisterEngineClassOf<OtherCopyTestObject>();
    }

    CopyTestObject* MakeFilled()
    {
        CopyTestObject* object = Make<CopyTestObject>();
        object->enabled = true;
        object->label = "a label longer than the inline capacity";
        object->count = -7;
        for (float weight : {0.5f, 0.25f, 2.0f})
            object->weights.push_back(weight);
        object->offset = Vector3f(1, -2, 3);
        // An id only: the tests compare the reference and never dereference it, so no object with
        // this id has to exist.
        object->target.SetInstanceID(-40);
        return object;
    }

    static void ExpectSameFields(const CopyTestObject& a, const CopyTestObject& b)
    {
        EXPECT_EQ(a.enabled, b.enabled);
        EXPECT_EQ(std::string_view(a.label), std::string_view(b.label));
        EXPECT_EQ(a.count, b.count);
        EXPECT_EQ(std::vector<float>(a.weights.begin(), a.weights.end()),
                  std::vector<float>(b.weights.begin(), b.weights.end()));
        EXPECT_EQ(a.offset, b.offset);
        EXPECT_EQ(a.target, b.target);
        EXPECT_EQ(a.extra, b.extra);
    }
};
} // namespace

TEST_F(ObjectMemoryCopy, WriteThenReadGivesEqualFieldsAndAnExactVector)
{
    CopyTestObject* source = MakeFilled();
    dynamic_array<uint8_t> data;
    // Three hundred bytes are more than the 92 the object needs, so leftovers would show in the
    // size, and a buffer kept from before would show in the capacity.
    for (int i = 0; i < 300; ++i)
        data.push_back(0xAB); // earlier contents are replaced, not appended to
    WriteObjectToVector(*source, data);
    // bool + 3 padding, 4 + 39 + 1 padding, 4, 4 + 12, 12, 12
    EXPECT_EQ(data.size(), 4u + 44 + 4 + 16 + 12 + 12);
    EXPECT_EQ(data.capacity(), data.size());

    CopyTestObject* destination = Make<CopyTestObject>();
    ReadObjectFromVector(*destination, data);
    ExpectSameFields(*source, *destination);
}

TEST_F(ObjectMemoryCopy, ReadingAShortVectorReportsAndZeroFills)
{
    LogCapture log;
    CopyTestObject* source = MakeFilled();
    dynamic_array<uint8_t> data;
    WriteObjectToVector(*source, data);
    // Eight bytes keep the bool with its padding and the label's length of 39, but none of the
    // label's text or the fields after it.
    data.resize_with_value(8);

    CopyTestObject* destination = Make<CopyTestObject>();
    // Starts away from zero, so the 0 expected below proves that the read past the end overwrote
    // the field instead of leaving it alone.
    destination->count = 99;
    ReadObjectFromVector(*destination, data);
    EXPECT_TRUE(destination->enabled);
    EXPECT_EQ(destination->count, 0);
    EXPECT_THAT(log.TakeMessages(), Contains(CorruptionMessage("MemoryStream")).Times(Ge(1)));
}

TEST_F(ObjectMemoryCopy, CopySerializedCopiesEveryFieldAndAwakens)
{
    CopyTestObject* source = MakeFilled();
    CopyTestObject* destination = Make<CopyTestObject>();
    CopySerialized(*source, *destination);
    ExpectSameFields(*source, *destination);
    EXPECT_EQ(destination->awakeModes,
              std::vector<AwakeFromLoadMode>{kInstantiateOrCreateFromCodeAwakeFromLoad});
    EXPECT_TRUE(source->awakeModes.empty());
}

TEST_F(ObjectMemoryCopy, CopySerializedRefusesAnotherClass)
{
    LogCapture log;
    CopyTestObject* source = MakeFilled();
    OtherCopyTestObject* other = Make<OtherCopyTestObject>();
    CopySerialized(*source, *other);
    EXPECT_THAT(log.TakeMessages(), Contains("Source and Destination Types do not match").Times(1));
}

TEST_F(ObjectMemoryCopy, InstanceLayoutsMustMatchForScriptSerializedClasses)
{
    struct Case
    {
        bool sourceExtra, destinationExtra, copied;
    };
    // A field that only one side has stops the copy, whichever side it is. Only the last pair,
    // with the field in both, goes through.
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}})
    {
        LogCapture log;
        CopyTestObject* source = MakeFilled();
        source->layoutDependsOnInstance = true;
        source->hasExtraField = c.sourceExtra;
        source->extra = 5;
        CopyTestObject* destination = Make<CopyTestObject>();
        destination->layoutDependsOnInstance = true;
        destination->hasExtraField = c.destinationExtra;

        CopySerialized(*source, *destination);
        EXPECT_THAT(log.TakeMessages(),
                    Contains("Source and Destination Types do not match").Times(c.copied ? 0 : 1));
        // -7 comes from MakeFilled and 0 is what a new object starts with, so a refused copy must
        // leave the destination untouched and unawoken.
        EXPECT_EQ(destination->count, c.copied ? -7 : 0);
        EXPECT_EQ(destination->awakeModes.size(), c.copied ? 1u : 0u);
    }
}
