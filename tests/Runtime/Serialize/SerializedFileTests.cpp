/*
 * Checks that hand-made serialized files open with the right tables, or are refused with the right
 * result and log text. Most tests write metadata and data field by field, join them with a layout
 * helper and open the bytes from memory; one goes through a file on disk. The accepted layouts
 * cover versions 8 to 11, 14 and 15, whose rows differ in id width, padding and script
 * information. For version 15, a small spec struct builds a valid file from defaults, so a test
 * changes only the field it is about.
 */
#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/CompanionDataFile.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/EngineLiterals.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/Runtime/Serialize/SerializedFileBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The log is compared as a whole string, so this must match the logged text exactly, line breaks
// included. The test adds the platform number and a closing newline.
const char* const kBuildTargetMessagePrefix =
    "The file can not be loaded because it was created for another build target that is not compatible with "
    "this platform.\nPlease make sure to build AssetBundles using the build target platform that it is used "
    "by.\nFile's Build target is: ";

TypeTree ValueTree()
{
    return FlatTree("Probe", {{"int", "m_Value", 4}});
}

// A script component's layout: a reference, an aligned byte, then its script,
// whose path id is `pathIDSize` bytes wide.
TypeTree BehaviourTree(int32_t pathIDSize, bool variableFieldFirst = false)
{
    TypeTree tree = FlatTree("MonoBehaviour", {});
    // Returns the new node's index, so that a later call can use it as the parent; this is how the
    // two id fields end up below the script reference instead of the root.
    auto add = [&](uint32_t parent, const char* type, const char* name, int32_t size, uint32_t flags = 0)
    {
        const uint32_t node = tree.AddChildNode(TypeTreeIterator(&tree, parent)).GetIndex();
        tree.SetNodeString(node, TypeTreeString::kType, type);
        tree.SetNodeString(node, TypeTreeString::kName, name);
        tree.GetNode(node).m_ByteSize = size;
        tree.GetNode(node).m_MetaFlag = flags;
        return node;
    };
    // A size of -1 marks a field without a fixed size. Placed first, it leaves no constant offset
    // for the script that follows.
    if (variableFieldFirst)
        add(0, "string", "m_Name", -1);
    // The fixed fields put the script at offset 16: 12 bytes of reference, 1 byte, and 3 bytes of
    // padding. The script itself then takes 4 bytes of file id plus the path id.
    add(0, "PPtr<GameObject>", "m_GameObject", 12);
    add(0, "UInt8", "m_Enabled", 1, 0x4000);
    const uint32_t script = add(0, "PPtr<MonoScript>", "m_Script", 4 + pathIDSize);
    add(script, "int", "m_FileID", 4, 1);
    add(script, pathIDSize == 8 ? "SInt64" : "int", "m_PathID", pathIDSize, 1);
    return tree;
}

// A version-15 object entry.
void ObjectEntry(FileBytes& m, int64_t localID, uint32_t start, uint32_t size, int32_t typeID, int classID,
                 int scriptIndex = -1, int stripped = 0)
{
    // An entry is 25 bytes long, so the next one needs 3 bytes of padding before its 64-bit id.
    // The buffer must begin at the metadata's start for that padding to be right. A script index
    // of -1 is stored as 0xFFFF.
    m.Align4().I64(localID).U32(start).U32(size).I32(typeID).U16(classID).U16(
        static_cast<uint16_t>(scriptIndex));
    m.U8(stripped);
}

// A version-15 file with one type (class 1) and the given objects; every
// object's data is 4 bytes.
struct CurrentFile
{
    bool bigEndian = false;
    std::string versionText = kEngineVersionString;
    int32_t platform = 9;
    bool typeTrees = true;
    std::vector<int64_t> localIDs{1};
    // Start of the first object relative to the data section. The others follow 4 bytes apart,
    // whatever this is, so a nonzero value moves them all off the data actually written.
    uint32_t firstStart = 0;

