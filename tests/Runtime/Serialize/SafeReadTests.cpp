#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeFormat.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using ByteArray = dynamic_array<uint8_t>;

template <class T>
ByteArray WriteStream(T& value)
{
    ByteArray bytes;
    MemoryCacheWriter provider(bytes);
    StreamWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(provider);
    transfer.Transfer(value, "Base");
    transfer.GetCachedWriter().CompleteWriting();
    return bytes;
}

template <class T>
TypeTree TreeOf(T& value)
{
    TypeTree tree;
    TypeTreeGenTransfer generator(tree, 0, &value, sizeof(value));
    generator.Transfer(value, "Base");
    return tree;
}

// Reads `into` from bytes [base, end) described by `stored`.
template <class T>
void SafeRead(const TypeTree& stored, const ByteArray& bytes, T& into, TransferInstructionFlags flags = 0,
              const FieldRenameTable* renames = nullptr, size_t base = 0, const char* rootName = "Base")
{
    SafeReadTransfer transfer;
    transfer.SetFieldRenameTable(renames);
    CachedReader& reader =
        transfer.SetupForReading(stored.Root(), base, bytes.size() - base, flags, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, base, bytes.size() - base);
    transfer.Transfer(into, rootName);
    reader.End();
}

ByteArray MakeBytes(std::initializer_list<int> values)
{
    ByteArray bytes;
    for (int value : values)
        bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

// A stored object of one field "value" of the given type and size.
TypeTree OneFieldTree(const char* rootType, const char* type, int32_t byteSize)
{
    TypeTree tree;
    tree.SetNodeString(0, TypeTreeString::kType, rootType);
    tree.SetNodeString(0, TypeTreeString::kName, "Base");
    tree.GetNode(0).m_ByteSize = byteSize;
    const uint32_t node = tree.AddChildNode(tree.Root()).GetIndex();
    tree.SetNodeString(node, TypeTreeString::kType, type);
    tree.SetNodeString(node, TypeTreeString::kName, "value");
    tree.GetNode(node).m_ByteSize = byteSize;
    return tree;
}

template <class T>
struct Probe
{
    T value;
    static const char* GetTypeString() { return "Probe"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(value);
    }
};

class SafeReading : public ::testing::Test
{
protected:
    void SetUp() override { RegisterNumericConverters(); }
    LogCapture m_Log;
};

// ---- an older layout of a camera-like class ----

struct OldCamera
{
    int32_t m_Speed = 7;
    std::string m_Title = "front";
    int32_t m_Removed = 99;
    bool m_IsOrtho = true;
    dynamic_array<int16_t> m_Steps;

    static const char* GetTypeString() { return "Camera"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Speed);
        TRANSFER(m_Title);
        TRANSFER(m_Removed);
        transfer.Transfer(m_IsOrtho, "is ortho graphic");
        TRANSFER(m_Steps);
    }
};

struct NewCamera
{
    float m_Speed = 0;
    bool orthographic = false;
    int32_t m_Added = 42;
    std::string m_Title = "default";
    dynamic_array<int32_t> m_Steps;

    static const char* GetTypeString() { return "Camera"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Speed);
        TRANSFER(orthographic);
        TRANSFER(m_Added);
        TRANSFER(m_Title);
        TRANSFER(m_Steps);
    }
};
} // namespace

TEST_F(SafeReading, AnOlderLayoutConvertsRenamesAndKeepsDefaults)
{
    OldCamera old;
    old.m_Steps.push_back(-5);
    old.m_Steps.push_back(300);
    const ByteArray bytes = WriteStream(old);
    const TypeTree stored = TreeOf(old);

    NewCamera read;
    SafeRead(stored, bytes, read);
    EXPECT_EQ(read.m_Speed, 7.0f) << "stored int, wanted float";
    EXPECT_TRUE(read.orthographic) << "found under its old name";
    EXPECT_EQ(read.m_Added, 42) << "not stored: the default stays";
    EXPECT_EQ(read.m_Title, "front") << "asked for after a later field: found by starting over";
    EXPECT_THAT(std::vector<int32_t>(read.m_Steps.begin(), read.m_Steps.end()), ElementsAre(-5, 300));
    EXPECT_THAT(m_Log.TakeMessages(), IsEmpty());
}

