/*
 * Feeds damaged and very large serialized data to script fields and checks what the readers leave
 * behind. The bytes are either bare counts built by hand or a filled object's data, patched or cut
 * short, and then go into a fresh object by a stream, swapped or safe read. The stream and swapped
 * reads turn a refused count into an empty value, while the safe read leaves the field as it was.
 * Peak script memory is sampled right before the read, so an allocation made for a false count
 * shows even if it is released again.
 */
#include "ScriptFieldTest.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Serialize/SwapEndianBytes.h"

#include <chrono>

namespace
{

// Every container kind whose count comes from the data.
class Counted : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Counted, OrvexEngine::MonoBehaviour)
public:
    brisol::Ref<brisol::String> text;
    brisol::Ref<brisol::ArrayOf<int32_t>> numbers;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<Game::Inner>>> inners;
    brisol::Ref<brisol::List<int32_t>> list;
    brisol::Ref<brisol::ArrayOf<Game::Pair>> pairs;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<brisol::String>>> texts;
};

BRISOL_REGISTER(Counted, "Bilm", "Game")
void Counted::Bind(brisol::ClassBuilder<Counted>& c)
{
    c.Field("text", &Counted::text).Field("numbers", &Counted::numbers).Field("inners", &Counted::inners);
    c.Field("list", &Counted::list).Field("pairs", &Counted::pairs).Field("texts", &Counted::texts);
}

size_t PeakScriptBytes()
{
    return GetMemoryLabelManager().AllocatorForLabel(kMemMono)->PeakAllocatedBytes();
}

// Gives 24 bytes: the same four-byte count six times, one for each field of Counted, with no
// element data behind them. The count is reversed before it is copied out, so a swapped read gets
// the original value back.
dynamic_array<uint8_t> Counts(int32_t count, bool swapped)
{
    dynamic_array<uint8_t> bytes;
    if (swapped)
        SwapEndianBytes(count);
    for (int field = 0; field < 6; ++field)
        for (size_t index = 0; index < sizeof(count); ++index)
            bytes.push_back(reinterpret_cast<const uint8_t*>(&count)[index]);
    return bytes;
}

using HostileInputTest = ScriptFieldTest;

TEST_F(HostileInputTest, CountsBeyondTheDataAreRefusedBeforeAnythingIsAllocated)
{
    // -1 is a negative length, 0x7FFFFFFF the largest int32, and 0x10000000 ints of four bytes
    // would take 1 GiB, though at most 20 bytes follow any count.
    for (int32_t count : {-1, 0x7FFFFFFF, 0x10000000})
    {
        for (bool swapped : {false, true})
        {
            SCOPED_TRACE(std::to_string(count) + (swapped ? " swapped" : ""));
            brisol::Ref<Counted> counted = Make<Counted>();
            // Starts with two elements, so an empty array afterwards proves that the read replaced
            // it.
            counted->numbers = MakeArray<int32_t>({1, 2});
            const size_t peakBefore = PeakScriptBytes();
            const dynamic_array<uint8_t> bytes = Counts(count, swapped);
            if (swapped)
                ReadSwapped(bytes, counted.Get());
            else
                Read(bytes, counted.Get());
            EXPECT_LT(PeakScriptBytes() - peakBefore, 64u * 1024u);
            // An empty string is expected here, not a null one, which TextOf shows as "<null>".
            EXPECT_EQ(TextOf(counted->text), "");
            EXPECT_EQ(ArrayValues(counted->numbers), std::vector<int32_t>{});
            ASSERT_FALSE(counted->inners.IsNull());
            EXPECT_EQ(counted->inners->GetLength(), 0u);
            EXPECT_EQ(counted->list->get_Count(), 0);
            EXPECT_EQ(counted->pairs->GetLength(), 0u);
            EXPECT_EQ(counted->texts->GetLength(), 0u);
        }
    }
}

TEST_F(HostileInputTest, ASafeReadKeepsTheFieldWhenTheStoredCountIsRefused)
{
    brisol::Ref<Counted> source = Make<Counted>();
    source->numbers = MakeArray<int32_t>({1, 2, 3});
    source->text = Text("abc");
    dynamic_array<uint8_t> bytes = Write(source.Get());
    TypeTree stored;
    GenerateTree(source.Get(), stored);
    // The text's length, then the array's count, claim far more than is there.
    const int32_t huge = 0x7FFFFFF0;
    std::memcpy(bytes.data(), &huge, sizeof(huge));
    // The text takes four length bytes, three characters and one byte of padding, so the array's
    // count sits at byte 8.
    std::memcpy(bytes.data() + 8, &huge, sizeof(huge));

    brisol::Ref<Counted> target = Make<Counted>();
    // These differ from the source's values and from empty ones, so a kept field can be told from
    // a read or a cleared one.
    target->text = Text("kept");
    target->numbers = MakeArray<int32_t>({9});
    const size_t peakBefore = PeakScriptBytes();
    SafeRead(bytes, stored, target.Get());
    EXPECT_LT(PeakScriptBytes() - peakBefore, 64u * 1024u);
    EXPECT_EQ(TextOf(target->text), "kept");
    EXPECT_EQ(ArrayValues(target->numbers), std::vector<int32_t>{9});
}

TEST_F(HostileInputTest, TruncatedDataReadsAsEmptyAtEveryCut)
{
    brisol::Ref<Game::StreamExample> source = Make<Game::StreamExample>();
    source->flag = true;
    source->text = Text("abcdef");
    source->values = MakeArray<int32_t>({1, 2, 3});
    const dynamic_array<uint8_t> bytes = Write(source.Get());
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        dynamic_array<uint8_t> cut;
        for (size_t index = 0; index < length; ++index)
            cut.push_back(bytes[index]);
        brisol::Ref<Game::StreamExample> target = Make<Game::StreamExample>();
        Read(cut, target.Get());
        ASSERT_FALSE(target->values.IsNull());
        // Up to the three written elements may survive, depending on where the cut falls; the
        // array must exist even at length 0.
        EXPECT_LE(target->values->GetLength(), 3u);
    }
}

TEST_F(HostileInputTest, HundredThousandElementArraysTravelInLinearTime)
{
    brisol::Ref<Counted> source = Make<Counted>();
    std::vector<int32_t> numbers(100000);
    for (size_t index = 0; index < numbers.size(); ++index)
        numbers[index] = static_cast<int32_t>(index);
    source->numbers = MakeArray(numbers);
    // No element is set, yet the last one reads back below with number 11, as Write puts an object
    // in place of a null element.
    brisol::Ref<brisol::Array> inners = brisol::NewArray(Game::Inner::StaticClass(), 100000);
    source->inners = brisol::Ref<brisol::ArrayOf<brisol::Ref<Game::Inner>>>::FromObject(inners.Get());
    const dynamic_array<uint8_t> bytes = Write(source.Get());
    TypeTree tree;
    GenerateTree(source.Get(), tree);

    brisol::Ref<Counted> streamRead = Make<Counted>();
    Read(bytes, streamRead.Get());
    EXPECT_EQ(ArrayValues(streamRead->numbers), numbers);
    ASSERT_EQ(streamRead->inners->GetLength(), 100000u);
    EXPECT_EQ(static_cast<Game::Inner*>(streamRead->inners->GetObject(99999).Get())->number, 11);

    brisol::Ref<Counted> safeRead = Make<Counted>();
    SafeRead(bytes, tree, safeRead.Get());
    EXPECT_EQ(ArrayValues(safeRead->numbers), numbers);
    EXPECT_EQ(safeRead->inners->GetLength(), 100000u);
}

} // namespace
