/*
 * Writes probe objects with SerializedFileWriter into memory, opens the bytes as a SerializedFile
 * and compares what comes back. References pass through two helpers: on writing, a MapWriteTarget
 * says where an object outside the written set lives; on reading, EncodingManager turns the stored
 * pair into one number that a test can check. The fixture installs that manager globally for the
 * length of each test. The later tests look at the layout of the bytes, the type entries of script
 * components and the refusal of a repeated local id.
 */
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsAnimationCurve.h"
#include "Runtime/Serialize/SerializeTraitsGradient.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/SerializeTraitsStreamedResource.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Utilities/EngineLiterals.h"
#include "tests/Runtime/Serialize/SerializedFileBytes.h"
#include "tests/support/MapWriteTarget.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// Carries one field for each kind of value the round trip covers. Defaults such as those of flag,
// text and wide differ from what MakeFilled stores, so a field that a read skips shows up in
// ExpectSameFields.
class WriterProbe : public EditorExtension
{
    ORVEX_DECLARE_CLASS(WriterProbe, EditorExtension, 230, false)
    ORVEX_DECLARE_SERIALIZE(WriterProbe)
public:
    WriterProbe(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    bool flag = false;
    int16_t shortValue = 0;
    std::string text;
    int64_t wide = 0;
    double precise = 0;
    std::vector<int32_t> numbers;
    std::map<std::string, float> table;
    Vector3f position;
    Quaternionf rotation{0, 0, 0, 1};
    ColorRGBA32 tint;
    Hash128 hash;
    PPtr<Object> inside;
    PPtr<Object> outside;
    std::vector<uint8_t> blob;
    ColorRGBAf color;
    Rectf area;
    Gradient gradient;
    AnimationCurve curve;
    StreamedResource resource;
};

// One routine serves writing, both kinds of reading and type tree generation, so the order of the
// lines is the stored order. Moving a field changes the file layout and the tree together.
template <class TransferFunction>
void WriterProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(flag);
    // The flag takes one byte, so this moves on to the next multiple of four before shortValue;
    // the second call does the same after its two bytes. Writing and reading pass through the same
    // calls, so padding is skipped exactly where it was put.
    transfer.Align();
    TRANSFER(shortValue);
    transfer.Align();
    TRANSFER(text);
    TRANSFER(wide);
    TRANSFER(precise);
    TRANSFER(numbers);
    TRANSFER(table);
    TRANSFER(position);
    TRANSFER(rotation);
    TRANSFER(tint);
    TRANSFER(hash);
    TRANSFER(inside);
    TRANSFER(outside);
    // On writing, count is the size of blob. On reading, the next call replaces it with the stored
    // number.
    uint32_t count = static_cast<uint32_t>(blob.size());
    transfer.TransferTypelessData("blob", count);
    // The vector must have its new size before data() is taken below, because growing can move the
    // storage and the incoming bytes need room.
    if constexpr (TransferFunction::IsReading())
        blob.resize(count);
    transfer.TransferTypelessDataData(count, blob.data());
    TRANSFER(color);
    TRANSFER(area);
    TRANSFER(gradient);
    TRANSFER(curve);
    TRANSFER(resource);
}

ORVEX_IMPLEMENT_SERIALIZE(WriterProbe)

// Stands in for a script component: the writer knows script components by
// their class id and their "m_Script" field.
class ScriptProbe : public EditorExtension
{
    ORVEX_DECLARE_CLASS(ScriptProbe, EditorExtension, 114, false)
    ORVEX_DECLARE_SERIALIZE(ScriptProbe)
public:
    ScriptProbe(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    bool enabled = true;
    // May stay null, in which case the object gets no script type and keeps its class id as type
    // id.
    PPtr<Object> m_Script;
    int32_t speed = 0;
};

template <class TransferFunction>
void ScriptProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(enabled);
    transfer.Align();
    TRANSFER(m_Script);
    TRANSFER(speed);
}

ORVEX_IMPLEMENT_SERIALIZE(ScriptProbe)