TEST_F(SafeReading, NumericConvertersFollowTheExtensionAndNarrowingRules)
{
    struct Case
    {
        const char* stored;
        std::vector<int> bytes;
        const char* wanted;
        std::vector<int> expected; // empty: the destination keeps its sentinel
    };
    const Case cases[] = {
        {"int", {7, 0, 0, 0}, "float", {0x00, 0x00, 0xE0, 0x40}},
        {"SInt16", {0xFE, 0xFF}, "unsigned int", {0xFE, 0xFF, 0xFF, 0xFF}},
        {"UInt16", {0xFE, 0xFF}, "int", {0xFE, 0xFF, 0x00, 0x00}},
        {"SInt8", {0xFF}, "UInt64", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"UInt8", {0xFF}, "SInt16", {0xFF, 0x00}},
        {"UInt64", {5, 0, 0, 0, 1, 0, 0, 0}, "UInt16", {5, 0}},
        {"unsigned int", {0xFF, 0xFF, 0xFF, 0xFF}, "SInt64", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {"int", {0xFD, 0xFF, 0xFF, 0xFF}, "SInt64", {0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"UInt8", {2}, "bool", {1}},
        {"SInt16", {0, 1}, "bool", {1}},
        {"bool", {3}, "int", {3, 0, 0, 0}},
        {"double", {0, 0, 0, 0, 0, 0, 0x04, 0x40}, "float", {0, 0, 0x20, 0x40}},
        {"float", {0, 0, 0x20, 0x40}, "double", {0, 0, 0, 0, 0, 0, 0x04, 0x40}},
        {"SInt64", {1, 0, 0, 0, 0, 0, 0, 0}, "int", {}},
        {"float", {0, 0, 0x20, 0x40}, "int", {}},
        {"string", {0, 0, 0, 0}, "int", {}},
    };
    for (const Case& c : cases)
    {
        const TypeTree stored = OneFieldTree("Probe", c.stored, static_cast<int32_t>(c.bytes.size()));
        ByteArray bytes;
        for (int b : c.bytes)
            bytes.push_back(static_cast<uint8_t>(b));

        uint8_t destination[8];
        std::memset(destination, 0xAA, sizeof(destination));
        const auto read = [&](auto& probe)
        {
            std::memcpy(&probe.value, destination, sizeof(probe.value));
            SafeRead(stored, bytes, probe);
            std::memcpy(destination, &probe.value, sizeof(probe.value));
            return sizeof(probe.value);
        };
        size_t size = 0;
        const std::string wanted = c.wanted;
        if (wanted == "float")
        {
            Probe<float> p;
            size = read(p);
        }
        else if (wanted == "double")
        {
            Probe<double> p;
            size = read(p);
        }
        else if (wanted == "int")
        {
            Probe<int32_t> p;
            size = read(p);
        }
        else if (wanted == "unsigned int")
        {
            Probe<uint32_t> p;
            size = read(p);
        }
        else if (wanted == "SInt16")
        {
            Probe<int16_t> p;
            size = read(p);
        }
        else if (wanted == "UInt16")
        {
            Probe<uint16_t> p;
            size = read(p);
        }
        else if (wanted == "SInt64")
        {
            Probe<int64_t> p;
            size = read(p);
        }
        else if (wanted == "UInt64")
        {
            Probe<uint64_t> p;
            size = read(p);
        }
        else
        {
            Probe<bool> p;
            size = read(p);
        }
        std::vector<int> got(destination, destination + size);
        std::vector<int> expected = c.expected.empty() ? std::vector<int>(size, 0xAA) : c.expected;
        EXPECT_EQ(got, expected) << c.stored << " -> " << c.wanted;
    }
}

TEST_F(SafeReading, SeventyFiveNumericPairsHaveConverters)
{
    const char* const names[] = {"bool",   "SInt8",  "UInt8", "SInt16", "UInt16", "int",   "unsigned int",
                                 "SInt64", "UInt64", "float", "double", "char",   "string"};
    int count = 0;
    for (const char* stored : names)
    {
        for (const char* wanted : names)
            count +=
                FindSafeReadConverter(std::string(stored).c_str(), std::string(wanted).c_str()) != nullptr;
    }
    EXPECT_EQ(count, 75);
    EXPECT_EQ(FindSafeReadConverter("SInt64", "int"), nullptr);
    EXPECT_NE(FindSafeReadConverter("int", "int"), nullptr);

    ClearSafeReadConverters();
    EXPECT_EQ(FindSafeReadConverter("int", "float"), nullptr);
    const TypeTree stored = OneFieldTree("Probe", "int", 4);
    Probe<float> probe{-1.0f};
    SafeRead(stored, MakeBytes({7, 0, 0, 0}), probe);
    EXPECT_EQ(probe.value, -1.0f) << "without a converter the field keeps its value";
}

TEST(SafeReadStartUp, ConvertersAndEngineRenamesExistOnceTheRuntimeStarts)
{
    // In a child process: the start-up pass builds every runtime singleton of
    // this program.
    EXPECT_EXIT(
        {
            ClearSafeReadConverters();
            RunStartupCallbacks();
            const bool ok =
                FindSafeReadConverter("int", "float") != nullptr &&
                FindSafeReadConverter("UInt8", "bool") != nullptr &&
                FieldRenameTable::Find(&GetFieldRenameTable(), "Camera", "orthographic") != nullptr;
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SafeReading, AStoredBoolByteIsCopiedAsItIsByItsConverter)
{
    struct RawBool
    {
        uint8_t raw = 0xAA;
        static const char* GetTypeString() { return "Probe"; }
        void Transfer(SafeReadTransfer& transfer)
        {
            ASSERT_EQ(transfer.BeginTransfer("value", "bool", nullptr, false),
                      SafeReadTransfer::kFoundFixedSize);
            ASSERT_TRUE(FindSafeReadConverter("bool", "bool")(&raw, transfer));
            transfer.EndTransfer();
        }
    } raw;
    SafeRead(OneFieldTree("Probe", "bool", 1), MakeBytes({2}), raw);
    EXPECT_EQ(raw.raw, 2);

    Probe<bool> normalised{false};
    SafeRead(OneFieldTree("Probe", "bool", 1), MakeBytes({2}), normalised);
    EXPECT_TRUE(normalised.value);
}

TEST_F(SafeReading, OtherByteOrderIsSwappedForValuesCountsAndConversions)
{
    {
        Probe<uint32_t> probe{0};
        SafeRead(OneFieldTree("Probe", "unsigned int", 4), MakeBytes({0, 0, 1, 0}), probe,
                 kTransferOtherByteOrder);
        EXPECT_EQ(probe.value, 256u);
    }
    {
        Probe<int32_t> probe{0};
        SafeRead(OneFieldTree("Probe", "SInt16", 2), MakeBytes({0xFF, 0xFE}), probe, kTransferOtherByteOrder);
        EXPECT_EQ(probe.value, -2);
    }
    {
        Probe<std::string> text{"x"};
        const TypeTree stored = TreeOf(text);
        Probe<dynamic_array<int16_t>> shorts;
        const TypeTree storedShorts = TreeOf(shorts);
        SafeRead(stored, MakeBytes({0, 0, 0, 3, 'a', 'b', 'c', 0}), text, kTransferOtherByteOrder);
        EXPECT_EQ(text.value, "abc");
        SafeRead(storedShorts, MakeBytes({0, 0, 0, 2, 0x01, 0x02, 0xFF, 0xFE}), shorts,
                 kTransferOtherByteOrder);
        EXPECT_THAT(std::vector<int16_t>(shorts.value.begin(), shorts.value.end()), ElementsAre(0x0102, -2));
    }
}

namespace
{
struct Tagged
{
    std::string m_Tag;
    int32_t m_Weight = 0;
    static const char* GetTypeString() { return "Tagged"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Tag);
        TRANSFER(m_Weight);
    }
};

struct TaggedList
{
    std::vector<std::string> m_Names;
    std::vector<Tagged> m_Items;
    int32_t m_After = 0;
    static const char* GetTypeString() { return "TaggedList"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Names);
        TRANSFER(m_Items);
        TRANSFER(m_After);
    }
};

// Asks for the same fields in the opposite order.
struct TaggedListBackwards
{
    int32_t m_After = 0;
    std::vector<Tagged> m_Items;
    std::vector<std::string> m_Names;
    static const char* GetTypeString() { return "TaggedList"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_After);
        TRANSFER(m_Items);
        TRANSFER(m_Names);
    }
};
} // namespace

TEST_F(SafeReading, VariableSizeElementsAreLocatedBySkippingTheirStoredForms)
{
    TaggedList written;
    written.m_Names = {"a", "", "three", "four", "fifth!"};
    written.m_Items = {{"x", 1}, {"longer tag", 2}, {"", 3}};
    written.m_After = 77;
    const ByteArray bytes = WriteStream(written);
    const TypeTree stored = TreeOf(written);

    TaggedList forwards;
    SafeRead(stored, bytes, forwards);
    EXPECT_EQ(forwards.m_Names, written.m_Names);
    ASSERT_EQ(forwards.m_Items.size(), 3u);
    EXPECT_EQ(forwards.m_Items[1].m_Tag, "longer tag");
    EXPECT_EQ(forwards.m_Items[2].m_Weight, 3);
    EXPECT_EQ(forwards.m_After, 77);

    TaggedListBackwards backwards;
    SafeRead(stored, bytes, backwards);
    EXPECT_EQ(backwards.m_After, 77);
    EXPECT_EQ(backwards.m_Names, written.m_Names);
    ASSERT_EQ(backwards.m_Items.size(), 3u);
    EXPECT_EQ(backwards.m_Items[0].m_Tag, "x");
    EXPECT_THAT(m_Log.TakeMessages(), IsEmpty());
}

TEST_F(SafeReading, TheRootNameIsCheckedButReadingGoesOn)
{
    Probe<int32_t> written{5};
    Probe<int32_t> read{0};
    SafeRead(TreeOf(written), WriteStream(written), read, 0, nullptr, 0, "Other");
    EXPECT_EQ(read.value, 5);
    EXPECT_THAT(m_Log.TakeMessages(), ElementsAre("name != m_OldBaseType.Name ()"));
}

namespace
{
struct Versioned
{
    int32_t m_Value = 0;
    int version = 1;
    bool storedWasOne = false;
    bool storedAtMostOne = false;
    static const char* GetTypeString() { return "Versioned"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        TRANSFER(m_Value);
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            storedWasOne = transfer.IsStoredVersion(1);
            storedAtMostOne = transfer.IsStoredVersionAtMost(1);
            // Data of the first layout counted in tenths.
            if (!transfer.IsCurrentVersion() && storedWasOne)
                m_Value *= 10;
        }
    }
};
} // namespace

