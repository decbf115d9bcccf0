/*
 * Pins down the bytes that script fields take in a stream, and what reading those bytes does to an
 * instance. Write turns an instance into bytes; Read puts them into another instance of the same
 * class and returns how many it consumed. The expected bytes are little-endian, follow the order
 * of the fields in Bind, and are padded to 4 after small values, text and arrays of small
 * elements. Null is written as empty, with a length, count or id of 0. Most of the small classes
 * isolate one form, while PlainRun sets plain fields against buffer edges and cut streams.
 */
#include "ScriptFieldTest.h"

#include <algorithm>
#include <cstring>

namespace
{

using Bytes = std::vector<uint8_t>;

// Gives the buffer the type of the expected lists, so one EXPECT_EQ compares size and content and
// prints both on failure.
Bytes ToVector(const dynamic_array<uint8_t>& bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

// One public field of each type, for the table of written forms.
class OneChar : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(OneChar, OrvexEngine::MonoBehaviour)
public:
    char16_t value = 0;
};
class ThreeShorts : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ThreeShorts, OrvexEngine::MonoBehaviour)
public:
    // An odd count of shorts leaves 2 bytes to pad: 4 for the count, 6 of data and 2 of padding
    // make 12.
    brisol::Ref<brisol::ArrayOf<int16_t>> value;
};
class TwoBools : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TwoBools, OrvexEngine::MonoBehaviour)
public:
    // Two side by side show that each bool is padded by itself, giving 8 bytes and not 4.
    bool first = false;
    bool second = false;
};
class OneMatrix : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(OneMatrix, OrvexEngine::MonoBehaviour)
public:
    OrvexEngine::Matrix4x4 value{};
};
class Enums : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Enums, OrvexEngine::MonoBehaviour)
public:
    Game::ByteEnum small = Game::ByteEnum::Zero;
    // Placed between two served fields, so the bytes show whether leaving it out opens a gap.
    Game::LongEnum wide = Game::LongEnum::Zero;
    int32_t after = 0;
};
class TextsAndReferences : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TextsAndReferences, OrvexEngine::MonoBehaviour)
public:
    // With every field null the stream is 28 bytes: 4 for each of the first four fields and 12 for
    // target.
    brisol::Ref<brisol::String> text;
    brisol::Ref<brisol::ArrayOf<int32_t>> numbers;
    brisol::Ref<brisol::List<int32_t>> list;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<brisol::String>>> texts;
    brisol::Ref<OrvexEngine::Transform> target;
};

BRISOL_REGISTER(OneChar, "Bilm", "Game")
void OneChar::Bind(brisol::ClassBuilder<OneChar>& c)
{
    c.Field("value", &OneChar::value);
}
BRISOL_REGISTER(ThreeShorts, "Bilm", "Game")
void ThreeShorts::Bind(brisol::ClassBuilder<ThreeShorts>& c)
{
    c.Field("value", &ThreeShorts::value);
}
BRISOL_REGISTER(TwoBools, "Bilm", "Game")
void TwoBools::Bind(brisol::ClassBuilder<TwoBools>& c)
{
    c.Field("first", &TwoBools::first).Field("second", &TwoBools::second);
}
BRISOL_REGISTER(OneMatrix, "Bilm", "Game")
void OneMatrix::Bind(brisol::ClassBuilder<OneMatrix>& c)
{
    c.Field("value", &OneMatrix::value);
}
BRISOL_REGISTER(Enums, "Bilm", "Game")
void Enums::Bind(brisol::ClassBuilder<Enums>& c)
{
    c.Field("small", &Enums::small).Field("wide", &Enums::wide).Field("after", &Enums::after);
}
BRISOL_REGISTER(TextsAndReferences, "Bilm", "Game")
void TextsAndReferences::Bind(brisol::ClassBuilder<TextsAndReferences>& c)
{
    c.Field("text", &TextsAndReferences::text).Field("numbers", &TextsAndReferences::numbers);
    c.Field("list", &TextsAndReferences::list).Field("texts", &TextsAndReferences::texts);
    c.Field("target", &TextsAndReferences::target);
}

using StreamFormTest = ScriptFieldTest;