// Resolves references of the file being read to a readable number:
// file id × 1000 + local id.
class EncodingManager : public PersistentManagerInterface
{
public:
    void MakeObjectUnpersistent(int32_t, int32_t) override {}
    Object* ReadObject(int32_t) override { return nullptr; }
    Object* ObjectForReadThreadSafe(int32_t) override { return nullptr; }
    Object* FindReadObjectThreadSafe(int32_t) override { return nullptr; }
    bool IsObjectLoadable(int32_t) override { return false; }
    // Answers with the null pair for any object. References that come back nonzero in these tests
    // therefore got their ids from the write target and the writer's own objects, not from here.
    void InstanceIDToPersistentIdentifier(int32_t, int32_t& fileID, int64_t& pathID) override
    {
        fileID = 0;
        pathID = 0;
    }
    int32_t PersistentIdentifierToInstanceID(int32_t fileID, int64_t pathID) override
    {
        // The sum is made in 64 bits and then cut to 32. File id 0 with local id -2 gives -2. File
        // id 1 with local id 0x700000009 gives 1009, because the cast drops the upper half, 7.
        return static_cast<int32_t>(fileID * 1000 + pathID);
    }
};

class SerializedFileWriterTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override
    {
        RegisterEngineClassOf<WriterProbe>();
        RegisterEngineClassOf<ScriptProbe>();
    }
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the manager is installed only
        // while the object tables exist.
        ObjectTablesFixture::SetUp();
        SetPersistentManagerInterface(&m_Manager);
    }
    void TearDown() override
    {
        // The global pointer refers to a member of this fixture, which is destroyed after the
        // test. Left in place, it would dangle.
        SetPersistentManagerInterface(nullptr);
        ObjectTablesFixture::TearDown();
    }

    // Gives every field a value that helps to expose a lost byte, sign or upper half. The object
    // passed as inside counts as local only if the caller adds it to the same writer, and the
    // object behind outsideID has to be placed in the write target.
    WriterProbe* MakeFilled(Object& inside, int32_t outsideID)
    {
        WriterProbe* probe = Make<WriterProbe>();
        probe->flag = true;
        probe->shortValue = -300;
        // Ten characters, so two bytes of padding follow the text. The five bytes of blob need
        // three.
        probe->text = "odd length";
        // The digits are 123456789A and LL is the suffix. The value needs more than 32 bits, as
        // does m_Offset below, so a 32-bit step on the way would change it.
        probe->wide = -0x123456789ALL;
        // One third has no exact binary form, so a detour through float would alter its low bits
        // and fail the exact comparison.
        probe->precise = 1.0 / 3.0;
        probe->numbers = {1, -2, 0x7FFFFFFF};
        probe->table = {{"a", 0.5f}, {"bcd", -1.0f}};
        probe->position = Vector3f(1, 2, 3);
        probe->rotation = Quaternionf(0.5f, -0.5f, 0.5f, 0.5f);
        probe->tint = ColorRGBA32(1, 2, 3, 4);
        probe->hash.u64[0] = 0x0102030405060708ULL;
        probe->hash.u64[1] = 0x1112131415161718ULL;
        probe->inside.SetInstanceID(inside.GetInstanceID());
        probe->outside.SetInstanceID(outsideID);
        probe->blob = {9, 8, 7, 6, 5};
        probe->color = ColorRGBAf(0.25f, -1.0f, 2.0f, 0.5f);
        probe->area = Rectf{1, 2, 30, 40};
        probe->gradient.m_NumColorKeys = 3;
        probe->gradient.m_Keys[2] = ColorRGBA32(10, 20, 30, 40);
        // The two bytes of each time differ, so a value left unswapped in the big-endian case is
        // noticed.
        probe->gradient.m_ColorTimes[1] = 0x1234;
        probe->gradient.m_AlphaTimes[1] = 0xFEDC;
        probe->curve.m_Curve.push_back(Keyframe(0.0f, 1.0f, 0.5f, -0.5f));
        probe->curve.m_Curve.push_back(Keyframe(2.0f, 3.0f));
        probe->curve.m_PostInfinity = CurveWrapMode::PingPong;
        probe->curve.m_RotationOrder = 3;
        probe->resource.m_Source = "archive:/CAB-1/data.resS";
        probe->resource.m_Offset = 0x100000000ULL;
        probe->resource.m_Size = 77;
        return probe;
    }

    // A probe whose curve has answered an evaluation, so its caches hold a
    // segment that a read must drop.
    WriterProbe* MakeWithWarmCurve()
    {
        WriterProbe* probe = Make<WriterProbe>();
        probe->curve.m_Curve.push_back(Keyframe(0.0f, 100.0f));
        probe->curve.m_Curve.push_back(Keyframe(5.0f, 200.0f));
        probe->curve.InvalidateCaches();
        // Time 1 lies in this curve's segment from 0 to 5, whose keys are 100 and 200, and also in
        // the filled curve's segment from 0 to 2, whose keys are 1 and 3. A cache that survived
        // the read would answer the later Evaluate(1.0f) from the old segment.
        probe->curve.Evaluate(1.0f);
        return probe;
    }

    // Reads one object of an open file the way loading does: a stream read
    // in the file's byte order over the object's range.
    void ReadBack(SerializedFile& file, int64_t localID, Object& object)
    {
        // byteStart counts from the file's read offset, so the two are added to get a position in
        // the source. If the object is missing, ASSERT leaves this helper only, and the caller
        // goes on with an unread object.
        const SerializedObjectInfo* info = file.FindObject(localID);
        ASSERT_NE(info, nullptr);
        const size_t position = file.GetReadOffset() + info->byteStart;
        // The two transfer classes are different types, so the shared steps form a generic lambda
        // that is instantiated for each.
        auto read = [&](auto& transfer)
        {
            CachedReader& reader = transfer.GetCachedReader();
            reader.InitRead(file.GetCacheReader(), position, info->byteSize);
            object.Transfer(transfer);
            // The read must stop exactly at the end of the object. A field too many or too few
            // moves this position even when the values compared later agree.
            EXPECT_EQ(reader.End(), position + info->byteSize);
        };
        if (file.IsBigEndian())
        {
            // Big-endian data takes both the swapping transfer type and the matching flag. The
            // other branch reads little-endian data as it is, so the host is taken to be
            // little-endian.
            SwappedStreamReadTransfer transfer(kTransferSerializedFile | kTransferOtherByteOrder);
            read(transfer);
        }
        else
        {
            StreamReadTransfer transfer(kTransferSerializedFile);
            read(transfer);
        }
    }

    // Leaves out inside and outside: the source holds instance ids while the copy holds the
    // numbers made by EncodingManager, so the test checks them separately.
    static void ExpectSameFields(WriterProbe& a, WriterProbe& b)
    {
        EXPECT_EQ(a.flag, b.flag);
        EXPECT_EQ(a.shortValue, b.shortValue);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.wide, b.wide);
        EXPECT_EQ(a.precise, b.precise);
        EXPECT_EQ(a.numbers, b.numbers);
        EXPECT_EQ(a.table, b.table);
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.rotation, b.rotation);
        EXPECT_EQ(a.tint, b.tint);
        EXPECT_EQ(a.hash, b.hash);
        EXPECT_EQ(a.blob, b.blob);
        EXPECT_EQ(a.color, b.color);
        EXPECT_EQ(a.area, b.area);
        // Compares the raw memory of the struct, so keys beyond m_NumColorKeys have to come back
        // with their defaults too.
        EXPECT_EQ(std::memcmp(&a.gradient, &b.gradient, sizeof(Gradient)), 0);
        // Stops when the sizes differ, since the loop uses the first curve's size to index both.
        ASSERT_EQ(a.curve.m_Curve.size(), b.curve.m_Curve.size());
        for (size_t i = 0; i < a.curve.m_Curve.size(); ++i)
        {
            EXPECT_EQ(a.curve.m_Curve[i].time, b.curve.m_Curve[i].time);
            EXPECT_EQ(a.curve.m_Curve[i].value, b.curve.m_Curve[i].value);
            EXPECT_EQ(a.curve.m_Curve[i].inSlope, b.curve.m_Curve[i].inSlope);
            EXPECT_EQ(a.curve.m_Curve[i].outSlope, b.curve.m_Curve[i].outSlope);
        }
        EXPECT_EQ(a.curve.m_PreInfinity, b.curve.m_PreInfinity);
        EXPECT_EQ(a.curve.m_PostInfinity, b.curve.m_PostInfinity);
        EXPECT_EQ(a.curve.m_RotationOrder, b.curve.m_RotationOrder);
        EXPECT_EQ(b.curve.Evaluate(1.0f), a.curve.Evaluate(1.0f)) << "the read dropped the caches";
        EXPECT_EQ(a.resource, b.resource);
    }

    // The converting read, as loading runs it when the stored layout differs.
    void SafeReadBack(SerializedFile& file, int64_t localID, Object& object)
    {
        // The object's stored type tree drives this read, so it is meant only for files written
        // with type trees.
        const SerializedObjectInfo* info = file.FindObject(localID);
        ASSERT_NE(info, nullptr);
        const size_t position = file.GetReadOffset() + info->byteStart;
        SafeReadTransfer transfer;
        // The range is given twice: here together with the root of the stored tree, and then in
        // InitRead on the reader that this call returns.
        CachedReader& reader = transfer.SetupForReading(
            file.GetTypeTreeOfObject(localID)->Root(), position, info->byteSize,
            kTransferSerializedFile | (file.IsBigEndian() ? kTransferOtherByteOrder : 0),
            object.GetMemoryLabel());
        reader.InitRead(file.GetCacheReader(), position, info->byteSize);
        // The class routine fills the root that the reader opens.
        transfer.BeginTransfer("Base", object.GetClassName(), nullptr, false);
        object.Transfer(transfer);
        transfer.EndTransfer();
        reader.End();
    }

    EncodingManager m_Manager;
};