TEST_F(SafeReading, VersionsLetARoutineUpgradeOldData)
{
    for (const int storedVersion : {1, 2})
    {
        Versioned written;
        written.m_Value = 4;
        written.version = storedVersion;
        Versioned read;
        read.version = 2;
        SafeRead(TreeOf(written), WriteStream(written), read);
        EXPECT_EQ(read.m_Value, storedVersion == 1 ? 40 : 4);
        EXPECT_EQ(read.storedWasOne, storedVersion == 1);
        EXPECT_EQ(read.storedAtMostOne, storedVersion == 1);
    }
}

namespace
{
struct OldName
{
    int32_t m_Old = 12;
    static const char* GetTypeString() { return "Renamed"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Old);
    }
};
struct NewName
{
    int32_t m_New = 0;
    static const char* GetTypeString() { return "Renamed"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_New);
    }
};
struct Blob
{
    bool m_Flag = true;
    PPtr<Object> m_Target{-24};
    std::string bytes = "\x01\x02\x03\x04\x05";
    int32_t m_After = 9;
    static const char* GetTypeString() { return "Blob"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Flag);
        TRANSFER(m_Target);
        uint32_t count = static_cast<uint32_t>(bytes.size());
        transfer.TransferTypelessData("m_Bytes", count);
        if (transfer.IsReading())
            bytes.resize(count);
        transfer.TransferTypelessDataData(count, bytes.data());
        TRANSFER(m_After);
    }
};
struct AfterOnly
{
    int32_t m_After = -1;
    static const char* GetTypeString() { return "TaggedList"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_After);
    }
};
} // namespace