TEST_F(StreamFormTest, TheExampleClassWritesEachFieldInItsForm)
{
    brisol::Ref<Game::StreamExample> example = Make<Game::StreamExample>();
    example->flag = true;
    example->small = 5;
    example->text = Text("abc");
    example->values = MakeArray<int32_t>({7});
    // 24 bytes in all: flag and small are each padded to 4, text takes 4 for its length, 3 letters
    // and 1 of padding, and values takes 4 for its count and 4 for its one element.
    EXPECT_EQ(ToVector(Write(example.Get())), (Bytes{0x01, 0,   0,   0, 0x05, 0, 0, 0, 0x03, 0, 0, 0,
                                                     'a',  'b', 'c', 0, 0x01, 0, 0, 0, 0x07, 0, 0, 0}));
}

TEST_F(StreamFormTest, SingleFieldsWriteTheirForms)
{
    brisol::Ref<OneChar> letter = Make<OneChar>();
    letter->value = u'A';
    EXPECT_EQ(ToVector(Write(letter.Get())), (Bytes{0x41, 0, 0, 0}));

    brisol::Ref<ThreeShorts> shorts = Make<ThreeShorts>();
    shorts->value = MakeArray<int16_t>({1, 2, 3});
    EXPECT_EQ(ToVector(Write(shorts.Get())), (Bytes{3, 0, 0, 0, 1, 0, 2, 0, 3, 0, 0, 0}));
    // The stream has no mark for null. The array becomes a count of 0, which reads back as an
    // empty array.
    shorts->value = nullptr;
    EXPECT_EQ(ToVector(Write(shorts.Get())), (Bytes{0, 0, 0, 0}));

    brisol::Ref<TwoBools> bools = Make<TwoBools>();
    bools->first = true;
    EXPECT_EQ(ToVector(Write(bools.Get())), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));

    // Element (row 0, column 1) is the second float written.
    brisol::Ref<OneMatrix> matrix = Make<OneMatrix>();
    matrix->value.m01 = 2.0f;
    const dynamic_array<uint8_t> matrixBytes = Write(matrix.Get());
    ASSERT_EQ(matrixBytes.size(), 64u);
    float second = 0;
    // The buffer holds plain bytes, so the float is copied out; reading it through a cast pointer
    // would break the aliasing rule.
    std::memcpy(&second, matrixBytes.data() + 4, 4);
    EXPECT_EQ(second, 2.0f);

    brisol::Ref<TextsAndReferences> empty = Make<TextsAndReferences>();
    // A null string, array, list and reference: length 0, counts 0, ids 0.
    EXPECT_EQ(ToVector(Write(empty.Get())), Bytes(4 + 4 + 4 + 4 + 12, 0));
}

TEST_F(StreamFormTest, AByteEnumIsWrittenAndALongOneIsReportedAndLeftOut)
{
    ScriptFieldLogCapture log;
    brisol::Ref<Enums> enums = Make<Enums>();
    enums->small = Game::ByteEnum::Three;
    enums->after = 9;
    // The 9 follows the padded small directly: nothing, not even zeros, stands for wide.
    EXPECT_EQ(ToVector(Write(enums.Get())), (Bytes{3, 0, 0, 0, 9, 0, 0, 0}));
    EXPECT_EQ(log.Count("Unsupported enum type 'LongEnum' used for field 'wide' in class 'Enums'"), 1u);
}

TEST_F(StreamFormTest, ReadingGivesNewStringsAndArraysNeverNull)
{
    brisol::Ref<TextsAndReferences> source = Make<TextsAndReferences>();
    // All fields of source are null, so the stream is nothing but zeros, and the objects found in
    // target below were made by Read.
    const dynamic_array<uint8_t> bytes = Write(source.Get());
    brisol::Ref<TextsAndReferences> target = Make<TextsAndReferences>();
    EXPECT_EQ(Read(bytes, target.Get()), bytes.size());
    ASSERT_FALSE(target->text.IsNull());
    EXPECT_EQ(TextOf(target->text), "");
    ASSERT_FALSE(target->numbers.IsNull());
    EXPECT_EQ(target->numbers->GetLength(), 0u);
    ASSERT_FALSE(target->list.IsNull());
    EXPECT_EQ(target->list->get_Count(), 0);
    // Kept for comparison. The second read brings the same empty text, yet a new string object
    // takes the place of this one, whereas an array of unchanged length is reused.
    brisol::Ref<brisol::String> first = target->text;
    Read(bytes, target.Get());
    EXPECT_NE(target->text.Get(), first.Get());
}

