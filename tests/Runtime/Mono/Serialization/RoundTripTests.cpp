/*
 * Writes an object holding a field of every supported kind and checks that each way of reading it
 * back gives equal fields. Equality is judged on text: Describe turns an instance into a string,
 * and the strings of source and copy are compared. The first case goes through the bare field
 * transfers, in native and in swapped byte order. The second sends a behaviour through the
 * serialized file writer, with and without type trees, and reads the script fields out of the
 * stored object. Writing fills null nested objects in the source, so the expected text is taken
 * after the write.
 */
#include "ScriptFieldTest.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/TypeTreeDataWalker.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"
#include "tests/support/MapWriteTarget.h"

#include <cstring>
#include <map>
#include <memory>
#include <sstream>

namespace
{

using Game::EveryKind;
using Game::Inner;

template <class T>
brisol::Ref<T> As(brisol::Object* object)
{
    return brisol::Ref<T>::FromObject(object);
}

// References are described by instance id, so two descriptions agree when both refer to the same
// object, not merely to a similar one.
std::string Id(brisol::Object* object)
{
    return object == nullptr ? "null" : "#" + std::to_string(ScriptingObjectGetInstanceID(object));
}

// The object must be an Inner or null, as the cast is unchecked. The parts are number, label and
// target, so a fresh one with a null label gives "{11 <null> null}".
std::string DescribeInner(brisol::Object* object)
{
    if (object == nullptr)
        return "null";
    Inner& inner = *static_cast<Inner*>(object);
    return "{" + std::to_string(inner.number) + " " + TextOf(inner.label) + " " + Id(inner.target.Get()) +
           "}";
}

// Gives each byte in decimal with a dot after it, in memory order: a Color32 of {1, 2, 3, 4}
// becomes "1.2.3.4.". Floats are thus compared bit by bit, without rounding. All sizeof(T) bytes
// are taken, so padding inside T would count as well.
template <class T>
std::string Bytes(const T& value)
{
    std::string text;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    for (size_t index = 0; index < sizeof(T); ++index)
        text += std::to_string(bytes[index]) + ".";
    return text;
}

// T is the element's class for arrays of references and the stored type for arrays of values. A
// null array gives "null" and an empty one "[]", so the two stay distinct. The int8_t values {-1,
// 2, -3} give "[255.,2.,253.,]".
template <class T>
std::string DescribeArray(brisol::Array* array)
{
    if (array == nullptr)
        return "null";
    std::string text = "[";
    for (size_t index = 0; index < array->GetLength(); ++index)
    {
        // The exact types come before the base class test: an Inner is also a brisol::Object and
        // would otherwise be described by its instance id instead of its contents.
        if constexpr (std::is_same_v<T, brisol::String>)
            text += TextOf(As<brisol::String>(array->GetObject(index).Get())) + ",";
        else if constexpr (std::is_same_v<T, Inner>)
            text += DescribeInner(array->GetObject(index).Get()) + ",";
        else if constexpr (std::is_base_of_v<brisol::Object, T>)
            text += Id(array->GetObject(index).Get()) + ",";
        else
            text += Bytes(array->At<T>(index)) + ",";
    }
    return text + "]";
}

// Puts the list's own count in front of the elements of its array copy, so a count that disagrees
// with the contents shows. A list of 7, 8 and 9 as uint8_t gives "3:[7.,8.,9.,]".
template <class T, class ListType>
std::string DescribeList(const brisol::Ref<ListType>& list)
{
    if (list.IsNull())
        return "null";
    return std::to_string(list->get_Count()) + ":" + DescribeArray<T>(list->ToArray().Get());
}

// Every field as text: two instances describe alike when their fields are equal.
std::string Describe(EveryKind& e)
{
    // The small integers and enums are cast to int so that they print as numbers and not as
    // characters: the letter Z gives 90. Single and double values go through Bytes, since a stream
    // prints six digits by default and would hide small differences. A field left out of this list
    // is not compared by the tests.
    std::ostringstream out;
    out << e.flag << " " << int(e.letter) << " " << int(e.tiny) << " " << int(e.octet) << " " << e.small
        << " " << e.smallUnsigned << " " << e.number << " " << e.numberUnsigned << " " << e.big << " "
        << e.bigUnsigned << " " << Bytes(e.single) << " " << Bytes(e.twice) << " " << TextOf(e.text) << "\n"
        << Bytes(e.v2) << " " << Bytes(e.v3) << " " << Bytes(e.v4) << " " << Bytes(e.rect) << " "
        << Bytes(e.rotation) << " " << Bytes(e.matrix) << " " << Bytes(e.bounds) << " " << Bytes(e.color)
        << " " << Bytes(e.color32) << " " << Bytes(e.mask) << " " << int(e.byteEnum) << " " << int(e.intEnum)
        << "\n"
        << Id(e.target.Get()) << " " << Id(e.owner.Get()) << " " << DescribeInner(e.inner.Get()) << " "
        << Bytes(e.pair) << " " << Bytes(e.outer) << "\n"
        << DescribeArray<bool>(e.flags.Get()) << DescribeArray<char16_t>(e.letters.Get())
        << DescribeArray<int8_t>(e.tinies.Get()) << DescribeArray<uint8_t>(e.octets.Get())
        << DescribeArray<int16_t>(e.smalls.Get()) << DescribeArray<int32_t>(e.numbers.Get())
        << DescribeArray<int64_t>(e.bigs.Get()) << DescribeArray<float>(e.singles.Get())
        << DescribeArray<double>(e.twices.Get()) << DescribeArray<brisol::String>(e.texts.Get()) << "\n"
        << DescribeArray<OrvexEngine::Vector3>(e.points.Get())
        << DescribeArray<OrvexEngine::Matrix4x4>(e.matrices.Get())
        << DescribeArray<OrvexEngine::Bounds>(e.boxes.Get())
        << DescribeArray<OrvexEngine::Color>(e.colors.Get())
        << DescribeArray<OrvexEngine::Color32>(e.colors32.Get())
        << DescribeArray<OrvexEngine::LayerMask>(e.masks.Get())
        << DescribeArray<Game::ByteEnum>(e.byteEnums.Get()) << DescribeArray<Game::IntEnum>(e.intEnums.Get())
        << "\n"
        << DescribeArray<OrvexEngine::Transform>(e.targets.Get()) << DescribeArray<Inner>(e.inners.Get())
        << DescribeArray<Game::Pair>(e.pairs.Get()) << "\n"
        << DescribeList<uint8_t>(e.octetList) << DescribeList<int32_t>(e.numberList)
        << DescribeList<brisol::String>(e.textList) << DescribeList<OrvexEngine::Transform>(e.targetList)
        << DescribeList<Inner>(e.innerList);
    return out.str();
}

// Builds the array through its runtime class, with null entries allowed; Filled uses them to cover
// null references and null nested objects.
template <class T>
brisol::Ref<brisol::ArrayOf<brisol::Ref<T>>> MakeObjectArray(const std::vector<brisol::Ref<T>>& values)
{
    brisol::Ref<brisol::Array> array = brisol::NewArray(brisol::ClassOf<brisol::Ref<T>>(), values.size());
    for (size_t index = 0; index < values.size(); ++index)
        array->SetObject(index, values[index].GetObject());
    return brisol::Ref<brisol::ArrayOf<brisol::Ref<T>>>::FromObject(array.Get());
}

class RoundTripTest : public ScriptFieldTest
{
protected:
    // The two wrappers are the targets of the references in Filled. Were they null, lost
    // references would go unnoticed, as both sides would read "null". A fatal failure here keeps
    // gtest from running the test body.
    void SetUp() override
    {
        ScriptFieldTest::SetUp();
        m_Transform = As<OrvexEngine::Transform>(ScriptingWrapperFor(MakeNative<Transform>()).Get());
        m_GameObject = As<OrvexEngine::GameObject>(ScriptingWrapperFor(MakeNative<GameObject>()).Get());
        ASSERT_FALSE(m_Transform.IsNull());
        ASSERT_FALSE(m_GameObject.IsNull());
    }

