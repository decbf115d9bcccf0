/*
 * Writes an object holding many kinds of field to a file, destroys it, loads it back through the
 * persistent manager and compares the two, first in little-endian and then in big-endian order.
 * The one Transfer template decides the stored order for reading and writing alike. Fill supplies
 * the values and ExpectEqualFields compares them with an object that never left memory. The two
 * references take no part in either helper, because their instance ids differ between the written
 * and the loaded object, so the test sets and checks them itself.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Serialize/BitField.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsAnimationCurve.h"
#include "Runtime/Serialize/SerializeTraitsGradient.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/SerializeTraitsStreamedResource.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/StreamingInfo.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/Runtime/Serialize/PersistentManagerFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// A field of every stored shape: each basic type, strings, containers, the
// math and colour types, hashes, bit fields, streaming records, typeless
// bytes, gradients, curves, streamed resources and references.
class EveryFieldAsset : public EditorExtension
{
    ORVEX_DECLARE_CLASS(EveryFieldAsset, EditorExtension, 232, false)
    ORVEX_DECLARE_SERIALIZE(EveryFieldAsset)
public:
    EveryFieldAsset(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    bool flag = false;
    int8_t tiny = 0;
    uint8_t byte = 0;
    int16_t shortValue = 0;
    uint16_t ushortValue = 0;
    int32_t number = 0;
    uint32_t unsignedNumber = 0;
    int64_t wide = 0;
    uint64_t unsignedWide = 0;
    float single = 0;
    double precise = 0;
    std::string text;
    std::vector<int32_t> numbers;
    std::vector<std::string> words;
    std::map<std::string, int32_t> table;
    std::set<int16_t> members;
    std::pair<int32_t, float> couple{0, 0.0f};
    Vector2f planar;
    Vector3f position;
    Vector4f tangent;
    Quaternionf rotation{0, 0, 0, 1};
    Matrix4x4f matrix;
    ColorRGBA32 tint;
    ColorRGBAf color;
    Rectf area;
    Hash128 hash;
    BitField mask;
    StreamingInfo streaming;
    std::vector<uint8_t> blob;
    Gradient gradient;
    AnimationCurve curve;
    StreamedResource resource;
    // Set to an object written into the same file, while outside is set to one in another file, so
    // both kinds of stored reference are covered.
    PPtr<Object> inside;
    PPtr<Object> outside;
};

// One body serves each transfer type, so writer and reader visit the fields in the same order. A
// field that is missing here is neither stored nor loaded, and shows up only if ExpectEqualFields
// compares it.
template <class TransferFunction>
void EveryFieldAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(flag);
    TRANSFER(tiny);
    TRANSFER(byte);
    // Three one-byte fields come before this point. The padding is part of the stored layout, so
    // reading has to skip it exactly where writing put it.
    transfer.Align();
    TRANSFER(shortValue);
    TRANSFER(ushortValue);
    TRANSFER(number);
    TRANSFER(unsignedNumber);
    TRANSFER(wide);
    TRANSFER(unsignedWide);
    TRANSFER(single);
    TRANSFER(precise);
    TRANSFER(text);
    TRANSFER(numbers);
    TRANSFER(words);
    TRANSFER(table);
    TRANSFER(members);
    // The set holds two-byte elements, so an odd number of them would end off a four-byte
    // boundary. The two from Fill, -5 and 9, take four bytes.
    transfer.Align();
    TRANSFER(couple);
    TRANSFER(planar);
    TRANSFER(position);
    TRANSFER(tangent);
    TRANSFER(rotation);
    TRANSFER(matrix);
    TRANSFER(tint);
    TRANSFER(color);
    TRANSFER(area);
    TRANSFER(hash);
    TRANSFER(mask);
    TRANSFER(streaming);
    // Holds the real length when writing. When reading, it starts as the size of the still
    // unfilled vector and the next call replaces it with the stored length.
    uint32_t count = static_cast<uint32_t>(blob.size());
    transfer.TransferTypelessData("blob", count);
    // The resize has to sit between the length and the bytes, since data() must point at count
    // writable bytes. With the blob from Fill, reading gets a count of 7, grows the vector to 7
    // and then copies 7 bytes in.
    if constexpr (TransferFunction::IsReading())
        blob.resize(count);
    transfer.TransferTypelessDataData(count, blob.data());
    TRANSFER(gradient);
    TRANSFER(curve);
    TRANSFER(resource);
    TRANSFER(inside);
    TRANSFER(outside);
}

ORVEX_IMPLEMENT_SERIALIZE(EveryFieldAsset)

void Fill(EveryFieldAsset& asset)
{
    // Signed integers get negative values and unsigned ones have their top bit set, so a wrong
    // sign or width on the way changes the number. The references are left unset.
    asset.flag = true;
    asset.tiny = -7;
    asset.byte = 200;
    asset.shortValue = -30000;
    asset.ushortValue = 60000;
    asset.number = -123456789;
    asset.unsignedNumber = 0xDEADBEEF;
    asset.wide = -0x123456789ABCLL;
    // The sixteen hex digits all differ, so a missed byte swap cannot go unnoticed: reversed, the
    // value would read 0x1032547698BADCFE.
    asset.unsignedWide = 0xFEDCBA9876543210ULL;
    asset.single = 3.5f;
    // Has no exact binary form, so passing it through a float would lose digits and break the
    // exact comparison.
    asset.precise = -1.0 / 7.0;
    asset.text = "three";
    asset.numbers = {1, -2, 3};
    // Lengths 1, 0 and 5 cover an empty string between two others and lengths that are not a
    // multiple of four.
    asset.words = {"a", "", "abcde"};
    asset.table = {{"x", 1}, {"yy", -2}};
    asset.members = {-5, 9};
    asset.couple = {4, -0.5f};
    asset.planar = Vector2f(1, 2);
    asset.position = Vector3f(3, 4, 5);
    asset.tangent = Vector4f(6, 7, 8, 9);
    asset.rotation = Quaternionf(0.5f, 0.5f, -0.5f, 0.5f);
    // Gives the elements the distinct values -4 to 11, so a swapped or shifted element is noticed.
    for (int i = 0; i < 16; ++i)
        asset.matrix.m_Data[i] = static_cast<float>(i) - 4.0f;
    asset.tint = ColorRGBA32(1, 2, 3, 4);
    asset.color = ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f);
    asset.area = Rectf{-1, -2, 3, 4};
    asset.hash.u64[0] = 0x0102030405060708ULL;
    asset.hash.u64[1] = 0x0A0B0C0D0E0F1011ULL;
    // Sets bits 31, 5 and 0, so both ends of the word are in use.
    asset.mask.m_Bits = 0x80000021u;
    asset.streaming.offset = 16;
    asset.streaming.size = 32;
    asset.streaming.path = "archive:/CAB-x/CAB-x.resS";
    // Seven bytes end off a four-byte boundary, so the gradient that follows loads correctly only
    // if reader and writer agree on where the blob ends.
    asset.blob = {1, 2, 3, 4, 5, 6, 7};
    asset.gradient.m_NumColorKeys = 3;
    asset.gradient.m_Keys[2] = ColorRGBA32(9, 8, 7, 6);
    asset.gradient.m_ColorTimes[1] = 30000;
    asset.curve.m_Curve.push_back(Keyframe(0.0f, 1.0f, 0.0f, 2.0f));
    asset.curve.m_Curve.push_back(Keyframe(1.0f, 5.0f));
    asset.curve.m_PreInfinity = CurveWrapMode::Repeat;
    asset.curve.m_RotationOrder = 2;
    asset.resource.m_Source = "sharedassets0.resource";
    // Needs more than 32 bits; cut to 32 it would come back as 0x23456789.
    asset.resource.m_Offset = 0x123456789ULL;
    asset.resource.m_Size = 4096;
}

void ExpectEqualFields(EveryFieldAsset& a, EveryFieldAsset& b)
{
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.tiny, b.tiny);
    EXPECT_EQ(a.byte, b.byte);
    EXPECT_EQ(a.shortValue, b.shortValue);
    EXPECT_EQ(a.ushortValue, b.ushortValue);
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.unsignedNumber, b.unsignedNumber);
    EXPECT_EQ(a.wide, b.wide);
    EXPECT_EQ(a.unsignedWide, b.unsignedWide);
    EXPECT_EQ(a.single, b.single);
    EXPECT_EQ(a.precise, b.precise);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.numbers, b.numbers);
    EXPECT_EQ(a.words, b.words);
    EXPECT_EQ(a.table, b.table);
    EXPECT_EQ(a.members, b.members);
    EXPECT_EQ(a.couple, b.couple);
    EXPECT_EQ(a.planar, b.planar);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.tangent, b.tangent);
    EXPECT_EQ(a.rotation, b.rotation);
    EXPECT_EQ(std::memcmp(a.matrix.m_Data, b.matrix.m_Data, sizeof(a.matrix.m_Data)), 0);
    EXPECT_EQ(a.tint, b.tint);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.area, b.area);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.mask, b.mask);
    EXPECT_EQ(a.streaming.offset, b.streaming.offset);
    EXPECT_EQ(a.streaming.size, b.streaming.size);
    EXPECT_EQ(std::string_view(a.streaming.path), std::string_view(b.streaming.path));
    EXPECT_EQ(a.blob, b.blob);
    // Compares the whole object byte by byte, including the keys and times that Fill never
    // touched.
    EXPECT_EQ(std::memcmp(&a.gradient, &b.gradient, sizeof(Gradient)), 0);
    // A fatal check in a helper leaves only the helper: the remaining comparisons are skipped, but
    // the calling test goes on with its references and the next byte order.
    ASSERT_EQ(a.curve.m_Curve.size(), b.curve.m_Curve.size());
    EXPECT_EQ(a.curve.m_PreInfinity, b.curve.m_PreInfinity);
    EXPECT_EQ(a.curve.m_RotationOrder, b.curve.m_RotationOrder);
    // The keys are not compared one by one; the value at 0.25 stands in for them.
    EXPECT_EQ(a.curve.Evaluate(0.25f), b.curve.Evaluate(0.25f));
    EXPECT_EQ(a.resource, b.resource);
}

class EveryFieldRoundTripTest : public PersistentManagerTest
{
protected:
    void RegisterTestClasses() override
    {
        PersistentManagerTest::RegisterTestClasses();
        // Added to the base set so that the manager can create the class when it meets it in a
        // file.
        RegisterEngineClassOf<EveryFieldAsset>();
    }
};
} // namespace

TEST_F(EveryFieldRoundTripTest, WrittenFieldsLoadBackThroughTheManagerInBothByteOrders)
{
    // Written once, before the loop, and kept alive, because the writer in each round must turn
    // its instance id into a reference to local id 5 of this file.
    LinkedAsset* shared = Make<LinkedAsset>();
    SerializedFileWriter sharedWriter(Manager());
    sharedWriter.AddObject(5, *shared);
    ASSERT_TRUE(sharedWriter.WriteToFile(Path("shared").c_str()));
    const int32_t sharedID = shared->GetInstanceID();

    EveryFieldAsset* expected = Make<EveryFieldAsset>();
    Fill(*expected);
    for (bool bigEndian : {false, true})
    {
        // A separate file name for each round keeps the second from finding the objects of the
        // first.
        const std::string name = bigEndian ? "big" : "little";
        EveryFieldAsset* written = Make<EveryFieldAsset>();
        Fill(*written);
        LinkedAsset* neighbour = Make<LinkedAsset>();
        written->inside.SetInstanceID(neighbour->GetInstanceID());
        written->outside.SetInstanceID(sharedID);
        SerializedFileWriter writer(Manager(), SerializedFileWriterOptions{bigEndian, true});
        writer.AddObject(1, *written);
        writer.AddObject(2, *neighbour);
        ASSERT_TRUE(writer.WriteToFile(Path(name).c_str()));
        // Both objects must be gone before the load, so that what comes back is built from the
        // file. The two pointers dangle from here on.
        DestroyObjectByInstanceID(written->GetInstanceID());
        DestroyObjectByInstanceID(neighbour->GetInstanceID());

        EveryFieldAsset* loaded = PPtr<EveryFieldAsset>(IDOf(name, 1)).Dereference();
        ASSERT_NE(loaded, nullptr) << name;
        ExpectEqualFields(*expected, *loaded);
        // The neighbour's old instance id is not expected back. The reference must now lead to
        // local id 2 of the file just read, which shows that it was stored relative to the file.
        EXPECT_EQ(loaded->inside.GetInstanceID(), IDOf(name, 2)) << name;
        EXPECT_EQ(loaded->outside.GetInstanceID(), IDOf("shared", 5)) << name;
    }
}