TEST_F(SerializedFileWriterTest, WrittenFilesReadBackFieldEqualInEveryForm)
{
    struct Case
    {
        bool bigEndian;
        bool typeTrees;
    };
    // Big-endian without type trees is the one combination not run. Each round builds its own
    // target, objects and writer, so nothing carries over.
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}})
    {
        MapWriteTarget target;
        WriterProbe* other = Make<WriterProbe>();
        WriterProbe* external = Make<WriterProbe>();
        // This object lives in another file and is not added to the writer. Its local id needs
        // more than 32 bits.
        target.Place(external->GetInstanceID(), "library/shared.asset", 0x700000009LL);
        WriterProbe* probe = MakeFilled(*other, external->GetInstanceID());

        SerializedFileWriter writer(target, SerializedFileWriterOptions{c.bigEndian, c.typeTrees});
        // Added as 5 and then -2, against the order in which the file must list them.
        writer.AddObject(5, *probe);
        writer.AddObject(-2, *other);
        dynamic_array<uint8_t> bytes;
        ASSERT_TRUE(writer.WriteToMemory("level0", bytes));

        OpenedFile opened = OpenBytes(bytes);
        ASSERT_EQ(opened.result, kSerializedFileOpenSuccess) << c.bigEndian << c.typeTrees;
        SerializedFile& file = *opened.file;
        EXPECT_EQ(file.IsBigEndian(), c.bigEndian);
        EXPECT_EQ(file.HasTypeTrees(), c.typeTrees);
        EXPECT_EQ(file.GetEngineVersion(), kEngineVersionString);
        ASSERT_EQ(file.GetObjects().size(), 2u);
        EXPECT_EQ(file.GetObjects()[0].first, -2) << "objects ascend by local id";
        // File id 0 means the file itself, so the first external is number 1, and the reference
        // checked below stores file id 1.
        ASSERT_EQ(file.GetExternals().size(), 1u);
        EXPECT_EQ(file.GetExternals()[0].pathName, "library/shared.asset");

        WriterProbe* copy = MakeWithWarmCurve();
        ReadBack(file, 5, *copy);
        ExpectSameFields(*probe, *copy);
        EXPECT_EQ(copy->inside.GetInstanceID(), -2) << "a reference inside the file is (0, its local id)";
        EXPECT_EQ(copy->outside.GetInstanceID(), 1000 + 9) << "a reference elsewhere names external 1";

        if (c.typeTrees)
        {
            WriterProbe* safeCopy = MakeWithWarmCurve();
            SafeReadBack(file, 5, *safeCopy);
            ExpectSameFields(*probe, *safeCopy);
            EXPECT_EQ(safeCopy->outside.GetInstanceID(), 1000 + 9);
        }
    }
}