TEST_F(SafeReading, RenamesComeFromTheReadersTableAndTheEngineTable)
{
    OldName old;
    const TypeTree stored = TreeOf(old);
    const ByteArray bytes = WriteStream(old);

    NewName unrenamed;
    SafeRead(stored, bytes, unrenamed);
    EXPECT_EQ(unrenamed.m_New, 0);

    FieldRenameTable own(true);
    {
        std::string type = "Renamed", oldName = "m_Old", newName = "m_New";
        own.Register(type.c_str(), oldName.c_str(), newName.c_str());
        type.assign("xxxxxxx");
        oldName.assign("xxxxx"); // the table keeps its own copies
    }
    NewName viaOwn;
    SafeRead(stored, bytes, viaOwn, 0, &own);
    EXPECT_EQ(viaOwn.m_New, 12);

    RegisterFieldRenameConversion("Renamed", "m_Old", "m_New");
    NewName viaEngine;
    SafeRead(stored, bytes, viaEngine);
    EXPECT_EQ(viaEngine.m_New, 12);
}

TEST_F(SafeReading, TypelessDataAndReferencesAreReadFromTheirStoredPlaces)
{
    Blob written;
    Blob read;
    read.m_Flag = false;
    read.m_Target = PPtr<Object>(0);
    read.bytes.clear();
    read.m_After = 0;
    SafeRead(TreeOf(written), WriteStream(written), read);
    EXPECT_TRUE(read.m_Flag);
    EXPECT_EQ(read.m_Target.GetInstanceID(), -24);
    EXPECT_EQ(read.bytes, "\x01\x02\x03\x04\x05");
    EXPECT_EQ(read.m_After, 9);
}