    dynamic_array<uint8_t> Build() const
    {
        FileBytes m(bigEndian);
        // After the tree flag come the type count, the class id and 16 hash bytes. The hash is
        // written even without trees; only the tree itself depends on the flag.
        m.Text(versionText.c_str()).I32(platform).U8(typeTrees ? 1 : 0).I32(1).I32(1).Zeros(16);
        if (typeTrees)
            m.Tree(ValueTree(), 15);
        m.I32(static_cast<int32_t>(localIDs.size()));
        uint32_t start = firstStart;
        for (int64_t id : localIDs)
        {
            ObjectEntry(m, id, start, 4, 1, 1);
            start += 4;
        }
        m.I32(0).I32(0).Text("");
        FileBytes data(bigEndian);
        // Object i holds 100 + i, so a value read back tells which object it came from: the third
        // one holds 102.
        for (size_t i = 0; i < localIDs.size(); ++i)
            data.I32(static_cast<int32_t>(100 + i));
        return LeadingMetadataFile(15, bigEndian, m, data);
    }
};

// The parameter is true for big-endian metadata and data. The header is big-endian in both runs,
// so the reader has to switch order after it.
class SerializedFileByteOrder : public ::testing::TestWithParam<bool>
{
};

TEST_P(SerializedFileByteOrder, Version15ReadsEveryTable)
{
    const bool big = GetParam();
    FileBytes m(big);
    m.Text(kEngineVersionString).I32(9).U8(1).I32(2);
    m.I32(1).Zeros(16).Tree(ValueTree(), 15);
    // A type with a negative id carries two hashes, the script's first and then the old type's.
    // The words 1 to 8 are all different, so the checks on the first word of one and the last word
    // of the other catch a swap or a shift.
    m.I32(-3).U32(1).U32(2).U32(3).U32(4).U32(5).U32(6).U32(7).U32(8).Tree(ValueTree(), 15);
    m.I32(2);
    ObjectEntry(m, 1, 0, 4, 1, 1);
    // The id has bits above the low 32, and its low half is 2. Cutting it to 32 bits would make
    // object 2 exist, which the HasObject(2) check rules out. Start 8 leaves a gap after the first
    // object's 4 bytes.
    ObjectEntry(m, 0x100000002LL, 8, 4, -3, 114, 0, 1);
    m.I32(1).I32(1).Align4().I64(0x500000077LL);
    m.I32(1).Text("").U32(0).U32(0).U32(14).U32(0).I32(3).Text("library/shared.asset");
    m.Text("");
    FileBytes data(big);
    data.I32(42).Zeros(4).I32(7);
    // The data offset lies beyond the metadata's end, so starts must be taken from the header's
    // offset and not from where the metadata stops: 512 + 0 and 512 + 8.
    const dynamic_array<uint8_t> bytes = LeadingMetadataFile(15, big, m, data, 512);

    OpenedFile opened = OpenBytes(bytes);
    ASSERT_EQ(opened.result, kSerializedFileOpenSuccess);
    const SerializedFile& file = *opened.file;
    EXPECT_EQ(file.IsBigEndian(), big);
    EXPECT_EQ(file.GetVersion(), 15);
    EXPECT_EQ(file.GetEngineVersion(), kEngineVersionString);
    EXPECT_EQ(file.GetTargetPlatform(), 9);
    EXPECT_TRUE(file.HasTypeTrees());

    const SerializedObjectInfo* first = file.FindObject(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->byteStart, 512u);
    EXPECT_EQ(first->byteSize, 4u);
    EXPECT_EQ(first->scriptTypeIndex, -1);
    const SerializedObjectInfo* second = file.FindObject(0x100000002LL);
    ASSERT_NE(second, nullptr) << "local ids keep all 64 bits";
    EXPECT_EQ(second->byteStart, 520u);
    EXPECT_EQ(second->typeID, -3);
    EXPECT_EQ(second->classID, 114);
    EXPECT_EQ(second->stripped, 1);
    EXPECT_FALSE(file.HasObject(2));

    const SerializedType* script = file.FindType(-3);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->scriptIDHash[0], 1u);
    EXPECT_EQ(script->oldTypeHash[3], 8u);
    ASSERT_NE(file.GetTypeTreeOfObject(1), nullptr);
    EXPECT_STREQ(file.GetTypeTreeOfObject(1)->Root().FirstChild().GetName(), "m_Value");

    ASSERT_EQ(file.GetScriptTypes().size(), 1u);
    EXPECT_EQ(file.GetScriptTypes()[0], (ScriptTypeRef{1, 0x500000077LL}));
    SerializedProduceData produce;
    ASSERT_TRUE(file.GetProduceData(0x100000002LL, produce));
    EXPECT_EQ(produce.script, (ScriptTypeRef{1, 0x500000077LL}));
    // The same struct is reused on purpose: an object without a script must overwrite the earlier
    // reference with {-1, 0} instead of leaving it in place.
    ASSERT_TRUE(file.GetProduceData(1, produce));
    EXPECT_EQ(produce.script, (ScriptTypeRef{-1, 0}));

    ASSERT_EQ(file.GetExternals().size(), 1u);
    EXPECT_EQ(file.GetExternals()[0].pathName, "library/shared.asset");
    EXPECT_EQ(file.GetExternals()[0].type, 3);
    EXPECT_EQ(file.GetExternals()[0].identifier[2], 14u);
}