TEST_F(SerializedFileWriterTest, LayoutPutsDataAt16AndObjectsAt8WithMatchingTrees)
{
    MapWriteTarget target;
    SerializedFileWriter writer(target);
    std::vector<WriterProbe*> probes;
    for (int64_t id : {3, 1, 2})
    {
        WriterProbe* probe = Make<WriterProbe>();
        probe->text = std::string(static_cast<size_t>(id), 'x'); // sizes that leave odd ends
        probe->blob.resize(static_cast<size_t>(id));
        writer.AddObject(id, *probe);
        probes.push_back(probe);
    }
    dynamic_array<uint8_t> bytes;
    ASSERT_TRUE(writer.WriteToMemory("assets", bytes));

    // Bytes 12 to 15 hold the data offset with the highest byte first: 0, 0, 16, 0 would be 4096.
    const uint32_t dataOffset =
        (uint32_t(bytes[12]) << 24) | (uint32_t(bytes[13]) << 16) | (uint32_t(bytes[14]) << 8) | bytes[15];
    EXPECT_EQ(dataOffset % 16, 0u);
    // The version fills bytes 8 to 11 in the same order, so a small number sits in the last of
    // them.
    EXPECT_EQ(bytes[8 + 3], 15) << "version 15";
    OpenedFile opened = OpenBytes(bytes);
    ASSERT_EQ(opened.result, kSerializedFileOpenSuccess);
    EXPECT_EQ(opened.file->GetTargetPlatform(), 9);
    for (const auto& [localID, info] : opened.file->GetObjects())
    {
        EXPECT_EQ(info.byteStart % 8, 0u) << localID;
        EXPECT_EQ(info.typeID, 230);
    }
    // Three objects of one class share a single type entry.
    ASSERT_EQ(opened.file->GetMetadata().types.size(), 1u);
    TypeTree current;
    // A tree describes fields and not their contents, so one generated from the object stored
    // under id 3 must equal the stored tree found through object 1.
    GenerateTypeTree(*probes[0], current, kNoTransferInstructionFlags);
    EXPECT_TRUE(IsTypeTreeEqual(*opened.file->GetTypeTreeOfObject(1), current));
}