// Counts come from the data: a corrupt one never makes the reader allocate,
// loop or read beyond the object.
TEST_F(SafeReading, StoredCountsBeyondTheObjectAreNotTrusted)
{
    TaggedList written;
    written.m_Names = {"ab", "cd"};
    written.m_Items = {{"x", 1}};
    written.m_After = 5;
    const TypeTree stored = TreeOf(written);
    for (const uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu, 3u})
    {
        ByteArray bytes = WriteStream(written);
        std::memcpy(bytes.data(), &count, 4); // m_Names' count

        AfterOnly skipped;
        SafeRead(stored, bytes, skipped);
        EXPECT_NE(skipped.m_After, -1) << "skipping the names ends, past the object, with zeros";

        TaggedList read;
        SafeRead(stored, bytes, read);
        EXPECT_LE(read.m_Names.size(), 3u) << count;
        const std::vector<std::string> messages = m_Log.TakeMessages();
        if (count != 3)
        {
            EXPECT_THAT(messages, Contains(::testing::HasSubstr("is corrupted!"))) << count;
        }
    }
}

namespace
{
// Nine stored ints whose sizes a corrupt tree can set to anything; in memory
// each element is large, so trusting a corrupt count fails loudly.
struct WideElement
{
    int32_t fields[9] = {};
    uint8_t padding[4096] = {};

    static const char* GetTypeString() { return "Wide"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        for (int32_t& field : fields)
            transfer.Transfer(field, "field");
    }
};
} // namespace