    brisol::Ref<Inner> MakeInner(int32_t number, const char* label)
    {
        brisol::Ref<Inner> inner = brisol::New<Inner>();
        inner->number = number;
        inner->label = Text(label);
        inner->target = m_Transform;
        return inner;
    }

    // Sets values that a faulty transfer would visibly change: negative numbers, unsigned ones
    // above the signed range, and integers with differing bytes that expose a wrong byte order. A
    // field added to EveryKind needs a value here as well as a place in Describe.
    brisol::Ref<EveryKind> Filled()
    {
        brisol::Ref<EveryKind> e = Make<EveryKind>();
        e->flag = true;
        e->letter = u'Z';
        e->tiny = -7;
        e->octet = 200;
        e->small = -30000;
        e->smallUnsigned = 60000;
        e->number = -123456789;
        e->numberUnsigned = 0xDEADBEEF;
        e->big = -0x123456789ABCLL;
        e->bigUnsigned = 0xFEDCBA9876543210ULL;
        e->single = 3.5f;
        // One seventh has no exact binary form, so a detour through float would change its bits.
        e->twice = -1.0 / 7.0;
        e->text = Text("three");
        e->v2 = {1, 2};
        e->v3 = {3, 4, 5};
        e->v4 = {6, 7, 8, 9};
        e->rect = {1, 2, 3, 4};
        e->rotation = {0, 0.5f, 0, 1};
        // Both elements lie off the diagonal, so a read that swaps rows and columns would move
        // them and be noticed.
        e->matrix.m01 = 2;
        e->matrix.m32 = 5;
        e->bounds = {{1, 2, 3}, {4, 5, 6}};
        e->color = {0.25f, 0.5f, 0.75f, 1};
        e->color32 = {1, 2, 3, 4};
        e->mask.m_Mask = 0x00FF00F0;
        e->byteEnum = Game::ByteEnum::Three;
        e->intEnum = Game::IntEnum::Big;
        e->target = m_Transform;
        e->owner = m_GameObject;
        e->inner = MakeInner(5, "in");
        e->pair = {1.5f, 2};
        e->outer = {{2.5f, 3}, 4};
        // Three one-byte flags, like the five octets below, do not fill whole four-byte units, so
        // the fields after them are found only if writer and reader agree on any padding.
        e->flags = MakeArray<bool>({true, false, true});
        e->letters = MakeArray<char16_t>({u'a', u'b'});
        e->tinies = MakeArray<int8_t>({-1, 2, -3});
        e->octets = MakeArray<uint8_t>({1, 2, 3, 4, 5});
        e->smalls = MakeArray<int16_t>({-2, 3});
        e->numbers = MakeArray<int32_t>({1, -2, 3});
        // The value needs 41 bits; cut down to 32 it would become 0.
        e->bigs = MakeArray<int64_t>({1LL << 40});
        e->singles = MakeArray<float>({0.5f});
        e->twices = MakeArray<double>({0.25, -8});
        e->texts = MakeObjectArray<brisol::String>({Text("a"), Text(""), Text("abcde")});
        e->points = MakeArray<OrvexEngine::Vector3>({{1, 2, 3}, {4, 5, 6}});
        OrvexEngine::Matrix4x4 matrix{};
        matrix.m12 = 7;
        e->matrices = MakeArray<OrvexEngine::Matrix4x4>({matrix});
        e->boxes = MakeArray<OrvexEngine::Bounds>({{{1, 1, 1}, {2, 2, 2}}});
        e->colors = MakeArray<OrvexEngine::Color>({{1, 0, 0, 1}});
        e->colors32 = MakeArray<OrvexEngine::Color32>({{9, 8, 7, 6}});
        e->masks = MakeArray<OrvexEngine::LayerMask>({{5}});
        e->byteEnums = MakeArray<Game::ByteEnum>({Game::ByteEnum::Three, Game::ByteEnum::Zero});
        e->intEnums = MakeArray<Game::IntEnum>({Game::IntEnum::Big});
        // The null here is a reference and stays null, unlike the null nested object in the next
        // line, for which Write makes an object.
        e->targets = MakeObjectArray<OrvexEngine::Transform>({m_Transform, nullptr});
        e->inners = MakeObjectArray<Inner>({MakeInner(6, "six"), nullptr});
        e->pairs = MakeArray<Game::Pair>({{1, 2}, {3, 4}});
        e->octetList = brisol::New<brisol::List<uint8_t>>();
        for (uint8_t value : {7, 8, 9})
            e->octetList->Add(value);
        e->numberList = brisol::New<brisol::List<int32_t>>();
        e->numberList->Add(10);
        e->numberList->Add(20);
        e->textList = brisol::New<brisol::List<brisol::Ref<brisol::String>>>();
        e->textList->Add(Text("p"));
        e->targetList = brisol::New<brisol::List<brisol::Ref<OrvexEngine::Transform>>>();
        e->targetList->Add(m_Transform);
        e->innerList = brisol::New<brisol::List<brisol::Ref<Inner>>>();
        e->innerList->Add(MakeInner(8, "eight"));
        return e;
    }