TEST_F(StreamFormTest, AListIsWrittenWithItsSizeAndReadBackToExactlyThatCount)
{
    brisol::Ref<TextsAndReferences> source = Make<TextsAndReferences>();
    source->list = brisol::New<brisol::List<int32_t>>();
    for (int32_t value : {4, 5, 6})
        source->list->Add(value);
    // Three items in room for four: if the spare slot were written too, the list would take 20
    // bytes and not 16.
    ASSERT_EQ(source->list->get_Capacity(), 4);
    // FromObject turns the result of NewArray into the typed Ref. Only element 0 is set below, so
    // element 1 stays null.
    source->texts = brisol::Ref<brisol::ArrayOf<brisol::Ref<brisol::String>>>::FromObject(
        brisol::NewArray(brisol::ClassOf<brisol::Ref<brisol::String>>(), 2).Get());
    source->texts->SetObject(0, Text("x").Get());
    // This makes 52 bytes. Of these texts takes 16: its count, the length of "x", the letter
    // padded to 4, and a length of 0 for the null element.
    const dynamic_array<uint8_t> bytes = Write(source.Get());
    // text, numbers, then the list: count 3 and three values.
    EXPECT_EQ(ToVector(bytes).size(), 4u + 4u + 16u + (4u + 4u + 4u + 4u) + 12u);

    brisol::Ref<TextsAndReferences> target = Make<TextsAndReferences>();
    Read(bytes, target.Get());
    ASSERT_EQ(target->list->get_Count(), 3);
    // The list is rebuilt to fit, as the capacity of 4 in source does not travel through the
    // stream.
    EXPECT_EQ(target->list->get_Capacity(), 3);
    EXPECT_EQ(target->list->get_Item(2), 6);
    ASSERT_EQ(target->texts->GetLength(), 2u);
    EXPECT_EQ(TextOf(brisol::Ref<brisol::String>::FromObject(target->texts->GetObject(0).Get())), "x");
    // A null string element is written empty and read as an empty string.
    EXPECT_EQ(TextOf(brisol::Ref<brisol::String>::FromObject(target->texts->GetObject(1).Get())), "");
}

TEST_F(StreamFormTest, AnArrayOfTheSameLengthIsOverwrittenInPlaceAnotherIsReplaced)
{
    brisol::Ref<ThreeShorts> source = Make<ThreeShorts>();
    source->value = MakeArray<int16_t>({7, 8, 9});
    const dynamic_array<uint8_t> bytes = Write(source.Get());

    brisol::Ref<ThreeShorts> same = Make<ThreeShorts>();
    same->value = MakeArray<int16_t>({0, 0, 0});
    brisol::Array* before = same->value.Get();
    EXPECT_EQ(Read(bytes, same.Get()), 12u);
    // The field still points to the same array, so other holders of that array see the new values
    // as well.
    EXPECT_EQ(same->value.Get(), before);
    EXPECT_EQ(ArrayValues(same->value), (std::vector<int16_t>{7, 8, 9}));

    // One element here against three in the stream: the old array can't take them, so the field
    // gets a new one.
    brisol::Ref<ThreeShorts> other = Make<ThreeShorts>();
    other->value = MakeArray<int16_t>({1});
    before = other->value.Get();
    Read(bytes, other.Get());
    EXPECT_NE(other->value.Get(), before);
    EXPECT_EQ(ArrayValues(other->value), (std::vector<int16_t>{7, 8, 9}));
}

TEST_F(StreamFormTest, AStoredBoolByteOtherThanZeroOrOneReadsAsTrue)
{
    brisol::Ref<TwoBools> bools = Make<TwoBools>();
    dynamic_array<uint8_t> bytes;
    for (uint8_t value : {2, 0, 0, 0, 1, 0, 0, 0})
        bytes.push_back(value);
    EXPECT_EQ(Read(bytes, bools.Get()), 8u);
    // Copied out as a raw byte, because a check of the bool itself could pass with 2 in memory,
    // and using a bool that holds neither 0 nor 1 is undefined. Read has to store exactly 1.
    uint8_t stored;
    std::memcpy(&stored, &bools->first, 1);
    EXPECT_EQ(stored, 1);
    EXPECT_TRUE(bools->second);
}