// The minimum stored size of an element (2^34 bytes here) times the count
// (2^30) is exactly 2^64: a product that wraps to zero must not pass for "fits".
TEST_F(SafeReading, ElementSizeTimesCountThatWrapsAroundIsNotTrusted)
{
    Probe<dynamic_array<WideElement>> written;
    TypeTree stored = TreeOf(written);
    for (uint32_t i = 0; i < stored.NodeCount(); ++i)
    {
        TypeTreeIterator node(&stored, i);
        if (std::strcmp(node.GetType(), "Wide") == 0)
            stored.GetNode(i).m_ByteSize = -1;
        else if (std::strcmp(node.GetName(), "field") == 0)
            stored.GetNode(i).m_ByteSize = 0x7FFFFFFF;
    }
    TypeTreeIterator lastField = stored.Root();
    for (uint32_t i = 0; i < stored.NodeCount(); ++i)
        if (std::strcmp(TypeTreeIterator(&stored, i).GetName(), "field") == 0)
            lastField = TypeTreeIterator(&stored, i);
    stored.GetNode(lastField.GetIndex()).m_ByteSize = 8; // 8 * (2^31 - 1) + 8 = 2^34

    ByteArray bytes = WriteStream(written);
    const uint32_t count = 0x40000000u;
    std::memcpy(bytes.data(), &count, 4);

    Probe<dynamic_array<WideElement>> read;
    SafeRead(stored, bytes, read);
    EXPECT_TRUE(read.value.empty());
    EXPECT_THAT(m_Log.TakeMessages(), Contains(::testing::HasSubstr("is corrupted!")));
}

// The safe reader walks mutated stored trees over mutated bytes. Whatever it
// meets, it ends without touching memory outside the object's data.
TEST_F(SafeReading, MutatedTreesAndDataNeverBreakTheReader)
{
    TaggedList written;
    written.m_Names = {"one", "two", ""};
    written.m_Items = {{"x", 1}, {"yz", 2}};
    written.m_After = 3;
    const ByteArray bytes = WriteStream(written);
    dynamic_array<uint8_t> blob;
    WriteTypeTree(TreeOf(written), blob, 13, false);

    std::mt19937 random(77u);
    int readTrees = 0;
    for (int round = 0; round < 1500; ++round)
    {
        std::vector<uint8_t> treeBytes(blob.begin(), blob.end());
        ByteArray data = bytes;
        const int mutations = 1 + static_cast<int>(random() % 3);
        for (int m = 0; m < mutations; ++m)
        {
            if (random() % 2 == 0)
                treeBytes[8 + random() % (treeBytes.size() - 8)] = static_cast<uint8_t>(random());
            else
                data[random() % data.size()] = static_cast<uint8_t>(random());
        }
        TypeTree stored;
        const uint8_t* cursor = treeBytes.data();
        if (!ReadTypeTree(stored, cursor, treeBytes.data() + treeBytes.size(), 13, false))
            continue;
        ++readTrees;
        TaggedList forwards;
        SafeRead(stored, data, forwards, random() % 2 == 0 ? 0 : kTransferOtherByteOrder);
        TaggedListBackwards backwards;
        SafeRead(stored, data, backwards);
        EXPECT_LE(forwards.m_Names.size(), data.size());
    }
    m_Log.TakeMessages();
    EXPECT_GT(readTrees, 100) << "most mutations of sizes, flags and versions leave a tree to walk";
}

namespace
{
// Adds a field below `parent` and answers its index.
uint32_t AddField(TypeTree& tree, uint32_t parent, const char* type, const char* name, int32_t byteSize,
                  bool isArray = false)
{
    const uint32_t node = tree.AddChildNode(TypeTreeIterator(&tree, parent)).GetIndex();
    tree.SetNodeString(node, TypeTreeString::kType, type);
    tree.SetNodeString(node, TypeTreeString::kName, name);
    tree.GetNode(node).m_ByteSize = byteSize;
    tree.GetNode(node).m_IsArray = isArray ? 1 : 0;
    return node;
}

// A stored "TaggedList" whose field "m_After" follows `addBefore`'s fields.
TypeTree TreeWithAfter(const std::function<void(TypeTree&)>& addBefore)
{
    TypeTree tree;
    tree.SetNodeString(0, TypeTreeString::kType, "TaggedList");
    tree.SetNodeString(0, TypeTreeString::kName, "Base");
    tree.GetNode(0).m_ByteSize = -1;
    addBefore(tree);
    AddField(tree, 0, "int", "m_After", 4);
    return tree;
}

// An array field whose elements are "int" (fixed) or `element` (variable).
uint32_t AddArray(TypeTree& tree, const char* name)
{
    const uint32_t field = AddField(tree, 0, "vector", name, -1);
    const uint32_t array = AddField(tree, field, "Array", "Array", -1, true);
    AddField(tree, array, "int", "size", 4);
    return array;
}

size_t CountCorruptionReports(const std::vector<std::string>& messages)
{
    return size_t(std::count_if(messages.begin(), messages.end(),
                                [](const std::string& text)
                                { return text.find("is corrupted!") != std::string::npos; }));
}
} // namespace