INSTANTIATE_TEST_SUITE_P(LittleAndBigEndian, SerializedFileByteOrder, ::testing::Bool());

TEST(SerializedFile, Version14PadsLocalIDsFromTheBlockStart)
{
    // Odd-sized version text and the one-byte flag leave the object count at
    // an odd offset; each 64-bit local id is padded to a multiple of 4.
    FileBytes m;
    m.Text("5.3.5d1x").I32(9).U8(1).I32(1).I32(1).Zeros(16).Tree(ValueTree(), 14);
    m.I32(2);
    // These entries have no stripped byte and are 24 bytes long, so only the first one can need
    // padding. The negative id gets start 0 and the other one start 4, in line with their
    // ascending order.
    for (int64_t id : {-5LL, 0x7FFFFFFF00LL})
        m.Align4().I64(id).U32(id < 0 ? 0 : 4).U32(4).I32(1).U16(1).U16(0xFFFF);
    m.I32(1).I32(0).Align4().I64(-9);
    m.I32(0).Text("");
    FileBytes data;
    data.I32(1).I32(2);
    const dynamic_array<uint8_t> bytes = LeadingMetadataFile(14, false, m, data);

    OpenedFile opened = OpenBytes(bytes);
    ASSERT_EQ(opened.result, kSerializedFileOpenSuccess);
    ASSERT_EQ(opened.file->GetObjects().size(), 2u);
    EXPECT_EQ(opened.file->GetObjects()[0].first, -5);
    EXPECT_EQ(opened.file->GetObjects()[1].first, 0x7FFFFFFF00LL);
    EXPECT_EQ(opened.file->GetScriptTypes()[0], (ScriptTypeRef{0, -9}));
}

TEST(SerializedFile, Version11ReadsLegacyTreesAndItsScriptTable)
{
    FileBytes m;
    // This version has no tree flag and no type hash: the tree follows the class id directly.
    m.Text(kEngineVersionString).I32(9).I32(1).I32(1).Tree(ValueTree(), 11).I32(0);
    // Local ids are 32 bits wide here and need no padding. The last 16-bit field is the script
    // index, and 0 selects the single row of the script table below, whose path id is 32 bits wide
    // as well.
    m.I32(1).I32(-2).U32(0).U32(4).U32(1).U16(1).U16(0);
    m.I32(1).I32(2).I32(-40);
    m.I32(1).Text("").Zeros(16).I32(0).Text("other.asset").Text("");
    FileBytes data;
    data.I32(5);
    const dynamic_array<uint8_t> bytes = LeadingMetadataFile(11, false, m, data);

    OpenedFile opened = OpenBytes(bytes);
    ASSERT_EQ(opened.result, kSerializedFileOpenSuccess);
    EXPECT_TRUE(opened.file->HasObject(-2));
    EXPECT_EQ(opened.file->FindObject(-2)->scriptTypeIndex, 0);
    EXPECT_EQ(opened.file->GetScriptTypes()[0], (ScriptTypeRef{2, -40}));
    ASSERT_NE(opened.file->GetTypeTreeOfObject(-2), nullptr);
    EXPECT_STREQ(opened.file->GetTypeTreeOfObject(-2)->Root().GetType(), "Probe");
    EXPECT_EQ(opened.file->GetExternals()[0].pathName, "other.asset");
}