// Plain fields back to back in memory (a, b, position), a gap before the
// 8-aligned wide one, then more; the lead array moves them along the stream.
class PlainRun : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PlainRun, OrvexEngine::MonoBehaviour)
public:
    brisol::Ref<brisol::ArrayOf<int32_t>> lead;
    // From here to position the fields fill 20 bytes without a gap, in memory and in the stream
    // alike. The gap before wide exists only in memory, so a single copy can't span both sides of
    // it.
    int32_t a = 0;
    float b = 0;
    OrvexEngine::Vector3 position{};
    int64_t wide = 0;
    double ratio = 0;
    uint32_t last = 0;
};
BRISOL_REGISTER(PlainRun, "Bilm", "Game")
void PlainRun::Bind(brisol::ClassBuilder<PlainRun>& c)
{
    c.Field("lead", &PlainRun::lead).Field("a", &PlainRun::a).Field("b", &PlainRun::b);
    c.Field("position", &PlainRun::position).Field("wide", &PlainRun::wide);
    c.Field("ratio", &PlainRun::ratio).Field("last", &PlainRun::last);
}

brisol::Ref<PlainRun> MakePlainRun(size_t leadLength)
{
    brisol::Ref<PlainRun> run = brisol::New<PlainRun>();
    run->lead = MakeArray<int32_t>(std::vector<int32_t>(leadLength, 7));
    // None of these values is 0, so a field that Read left at its default fails its check in
    // FieldsRead. The eight bytes of wide all differ, so a shifted or swapped byte shows.
    run->a = -5;
    run->b = 1.5f;
    run->position = {2.5f, -3.0f, 4.25f};
    run->wide = 0x0102030405060708;
    run->ratio = -0.125;
    run->last = 0xA1B2C3D4u;
    return run;
}

// Whether each field after the lead array holds the value written.
std::vector<bool> FieldsRead(const PlainRun& run)
{
    // The entries must keep the order of Bind and of the sizes table in the test below, where the
    // index of the first false one is compared with a count of fields.
    return {run.a == -5,
            run.b == 1.5f,
            run.position.x == 2.5f && run.position.y == -3.0f && run.position.z == 4.25f,
            run.wide == 0x0102030405060708,
            run.ratio == -0.125,
            run.last == 0xA1B2C3D4u};
}

TEST_F(StreamFormTest, PlainFieldsReadTheSameWhereverTheyFallInTheStreamAndWhereverItEnds)
{
    // The reader holds 256 bytes at a time: these leads put every field of
    // the run across that edge in turn.
    for (size_t leadLength = 48; leadLength <= 66; ++leadLength)
    {
        // For example, 57 elements put the run at byte 232, so wide takes bytes 252 to 259 and is
        // split into 4 and 4 by the edge at 256.
        const dynamic_array<uint8_t> bytes = Write(MakePlainRun(leadLength).Get());
        brisol::Ref<PlainRun> target = Make<PlainRun>();
        EXPECT_EQ(Read(bytes, target.Get()), bytes.size()) << leadLength;
        EXPECT_EQ(FieldsRead(*target), std::vector<bool>(6, true)) << leadLength;
    }

    // Cut short, a stream fills exactly the fields whose bytes it holds.
    const size_t sizes[] = {4, 4, 12, 8, 8, 4};
    // The count and ten elements of lead take 44 bytes; the six fields after it take 40, with no
    // padding between them.
    const size_t leadBytes = 4 + 4 * 10;
    const dynamic_array<uint8_t> whole = Write(MakePlainRun(10).Get());
    ASSERT_EQ(whole.size(), leadBytes + 40);
    // Runs from no field bytes at all up to one byte short of the whole, so last is incomplete in
    // every round.
    for (size_t length = leadBytes; length < whole.size(); ++length)
    {
        ScriptFieldLogCapture log;
        dynamic_array<uint8_t> cut;
        cut.assign(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        brisol::Ref<PlainRun> target = Make<PlainRun>();
        Read(cut, target.Get());
        const std::vector<bool> read = FieldsRead(*target);
        size_t held = 0;
        // Counts the fields that end within length. For a length of 54, a ends at 48 and b at 52,
        // but position ends at 64, so held is 2.
        for (size_t end = leadBytes; held < 6 && end + sizes[held] <= length; ++held)
            end += sizes[held];
        // Index of the first field without its value, or 6 if there is none. It equals held when
        // all earlier fields were read and this one was not, even if some of its bytes were there.
        const size_t firstMissing =
            static_cast<size_t>(std::find(read.begin(), read.end(), false) - read.begin());
        EXPECT_EQ(firstMissing, held) << length;
    }
}

} // namespace