    // The stored order of a Color32 written in the other byte order is the
    // reverse of its r, g, b, a; reading keeps that order.
    static void ExpectStoredColorOrder(EveryKind& read, EveryKind& written)
    {
        // For the written {1, 2, 3, 4} this is {4, 3, 2, 1}.
        const OrvexEngine::Color32 reversed{written.color32.a, written.color32.b, written.color32.g,
                                            written.color32.r};
        EXPECT_EQ(Bytes(read.color32), Bytes(reversed));
        // Once checked, the colour is set back to the written one, so that the full description
        // can be compared with the expected text. The call therefore has to come before Describe.
        read.color32 = written.color32;
        // Filled stores {9, 8, 7, 6} as the one element, so r reads as 6 and a as 9. Further
        // elements would have to be checked and restored here too.
        OrvexEngine::Color32& element = read.colors32->At<OrvexEngine::Color32>(0);
        EXPECT_EQ(element.r, 6);
        EXPECT_EQ(element.a, 9);
        element = written.colors32->At<OrvexEngine::Color32>(0);
    }

    brisol::Ref<OrvexEngine::Transform> m_Transform;
    brisol::Ref<OrvexEngine::GameObject> m_GameObject;
};

TEST_F(RoundTripTest, EveryKindReadsBackFieldEqualByEveryRead)
{
    brisol::Ref<EveryKind> source = Filled();
    const dynamic_array<uint8_t> bytes = Write(source.Get());
    // The null element of the array of nested objects was given an object to write.
    EXPECT_EQ(DescribeInner(source->inners->GetObject(1).Get()), "{11 <null> null}");
    // Its null string went out empty and reads back as an empty string.
    static_cast<Inner*>(source->inners->GetObject(1).Get())->label = Text("");
    // Taken after the write and the label change: before them the second nested object would still
    // be described as null, or with a null label, and no read would match.
    const std::string expected = Describe(*source);

    TypeTree tree;
    GenerateTree(source.Get(), tree);
    size_t consumed = 0;
    // The visitor does nothing with the leaves; the walk itself is the check. It must succeed and
    // consume exactly the written bytes, which shows that the generated tree describes the
    // stream's layout.
    struct NoOp : TypeTreeDataVisitor
    {
        void Leaf(TypeTreeIterator, uint8_t*) override {}
    } walker;
    // The walker hands out writable pointers to the data, so it gets a copy and the original stays
    // const.
    dynamic_array<uint8_t> copy(bytes);
    ASSERT_EQ(WalkTypeTreeData(tree.Root(), copy.data(), copy.size(), 0, false, walker, consumed), nullptr);
    EXPECT_EQ(consumed, bytes.size());

    brisol::Ref<EveryKind> streamRead = Make<EveryKind>();
    EXPECT_EQ(Read(bytes, streamRead.Get()), bytes.size());
    EXPECT_EQ(Describe(*streamRead), expected);

    brisol::Ref<EveryKind> safeRead = Make<EveryKind>();
    SafeRead(bytes, tree, safeRead.Get());
    EXPECT_EQ(Describe(*safeRead), expected);

    // The tree tells where each value begins and how wide it is, so the bytes can be turned round
    // value by value; the total length stays the same.
    const dynamic_array<uint8_t> otherOrder = SwapByteOrder(bytes, tree);
    brisol::Ref<EveryKind> swappedRead = Make<EveryKind>();
    EXPECT_EQ(ReadSwapped(otherOrder, swappedRead.Get()), bytes.size());
    ExpectStoredColorOrder(*swappedRead, *source);
    EXPECT_EQ(Describe(*swappedRead), expected);

    brisol::Ref<EveryKind> swappedSafeRead = Make<EveryKind>();
    // The tree describes the layout but not the byte order, which has to be passed as a flag.
    SafeRead(otherOrder, tree, swappedSafeRead.Get(), kTransferOtherByteOrder);
    ExpectStoredColorOrder(*swappedSafeRead, *source);
    EXPECT_EQ(Describe(*swappedSafeRead), expected);
}

// Resolves references of the one file a test writes: (0, local id) to the
// instance id of the object written under that local id.
class OneFileIdentifiers : public PersistentManagerInterface
{
public:
    // Installs itself as the global manager for as long as it lives and leaves null behind, not a
    // previous manager. So keep one at a time, alive until the last read that has to resolve
    // references.
    explicit OneFileIdentifiers(std::map<int64_t, int32_t> objects) : m_Objects(std::move(objects))
    {
        SetPersistentManagerInterface(this);
    }
    ~OneFileIdentifiers() override { SetPersistentManagerInterface(nullptr); }