TEST(SerializedFile, Version9ReadsLegacyTreesWithoutScriptTable)
{
    FileBytes m(true);
    m.Text(kEngineVersionString).I32(9).I32(1).I32(1).Tree(ValueTree(), 9).I32(0);
    // The entry has the same shape as in version 11, with 0 in the last field. As there is no
    // script table, that 0 must not be taken for an index, and the object is expected to report
    // -1.
    m.I32(1).I32(3).U32(0).U32(4).U32(1).U16(1).U16(0);
    m.I32(1).Text("").Zeros(16).I32(0).Text("other.asset").Text("");
    FileBytes data(true);
    data.I32(5);
    const dynamic_array<uint8_t> bytes = LeadingMetadataFile(9, true, m, data);

    OpenedFile opened = OpenBytes(bytes);
    ASSERT_EQ(opened.result, kSerializedFileOpenSuccess);
    EXPECT_EQ(opened.file->StoredClassID(3), 1);
    EXPECT_EQ(opened.file->FindObject(3)->scriptTypeIndex, -1);
    EXPECT_TRUE(opened.file->GetScriptTypes().empty());
}

// Version 8: data right after the header, the byte order and metadata at the end.
dynamic_array<uint8_t> Version8File(uint32_t byteSize, bool big)
{
    FileBytes m(big);
    m.Text(kEngineVersionString).I32(9).I32(1).I32(1).Tree(ValueTree(), 8).I32(0);
    // Starts count from the beginning of the file in this version, so the object lies at 20, right
    // after the header, and is found at 20 again without any offset added.
    m.I32(1).I32(1).U32(20).U32(byteSize).U32(1).U16(1).U16(0);
    m.I32(1).Text("").Zeros(16).I32(0).Text("other.asset").Text("");
    FileBytes data(big);
    data.I32(77);
    return TrailingMetadataFile(8, big, data, m);
}

TEST(SerializedFile, Version8ReadsTrailingMetadataAndKeepsDataBeforeIt)
{
    for (bool big : {false, true})
    {
        const dynamic_array<uint8_t> bytes = Version8File(4, big);
        OpenedFile opened = OpenBytes(bytes);
        ASSERT_EQ(opened.result, kSerializedFileOpenSuccess) << big;
        EXPECT_EQ(opened.file->IsBigEndian(), big);
        EXPECT_EQ(opened.file->FindObject(1)->byteStart, 20u);
        EXPECT_EQ(opened.file->GetExternals()[0].pathName, "other.asset");

        // The data occupies bytes 20 to 23 and the metadata block starts at 24. An object of 5
        // bytes would end at 25, one byte inside the block, though still well within the file.
        const dynamic_array<uint8_t> overlapping = Version8File(5, big);
        EXPECT_EQ(OpenBytes(overlapping).result, kSerializedFileOpenInvalid)
            << "data may not run into the metadata";
    }
}

// Version 10 keeps a behaviour's script only in its data.
dynamic_array<uint8_t> Version10File(const TypeTree& tree, int32_t pathIDSize, bool big)
{
    FileBytes m(big);
    m.Text(kEngineVersionString).I32(9).I32(1).I32(114).Tree(tree, 10).I32(0);
    // 24 bytes with a 4-byte path id and 28 with an 8-byte one. Objects are placed 28 bytes apart
    // in both cases, and the shorter ones are filled up with zeros.
    const uint32_t objectSize = 16 + 4 + static_cast<uint32_t>(pathIDSize);
    m.I32(3);
    for (int id = 1; id <= 3; ++id)
        m.I32(id).U32(static_cast<uint32_t>(id - 1) * 28).U32(objectSize).U32(114).U16(114).U16(0);
    m.I32(0).Text("");
    FileBytes data(big);
    // The first and third objects share a script, so that repeated references have to be merged.
    for (int64_t scriptPathID : {900LL, 7LL, 900LL})
    {
        // Mirrors the behaviour tree: the reference, the byte with its padding, then file id 1.
        // The path id follows at offset 20 of the object.
        data.Zeros(12).U8(1).Zeros(3).I32(1);
        if (pathIDSize == 8)
            data.I64(scriptPathID);
        else
            data.I32(static_cast<int32_t>(scriptPathID));
        data.Zeros(28 - objectSize);
    }
    return LeadingMetadataFile(10, big, m, data);
}