// A walk over stored siblings adds each skipped field's size; once the sum has
// passed the object's end, the fields behind are placed just past the end,
// not at a position summed from sizes that corrupt data can make anything.
TEST_F(SafeReading, ASiblingWalkPastTheObjectsEndStopsThere)
{
    const TypeTree stored = TreeWithAfter(
        [](TypeTree& tree)
        {
            for (int i = 0; i < 3; ++i)
                AddField(tree, AddArray(tree, ("m_Huge" + std::to_string(i)).c_str()), "Wide", "data",
                         0x7FFFFFFF);
            AddField(tree, 0, "Wide", "m_Wide", 0x7FFFFFFF);
        });
    const ByteArray bytes = MakeBytes({0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4});
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(stored.Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    ASSERT_NE(transfer.BeginTransfer("Base", "TaggedList", nullptr, false), SafeReadTransfer::kNotFound);
    ASSERT_NE(transfer.BeginTransfer("m_After", "int", nullptr, false), SafeReadTransfer::kNotFound);
    EXPECT_EQ(transfer.GetCurrentBytePosition(), bytes.size() + 1);
    int32_t after = -1;
    transfer.ReadStoredValue(after);
    EXPECT_EQ(after, 0) << "read past the end: zeros";
    transfer.EndTransfer();
    transfer.EndTransfer();
    reader.End();
    EXPECT_GE(CountCorruptionReports(m_Log.TakeMessages()), 1u);
}

// Skipping stored elements costs work per node of the element: an element of
// thousands of empty nodes and one byte, repeated, is refused at once rather
// than walked node by node for every element.
TEST_F(SafeReading, SkippingVariableElementsIsBoundedByTheBytesPresent)
{
    constexpr uint32_t kElements = 20000;
    const TypeTree stored = TreeWithAfter(
        [](TypeTree& tree)
        {
            const uint32_t element = AddField(tree, AddArray(tree, "m_Items"), "Item", "data", -1);
            AddField(tree, element, "UInt8", "tick", 1);
            for (int i = 0; i < 10000; ++i)
                AddField(tree, element, "Empty", "nothing", 0);
        });
    ByteArray bytes;
    const uint32_t count = kElements;
    bytes.resize_with_value(4 + kElements + 4, 0);
    std::memcpy(bytes.data(), &count, 4);
    const int32_t after = 77;
    std::memcpy(bytes.data() + 4 + kElements, &after, 4);

    AfterOnly read;
    SafeRead(stored, bytes, read);
    EXPECT_EQ(read.m_After, 0) << "the elements' skip is refused, so m_After lies past the end";
    EXPECT_GE(CountCorruptionReports(m_Log.TakeMessages()), 1u);
}

// A stored array without an element node has nothing to locate its elements
// by: any count it stores is corrupt, read as an empty array, never as that
// many elements to allocate and look for one by one.
TEST_F(SafeReading, AStoredArrayWithoutElementsHoldsNone)
{
    const TypeTree stored = TreeWithAfter([](TypeTree& tree) { AddArray(tree, "m_Names"); });
    for (const uint32_t count : {1u, 0x7FFFFFF0u})
    {
        ByteArray bytes;
        bytes.resize_with_value(8, 0);
        std::memcpy(bytes.data(), &count, 4);
        TaggedList read;
        read.m_Names = {"default"};
        SafeRead(stored, bytes, read);
        EXPECT_TRUE(read.m_Names.empty()) << count;
        EXPECT_EQ(CountCorruptionReports(m_Log.TakeMessages()) > 0, count > bytes.size()) << count;
    }
}