    void MakeObjectUnpersistent(int32_t, int32_t) override {}
    ::Object* ReadObject(int32_t instanceID) override { return FindLiveObject(instanceID); }
    ::Object* ObjectForReadThreadSafe(int32_t instanceID) override { return FindLiveObject(instanceID); }
    ::Object* FindReadObjectThreadSafe(int32_t instanceID) override { return FindLiveObject(instanceID); }
    bool IsObjectLoadable(int32_t) override { return false; }
    // Gives (0, 0) for any object, which the reverse lookup turns into instance id 0 as long as
    // the map has no entry for local id 0.
    void InstanceIDToPersistentIdentifier(int32_t, int32_t& fileID, int64_t& pathID) override
    {
        fileID = 0;
        pathID = 0;
    }
    // With the map {2: a, 3: b}, (0, 2) gives a, while (0, 5) or any file id other than 0 gives 0.
    int32_t PersistentIdentifierToInstanceID(int32_t fileID, int64_t pathID) override
    {
        auto found = m_Objects.find(pathID);
        return fileID == 0 && found != m_Objects.end() ? found->second : 0;
    }

private:
    std::map<int64_t, int32_t> m_Objects;
};

// One object's data and stored tree, as a serialized file holds them.
struct StoredObject
{
    // Both members are copies, so they stay valid after the file is released. The tree is null if
    // the file was written without type trees.
    dynamic_array<uint8_t> data;
    std::unique_ptr<TypeTree> tree;
};

// Writes the object under local id 1 and the others under 2, 3, ...
StoredObject WriteAndOpen(::Object& object, const std::vector<::Object*>& others,
                          SerializedFileWriterOptions options)
{
    MapWriteTarget target;
    SerializedFileWriter writer(target, options);
    writer.AddObject(1, object);
    // The first of the others gets local id 2, as 1 belongs to the object itself; the identifier
    // map in the test has to follow the same numbering.
    for (size_t index = 0; index < others.size(); ++index)
        writer.AddObject(static_cast<int64_t>(index + 2), *others[index]);
    dynamic_array<uint8_t> bytes;
    EXPECT_TRUE(writer.WriteToMemory("every.assets", bytes));
    SerializedFile* file = SerializedFile::Create();
    StoredObject stored;
    // If the file does not open, the result stays empty with a null tree, and the callers'
    // assertions on the tree or the data size stop the test.
    if (file->OpenFromReader(std::make_unique<MemoryCacheReader>(bytes), "every.assets", 0, 0, -1) ==
        kSerializedFileOpenSuccess)
    {
        const SerializedObjectInfo* info = file->FindObject(1);
        // An object's start is counted from the file's read offset: with an offset of 64 and a
        // byteStart of 32 its data begins at byte 96.
        const size_t start = file->GetReadOffset() + info->byteStart;
        stored.data.assign(bytes.begin() + start, bytes.begin() + start + info->byteSize);
        if (const TypeTree* tree = file->GetTypeTreeOfObject(1))
            stored.tree = std::make_unique<TypeTree>(*tree);
    }
    file->Release();
    return stored;
}

TEST_F(RoundTripTest, ACopyFromThePersistenceWriterReadsBackInEveryByteOrder)
{
    MonoBehaviour* behaviour = MakeNative<MonoBehaviour>();
    behaviour->SetScript(CreateMonoScriptForClass(EveryKind::StaticClass()));
    ASSERT_TRUE(behaviour->HasLiveInstance());
    brisol::Ref<EveryKind> filled = Filled();
    // The behaviour's instance takes the filled values by a clone of its fields.
    Read(Write(filled.Get()), behaviour->GetInstance());
    EveryKind& source = *static_cast<EveryKind*>(behaviour->GetInstance());
    // Written to learn how many bytes the script fields take, which is used below to find where
    // they begin in the stored object.
    const dynamic_array<uint8_t> scriptBytes = Write(&source);
    static_cast<Inner*>(source.inners->GetObject(1).Get())->label = Text("");
    const std::string expected = Describe(source);

    // The referenced objects are in the same file.
    const std::vector<::Object*> others = {ScriptingObjectGetNativePtr(m_Transform.Get()),
                                           ScriptingObjectGetNativePtr(m_GameObject.Get())};
    // The ids match the order of the others: the transform is written under 2 and the game object
    // under 3. It has to stay alive for all the reads below, which turn the stored ids back into
    // these live objects.
    OneFileIdentifiers identifiers({{2, others[0]->GetInstanceID()}, {3, others[1]->GetInstanceID()}});
    const StoredObject withTrees = WriteAndOpen(*behaviour, others, {});
    ASSERT_TRUE(withTrees.tree != nullptr);
    TypeTree generated;
    GenerateTypeTree(*behaviour, generated, kNoTransferInstructionFlags);
    // The tree stored in the file must equal one generated directly from the behaviour.
    EXPECT_EQ(DescribeTree(*withTrees.tree), DescribeTree(generated));
    // The script fields are the data's last bytes.
    ASSERT_GT(withTrees.data.size(), scriptBytes.size());
    // Holds only if the plain write and the file writer use equally many bytes for the script
    // fields. With 1000 bytes of data and 900 for the script, the fields begin at byte 100.
    const size_t scriptStart = withTrees.data.size() - scriptBytes.size();

    brisol::Ref<EveryKind> safeRead = Make<EveryKind>();
    // The whole object is passed, native fields included, so the safe read has to find the script
    // fields by means of the tree.
    SafeRead(withTrees.data, *withTrees.tree, safeRead.Get(), kTransferSerializedFile);
    EXPECT_EQ(Describe(*safeRead), expected);

    // The first option selects big-endian data and the second keeps the type trees. The result is
    // read as the other byte order, which presumes a little-endian host.
    const StoredObject bigEndianWithTrees = WriteAndOpen(*behaviour, others, {true, true});
    ASSERT_TRUE(bigEndianWithTrees.tree != nullptr);
    brisol::Ref<EveryKind> swappedSafeRead = Make<EveryKind>();
    SafeRead(bigEndianWithTrees.data, *bigEndianWithTrees.tree, swappedSafeRead.Get(),
             kTransferSerializedFile | kTransferOtherByteOrder);
    ExpectStoredColorOrder(*swappedSafeRead, source);
    EXPECT_EQ(Describe(*swappedSafeRead), expected);

    const StoredObject bigEndianTreeless = WriteAndOpen(*behaviour, others, {true, false});
    EXPECT_EQ(bigEndianTreeless.tree, nullptr);
    // The start offset was worked out on the file with trees, so it can be used here only if both
    // objects have the same size.
    ASSERT_EQ(bigEndianTreeless.data.size(), withTrees.data.size());
    dynamic_array<uint8_t> scriptPart;
    // Without a tree nothing tells the reader to skip the native fields, so it is given the script
    // part alone and must consume all of it.
    scriptPart.assign(bigEndianTreeless.data.begin() + scriptStart, bigEndianTreeless.data.end());
    brisol::Ref<EveryKind> swappedRead = Make<EveryKind>();
    EXPECT_EQ(ReadSwapped(scriptPart, swappedRead.Get(), kTransferSerializedFile), scriptPart.size());
    ExpectStoredColorOrder(*swappedRead, source);
    EXPECT_EQ(Describe(*swappedRead), expected);
}

} // namespace