TEST(SerializedFile, Version10TakesScriptTypesFromScriptFields)
{
    for (int32_t pathIDSize : {4, 8})
        for (bool big : {false, true})
        {
            const dynamic_array<uint8_t> bytes = Version10File(BehaviourTree(pathIDSize), pathIDSize, big);
            OpenedFile opened = OpenBytes(bytes);
            ASSERT_EQ(opened.result, kSerializedFileOpenSuccess) << pathIDSize << big;
            // The table is built from the data in order of first use: 900 gets index 0, 7 gets
            // index 1, and the third object reuses index 0.
            const std::vector<ScriptTypeRef> expected{{1, 900}, {1, 7}};
            EXPECT_EQ(opened.file->GetScriptTypes(), expected);
            EXPECT_EQ(opened.file->FindObject(1)->scriptTypeIndex, 0);
            EXPECT_EQ(opened.file->FindObject(2)->scriptTypeIndex, 1);
            EXPECT_EQ(opened.file->FindObject(3)->scriptTypeIndex, 0);
        }
}

TEST(SerializedFile, Version10FailsWhenAVariableFieldPrecedesTheScript)
{
    LogCapture log;
    // The object data is the same as in the passing case; only the tree differs, so the failure
    // comes from the layout and not from the bytes.
    const dynamic_array<uint8_t> bytes = Version10File(BehaviourTree(8, true), 8, false);
    EXPECT_EQ(OpenBytes(bytes).result, kSerializedFileOpenInvalid);
    EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{"Script extraction failure"});
}

TEST(SerializedFile, HeaderChecks)
{
    struct Case
    {
        const char* what;
        int32_t version;
        int64_t dataOffsetDelta; // added to a data offset equal to the file size
        uint32_t metadataSize;   // 0: the true size
        uint8_t byteOrder;
        int expected;
    };
    // Each refused case changes one header field of the file that the first case accepts. The
    // all-ones metadata size guards against 32-bit sums: adding the 20 header bytes would wrap to
    // 19, which looks as if it fits.
    const Case cases[] = {
        {"version 15 is read", 15, 0, 0, 0, kSerializedFileOpenSuccess},
        {"version 16 is too new", 16, 0, 0, 0, kSerializedFileOpenTooNew},
        {"version 1 is invalid", 1, 0, 0, 0, kSerializedFileOpenInvalid},
        {"data offset one past the file", 15, 1, 0, 0, kSerializedFileOpenInvalid},
        {"metadata size of all ones", 15, 0, 0xFFFFFFFFu, 0, kSerializedFileOpenInvalid},
        {"metadata larger than the file", 15, 0, 4096, 0, kSerializedFileOpenInvalid},
        {"byte order 2", 15, 0, 0, 2, kSerializedFileOpenInvalid},
    };
    for (const Case& c : cases)
    {
        // No objects: the data offset may equal the file size.
        FileBytes m;
        // The four zero counts are types, objects, script types and externals.
        m.Text(kEngineVersionString).I32(9).U8(0).I32(0).I32(0).I32(0).I32(0).Text("");
        const uint32_t fileSize = static_cast<uint32_t>(20 + m.size());
        FileBytes file(true);
        file.U32(c.metadataSize != 0 ? c.metadataSize : static_cast<uint32_t>(m.size()))
            .U32(fileSize)
            .I32(c.version)
            .U32(static_cast<uint32_t>(fileSize + c.dataOffsetDelta))
            .U8(c.byteOrder)
            .Zeros(3)
            .Append(m.bytes());
        EXPECT_EQ(OpenBytes(file.bytes()).result, c.expected) << c.what;
    }

    // 4 + 4 + 11 bytes make 19, one less than the header needs. The stated file size agrees with
    // that, so only the missing header byte is at fault.
    const dynamic_array<uint8_t> shortFile = FileBytes(true).U32(10).U32(19).Zeros(11).bytes();
    EXPECT_EQ(OpenBytes(shortFile).result, kSerializedFileOpenInvalid) << "shorter than a header";
}