TEST_F(SerializedFileWriterTest, ScriptComponentsGetOneTypePerScriptAndTheirScriptIndex)
{
    MapWriteTarget target;
    // Plain probes play the scripts. They are not written themselves; what counts is their place
    // in another file.
    WriterProbe* scriptA = Make<WriterProbe>();
    WriterProbe* scriptB = Make<WriterProbe>();
    target.Place(scriptA->GetInstanceID(), "library/scripts", 11);
    target.Place(scriptB->GetInstanceID(), "library/scripts", 12);
    SerializedFileWriter writer(target);
    // Script types are numbered by first use and not by local id: B (12) comes first and gets
    // index 0, A (11) gets index 1. The third object meets B again and adds no entry.
    const int32_t scriptOf[] = {scriptB->GetInstanceID(), scriptA->GetInstanceID(), scriptB->GetInstanceID(),
                                0};
    for (int i = 0; i < 4; ++i)
    {
        ScriptProbe* behaviour = Make<ScriptProbe>();
        behaviour->m_Script.SetInstanceID(scriptOf[i]);
        writer.AddObject(i + 1, *behaviour);
    }
    dynamic_array<uint8_t> bytes;
    ASSERT_TRUE(writer.WriteToMemory("scene", bytes));

    OpenedFile opened = OpenBytes(bytes);
    ASSERT_EQ(opened.result, kSerializedFileOpenSuccess);
    const SerializedFile& file = *opened.file;
    const std::vector<ScriptTypeRef> expected{{1, 12}, {1, 11}};
    EXPECT_EQ(file.GetScriptTypes(), expected);
    EXPECT_EQ(file.FindObject(1)->scriptTypeIndex, 0);
    // The type id of a scripted object is -1 minus its script index, so index 0 gives -1 and index
    // 1 gives -2. The object without a script keeps the class id 114.
    EXPECT_EQ(file.FindObject(1)->typeID, -1);
    EXPECT_EQ(file.FindObject(2)->typeID, -2);
    EXPECT_EQ(file.FindObject(3)->typeID, -1);
    EXPECT_EQ(file.FindObject(4)->scriptTypeIndex, -1) << "no script, no script type";
    EXPECT_EQ(file.FindObject(4)->typeID, 114);
    std::vector<int32_t> typeIDs;
    for (const auto& [typeID, type] : file.GetMetadata().types)
        typeIDs.push_back(typeID);
    // Types ascend by id, which puts the script types, being negative, before the class id.
    EXPECT_EQ(typeIDs, (std::vector<int32_t>{-2, -1, 114}));
}

// The clash is reported when the file is written, not by AddObject. The output stays empty, so a
// caller that gets false holds no partial file.
TEST_F(SerializedFileWriterTest, RepeatedLocalIDsWriteNothing)
{
    MapWriteTarget target;
    SerializedFileWriter writer(target);
    writer.AddObject(4, *Make<WriterProbe>());
    writer.AddObject(4, *Make<WriterProbe>());
    dynamic_array<uint8_t> bytes;
    EXPECT_FALSE(writer.WriteToMemory("twice", bytes));
    EXPECT_TRUE(bytes.empty());
}
} // namespace