TEST(SerializedFile, FileSizeBeyondTheSourceIsInvalid)
{
    // The header states the full size, while the end passed in stops the source one byte earlier.
    dynamic_array<uint8_t> bytes = CurrentFile().Build();
    EXPECT_EQ(OpenBytes(bytes, 0, "test.asset", 0, static_cast<int64_t>(bytes.size()) - 1).result,
              kSerializedFileOpenInvalid);
}

TEST(SerializedFile, ReadsAtAReadOffsetInsideAContainer)
{
    const dynamic_array<uint8_t> inner = CurrentFile().Build();
    FileBytes container;
    // An odd offset of 37 and zeros on both sides: a reader that ignored the offset would find
    // zeros where the header should be.
    container.Zeros(37).Append(inner).Zeros(5);
    OpenedFile opened =
        OpenBytes(container.bytes(), 0, "bundle", 37, 37 + static_cast<int64_t>(inner.size()));
    ASSERT_EQ(opened.result, kSerializedFileOpenSuccess);
    // The object's data is the last 4 bytes of the inner file. Its start is relative to that file,
    // so the read offset has to be added to get the place in the container.
    EXPECT_EQ(opened.file->FindObject(1)->byteStart + opened.file->GetReadOffset(), 37 + inner.size() - 4);
}

TEST(SerializedFile, OpensAFileOnDiskAndOwnsItsCompanionFiles)
{
    // Both services must exist before the file is opened and outlive it. The inner scope closes
    // the file first, then drops the folder, before they are destroyed in reverse order.
    CreateFileSystem();
    CreateAsyncReadManager();
    {
        TemporaryFolder folder;
        CurrentFile spec;
        spec.localIDs = {1, 2, 3};
        const dynamic_array<uint8_t> bytes = spec.Build();
        const std::string path = folder / "level0";
        ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path.c_str()));
        ASSERT_TRUE(WriteBytesToFile("abc", 3, (path + ".resS").c_str()));

        // The companion is passed as a raw pointer and handed over to the opened file, so the test
        // does not free it. It sits in slot 2 and must come back in that same slot.
        CompanionDataFile* companions[3] = {nullptr, nullptr, NewCompanionDataFile((path + ".resS").c_str())};
        SerializedFilePtr file(SerializedFile::Create());
        ASSERT_EQ(file->Open(path.c_str(), companions, SerializedFile::kDefaultBlockSize, 0, 0, -1),
                  kSerializedFileOpenSuccess);
        EXPECT_EQ(file->GetObjects().size(), 3u);
        EXPECT_EQ(file->GetOptions(), kSerializedFileAlwaysOption);
        ASSERT_NE(file->GetCompanionDataFiles()[2], nullptr);
        EXPECT_EQ(file->GetCompanionDataFiles()[2]->GetSize(), 3u);

        int32_t value = 0;
        // Reads go by position in the source, hence the read offset plus the start. Object 3
        // starts 8 bytes into the data and holds 100 + 2.
        file->GetCacheReader().DirectRead(&value, file->GetReadOffset() + file->FindObject(3)->byteStart, 4);
        EXPECT_EQ(value, 102);
    }
    DestroyAsyncReadManager();
    DestroyFileSystem();
}

TEST(SerializedFile, OtherBuildTargetsAreRefusedWithTheirNumber)
{
    for (bool big : {false, true})
    {
        LogCapture log;
        CurrentFile spec;
        spec.bigEndian = big;
        // The other tests use 9, which is accepted. Checking the logged number in both byte orders
        // shows that it is decoded first: a swapped 8 would read 134217728.
        spec.platform = 8;
        const dynamic_array<uint8_t> bytes = spec.Build();
        EXPECT_EQ(OpenBytes(bytes).result, kSerializedFileOpenInvalid);
        EXPECT_EQ(log.TakeMessages(),
                  std::vector<std::string>{std::string(kBuildTargetMessagePrefix) + "8\n"});
    }
}

TEST(SerializedFile, TreelessFilesMustComeFromThisEngine)
{
    struct Case
    {
        std::string text;
        uint32_t options;
        bool readable;
    };
    // A line break and a number may follow the engine version: 2 is accepted and 3 is refused. The
    // built-in resources option lets a foreign version through even without trees.
    const Case cases[] = {
        {kEngineVersionString, 0, true},
        {std::string(kEngineVersionString) + "\n2", 0, true},
        {std::string(kEngineVersionString) + "\n3", 0, false},
        {"4.6.1f1", 0, false},
        {"4.6.1f1", kBuiltinResourcesFileOption, true},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        CurrentFile spec;
        spec.typeTrees = false;
        spec.versionText = c.text;
        const dynamic_array<uint8_t> bytes = spec.Build();
        EXPECT_EQ(OpenBytes(bytes, c.options, "old.asset").result == kSerializedFileOpenSuccess, c.readable)
            << c.text;
        // The message quotes the whole text from the file, including the line break and the number
        // after it. Readable files must log nothing.
        const std::vector<std::string> expectedLog =
            c.readable ? std::vector<std::string>{}
                       : std::vector<std::string>{
                             std::string("Invalid serialized file version. File: \"old.asset\". "
                                         "Expected version: ") +
                             kEngineVersionString + ". Actual version: " + c.text + "."};
        EXPECT_EQ(log.TakeMessages(), expectedLog) << c.text;
    }

    CurrentFile withTrees;
    withTrees.versionText = "4.6.1f1";
    EXPECT_EQ(OpenBytes(withTrees.Build()).result, kSerializedFileOpenSuccess)
        << "type trees make any text readable";
}

TEST(SerializedFile, ObjectTableChecks)
{
    struct Case
    {
        const char* what;
        std::vector<int64_t> localIDs;
        uint32_t firstStart;
        int expected;
    };
    // Ids are signed and must rise strictly. Start 1 puts the end of the 4-byte object one past
    // the file. Start 0xFFFFFFFE, added to the data offset in 32 bits, would wrap to 2 bytes
    // before the data and pass for a valid place in the file.
    const Case cases[] = {
        {"ascending", {-1, 0, 5}, 0, kSerializedFileOpenSuccess},
        {"descending", {5, 2}, 0, kSerializedFileOpenInvalid},
        {"repeated", {3, 3}, 0, kSerializedFileOpenInvalid},
        {"data past the file end", {1}, 1, kSerializedFileOpenInvalid},
        {"byte start overflowing 32 bits", {1}, 0xFFFFFFFEu, kSerializedFileOpenInvalid},
    };
    for (const Case& c : cases)
    {
        CurrentFile spec;
        spec.localIDs = c.localIDs;
        spec.firstStart = c.firstStart;
        EXPECT_EQ(OpenBytes(spec.Build()).result, c.expected) << c.what;
    }
}

TEST(SerializedFile, RenumberedClassesAndDefaultResourceScriptsArePatched)
{
    FileBytes m;
    m.Text(kEngineVersionString).I32(9).U8(0).I32(0);
    m.I32(5);
    // The objects are empty, so the file needs no data at all. The type count is 0, and the stored
    // class id comes from the entry itself.
    ObjectEntry(m, 1, 0, 0, 1012, 1012);
    ObjectEntry(m, 2, 0, 0, 241, 241);
    ObjectEntry(m, 3, 0, 0, -1, 114, 0);
    ObjectEntry(m, 4, 0, 0, -1, 114, 1);
    ObjectEntry(m, 5, 0, 0, -1, 114, 2);
    // Each row is a file index and a path id, and file index 1 means the first external. Row 0 is
    // thus script 12000 of the default resources, row 1 the same id in another file, and row 2 a
    // different id in the default resources.
    m.I32(3).I32(1).Align4().I64(12000).I32(2).Align4().I64(12000).I32(1).Align4().I64(12001);
    m.I32(2);
    m.Text("").Zeros(16).I32(0).Text("library/orvex default resources");
    m.Text("").Zeros(16).I32(0).Text("library/other");
    m.Text("");
    const dynamic_array<uint8_t> bytes = LeadingMetadataFile(15, false, m, FileBytes());

    OpenedFile opened = OpenBytes(bytes);
    ASSERT_EQ(opened.result, kSerializedFileOpenSuccess);
    const SerializedFile& file = *opened.file;
    EXPECT_EQ(file.StoredClassID(1), 1011);
    EXPECT_EQ(file.StoredClassID(2), 240);
    EXPECT_EQ(file.StoredClassID(3), 218);
    // Once the class is replaced, the object is no longer tied to a script row, so its index is
    // cleared too.
    EXPECT_EQ(file.FindObject(3)->scriptTypeIndex, -1);
    EXPECT_EQ(file.StoredClassID(4), 114) << "another file's script 12000 stays a script";
    EXPECT_EQ(file.StoredClassID(5), 114);
}

TEST(SerializedFile, DefaultResourcesAreKnownByIdentifierOrName)
{
    // Either mark is enough: this one has no path, and the next has only a path. The name must
    // match as a whole, so one extra character makes it another file, and -1 says that no class
    // replaces the script.
    ExternalFileRef byIdentifier;
    byIdentifier.identifier[2] = 14;
    ExternalFileRef byName;
    byName.pathName = "library/orvex default resources";
    ExternalFileRef other;
    other.pathName = "library/orvex default resources2";
    EXPECT_EQ(DefaultResourcesScriptClassID(byIdentifier, 12000), 218);
    EXPECT_EQ(DefaultResourcesScriptClassID(byName, 12000), 218);
    EXPECT_EQ(DefaultResourcesScriptClassID(byName, 11999), -1);
    EXPECT_EQ(DefaultResourcesScriptClassID(other, 12000), -1);
}

TEST(SerializedFile, CountsLargerThanTheBytesLeftFailAtOnce)
{
    struct Case
    {
        const char* what;
        int32_t typeCount, objectCount, scriptCount, externalCount;
    };
    const Case cases[] = {
        {"types", 0x7FFFFFFF, 0, 0, 0},        {"objects", 0, 0x7FFFFFFF, 0, 0},
        {"script types", 0, 0, 0x10000000, 0}, {"externals", 0, 0, 0, 0x7FFFFFFF},
        {"negative objects", 0, -1, 0, 0},
    };
    for (const Case& c : cases)
    {
        FileBytes m;
        // After the type count only 13 bytes remain: three more counts and one NUL. A count has to
        // be held against the bytes left before it sizes a table or a loop; a count of -1 must
        // fail as well and not pass as a small number.
        m.Text(kEngineVersionString).I32(9).U8(0).I32(c.typeCount).I32(c.objectCount).I32(c.scriptCount);
        m.I32(c.externalCount).Text("");
        EXPECT_EQ(OpenBytes(LeadingMetadataFile(15, false, m, FileBytes())).result,
                  kSerializedFileOpenInvalid)
            << c.what;
    }
}

TEST(SerializedFile, EveryTruncatedMetadataBlockFailsCleanly)
{
    // Shorten the metadata block one byte at a time: every fixed field is
    // checked against the block's end.
    FileBytes m;
    m.Text(kEngineVersionString).I32(9).U8(1).I32(1).I32(1).Zeros(16).Tree(ValueTree(), 15);
    m.I32(1);
    ObjectEntry(m, 1, 0, 4, 1, 1);
    m.I32(1).I32(0).Align4().I64(3);
    m.I32(1).Text("").Zeros(16).I32(0);
    // Texts may end at the block's end without their NUL, so the cuts stop
    // before the external's path.
    const size_t fullSize = m.size();
    m.Text("x").Text("");
    // The header is rebuilt for each cut, so its sizes stay true and only the block's contents are
    // short. The last cut lacks one byte of the external's type.
    for (size_t size = 0; size < fullSize; ++size)
    {
        FileBytes cut;
        for (size_t i = 0; i < size; ++i)
            cut.U8(m.bytes()[i]);
        FileBytes data;
        // The data follows the cut block directly, so a read past the block's end would still find
        // bytes in the file. Only a check against the block itself catches it.
        data.I32(1);
        EXPECT_EQ(OpenBytes(LeadingMetadataFile(15, false, cut, data)).result, kSerializedFileOpenInvalid)
            << size;
    }
}
} // namespace
