/*
 * Checks ComputeHash128 against published answers and against a second implementation written out
 * in this test. Both take two 64-bit seeds, overwrite them with the result and switch from a short
 * to a long form at 192 bytes. The published answers test both implementations for lengths 0 to
 * 15; beyond that the engine is compared with the reference over many lengths and seeds. The
 * remaining tests cover unaligned input, fields chained by feeding one result in as the next
 * seeds, sensitivity to order and length, and the zero default key.
 */
#include "Runtime/Utilities/Hash128.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// An independent, literal transcription of the published SpookyHash V2 code
// (twelve named state variables, the unrolled mixes, the switch over the short
// tail). It is deliberately written in a different shape from the engine's, so
// that a slip in either one shows up as a mismatch.
// clang-format off
namespace reference
{
using u64 = uint64_t;
// Fills the state words that receive no seed, and stands in for the tail when the short form has
// no bytes left over.
constexpr u64 kConst = 0xdeadbeefdeadbeefull;

// k must lie between 1 and 63, because a shift by 64 is undefined. The calls here pass constants
// from 5 to 63.
u64 Rot(u64 x, int k)
{
    return (x << k) | (x >> (64 - k));
}

// Reads eight bytes as a little-endian number, starting with the highest, so the result depends on
// neither the machine's byte order nor the alignment of p. The bytes 01 02 followed by six zeros
// give 0x0201.
u64 Word(const uint8_t* p)
{
    u64 w = 0;
    for (int i = 7; i >= 0; --i)
        w = (w << 8) | p[i];
    return w;
}

// Widens the bytes before shifting, so a high bit in p[3] cannot end up in the sign of an int.
u64 Word32(const uint8_t* p)
{
    return u64(p[0]) | u64(p[1]) << 8 | u64(p[2]) << 16 | u64(p[3]) << 24;
}

// A step rotates one word, adds the next and xors the sum into the one after that; the words take
// their turn in the order h2, h3, h0, h1, three times over. Steps use the results of earlier ones,
// so changing their order changes the hash.
void ShortMix(u64& h0, u64& h1, u64& h2, u64& h3)
{
    h2 = Rot(h2, 50); h2 += h3; h0 ^= h2;
    h3 = Rot(h3, 52); h3 += h0; h1 ^= h3;
    h0 = Rot(h0, 30); h0 += h1; h2 ^= h0;
    h1 = Rot(h1, 41); h1 += h2; h3 ^= h1;
    h2 = Rot(h2, 54); h2 += h3; h0 ^= h2;
    h3 = Rot(h3, 48); h3 += h0; h1 ^= h3;
    h0 = Rot(h0, 38); h0 += h1; h2 ^= h0;
    h1 = Rot(h1, 37); h1 += h2; h3 ^= h1;
    h2 = Rot(h2, 62); h2 += h3; h0 ^= h2;
    h3 = Rot(h3, 34); h3 += h0; h1 ^= h3;
    h0 = Rot(h0, 5);  h0 += h1; h2 ^= h0;
    h1 = Rot(h1, 36); h1 += h2; h3 ^= h1;
}

// Spreads the last input over the state. The final steps update h0 and h1, the two words that
// Short returns.
void ShortEnd(u64& h0, u64& h1, u64& h2, u64& h3)
{
    h3 ^= h2; h2 = Rot(h2, 15); h3 += h2;
    h0 ^= h3; h3 = Rot(h3, 52); h0 += h3;
    h1 ^= h0; h0 = Rot(h0, 26); h1 += h0;
    h2 ^= h1; h1 = Rot(h1, 51); h2 += h1;
    h3 ^= h2; h2 = Rot(h2, 28); h3 += h2;
    h0 ^= h3; h3 = Rot(h3, 9);  h0 += h3;
    h1 ^= h0; h0 = Rot(h0, 47); h1 += h0;
    h2 ^= h1; h1 = Rot(h1, 54); h2 += h1;
    h3 ^= h2; h2 = Rot(h2, 32); h3 += h2;
    h0 ^= h3; h3 = Rot(h3, 25); h0 += h3;
    h1 ^= h0; h0 = Rot(h0, 63); h1 += h0;
}

// Hashes fewer than 192 bytes with four state words, of which a and b start as the seeds. For 45
// bytes, one 32-byte block is mixed and 13 bytes remain, too few for the 16-byte step. The switch
// then adds byte 12, the four bytes at 8 and the eight at 0.
void Short(const uint8_t* p, size_t length, u64& hash1, u64& hash2)
{
    size_t remainder = length % 32;
    u64 a = hash1, b = hash2, c = kConst, d = kConst;
    if (length > 15)
    {
        for (size_t blocks = length / 32; blocks > 0; --blocks, p += 32)
        {
            c += Word(p);
            d += Word(p + 8);
            ShortMix(a, b, c, d);
            a += Word(p + 16);
            b += Word(p + 24);
        }
        if (remainder >= 16)
        {
            // Like the first half of a block, but a and b get no input afterwards. At most 15
            // bytes are left for the switch.
            c += Word(p);
            d += Word(p + 8);
            ShortMix(a, b, c, d);
            p += 16;
            remainder -= 16;
        }
    }
    // The length goes into the top byte of d. The tail below shifts its bytes by 48 at most, so it
    // adds nothing of its own at that position, and lengths under 192 fit into one byte.
    d += u64(length) << 56;
    // The cases fall through until a wide load covers the rest, which is why 12, 8 and 4 end with
    // a break. With nothing left, as for lengths 0, 16 and 32, the constant is added and p is not
    // read.
    switch (remainder)
    {
    case 15: d += u64(p[14]) << 48; [[fallthrough]];
    case 14: d += u64(p[13]) << 40; [[fallthrough]];
    case 13: d += u64(p[12]) << 32; [[fallthrough]];
    case 12: d += Word32(p + 8); c += Word(p); break;
    case 11: d += u64(p[10]) << 16; [[fallthrough]];
    case 10: d += u64(p[9]) << 8; [[fallthrough]];
    case 9: d += u64(p[8]); [[fallthrough]];
    case 8: c += Word(p); break;
    case 7: c += u64(p[6]) << 48; [[fallthrough]];
    case 6: c += u64(p[5]) << 40; [[fallthrough]];
    case 5: c += u64(p[4]) << 32; [[fallthrough]];
    case 4: c += Word32(p); break;
    case 3: c += u64(p[2]) << 16; [[fallthrough]];
    case 2: c += u64(p[1]) << 8; [[fallthrough]];
    case 1: c += u64(p[0]); break;
    case 0: c += kConst; d += kConst;
    }
    ShortEnd(a, b, c, d);
    hash1 = a;
    hash2 = b;
}

struct State
{
    u64 s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11;
};

// Takes in one 96-byte block, eight bytes per row. The rows run in order, as they use words that
// earlier rows have changed.
void Mix(const uint8_t* p, State& h)
{
    // Binding by reference makes the twelve names aliases of the members; a binding by value would
    // drop the changes on return.
    auto& [s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11] = h;
    s0 += Word(p + 0);   s2 ^= s10; s11 ^= s0; s0 = Rot(s0, 11);   s11 += s1;
    s1 += Word(p + 8);   s3 ^= s11; s0 ^= s1;  s1 = Rot(s1, 32);   s0 += s2;
    s2 += Word(p + 16);  s4 ^= s0;  s1 ^= s2;  s2 = Rot(s2, 43);   s1 += s3;
    s3 += Word(p + 24);  s5 ^= s1;  s2 ^= s3;  s3 = Rot(s3, 31);   s2 += s4;
    s4 += Word(p + 32);  s6 ^= s2;  s3 ^= s4;  s4 = Rot(s4, 17);   s3 += s5;
    s5 += Word(p + 40);  s7 ^= s3;  s4 ^= s5;  s5 = Rot(s5, 28);   s4 += s6;
    s6 += Word(p + 48);  s8 ^= s4;  s5 ^= s6;  s6 = Rot(s6, 39);   s5 += s7;
    s7 += Word(p + 56);  s9 ^= s5;  s6 ^= s7;  s7 = Rot(s7, 57);   s6 += s8;
    s8 += Word(p + 64);  s10 ^= s6; s7 ^= s8;  s8 = Rot(s8, 55);   s7 += s9;
    s9 += Word(p + 72);  s11 ^= s7; s8 ^= s9;  s9 = Rot(s9, 54);   s8 += s10;
    s10 += Word(p + 80); s0 ^= s8;  s9 ^= s10; s10 = Rot(s10, 22); s9 += s11;
    s11 += Word(p + 88); s1 ^= s9;  s10 ^= s11; s11 = Rot(s11, 46); s10 += s0;
}

// One closing round without input. Hash128 runs it three times, so that the last block reaches the
// two words it returns.
void EndPartial(State& h)
{
    auto& [h0, h1, h2, h3, h4, h5, h6, h7, h8, h9, h10, h11] = h;
    h11 += h1; h2 ^= h11; h1 = Rot(h1, 44);
    h0 += h2;  h3 ^= h0;  h2 = Rot(h2, 15);
    h1 += h3;  h4 ^= h1;  h3 = Rot(h3, 34);
    h2 += h4;  h5 ^= h2;  h4 = Rot(h4, 21);
    h3 += h5;  h6 ^= h3;  h5 = Rot(h5, 38);
    h4 += h6;  h7 ^= h4;  h6 = Rot(h6, 33);
    h5 += h7;  h8 ^= h5;  h7 = Rot(h7, 10);
    h6 += h8;  h9 ^= h6;  h8 = Rot(h8, 13);
    h7 += h9;  h10 ^= h7; h9 = Rot(h9, 38);
    h8 += h10; h11 ^= h8; h10 = Rot(h10, 53);
    h9 += h11; h0 ^= h9;  h11 = Rot(h11, 42);
    h10 += h0; h1 ^= h10; h0 = Rot(h0, 54);
}

// The two hash references carry the seeds in and the result out, so passing one call's result to
// the next chains them. Input of 192 bytes or more goes through whole 96-byte blocks and then one
// padded block.
void Hash128(const uint8_t* p, size_t length, u64& hash1, u64& hash2)
{
    if (length < 192)
    {
        Short(p, length, hash1, hash2);
        return;
    }
    State h{hash1, hash2, kConst, hash1, hash2, kConst, hash1, hash2, kConst, hash1, hash2, kConst};
    const size_t whole = length / 96;
    for (size_t i = 0; i < whole; ++i, p += 96)
        Mix(p, h);
    const size_t remainder = length - whole * 96;
    uint8_t buf[96] = {};
    std::memcpy(buf, p, remainder);
    // The remainder is at most 95, so the last byte of the buffer is free to hold it. For 200
    // bytes, two blocks cover 192 and the 8 left over are stored with an 8 here. For 192 bytes the
    // padded block is all zeros and is still added.
    buf[95] = uint8_t(remainder);
    // The state has named members instead of an array, so a table of their addresses lets the loop
    // pair them with the words of the buffer.
    u64* words[12] = {&h.s0, &h.s1, &h.s2, &h.s3, &h.s4, &h.s5, &h.s6, &h.s7, &h.s8, &h.s9, &h.s10, &h.s11};
    for (int i = 0; i < 12; ++i)
        *words[i] += Word(buf + 8 * i);
    EndPartial(h);
    EndPartial(h);
    EndPartial(h);
    hash1 = h.s0;
    hash2 = h.s1;
}
} // namespace reference
// clang-format on

std::vector<uint8_t> Pattern(size_t length, uint8_t start)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = uint8_t(start + i * 7 + (i >> 3));
    return bytes;
}

// The published V2 test table: bytes i + 128, both seeds 0, low 32 bits of the
// first half, for message lengths 0 to 15.
TEST(Hash128, MatchesPublishedShortFormAnswers)
{
    const uint32_t expected[16] = {0x6bf50919, 0x70de1d26, 0xa2b37298, 0x35bc5fbf, 0x8223b279, 0x5bcb315e,
                                   0x53fe88a1, 0xf9f1a233, 0xee193982, 0x54f86f29, 0xc8772d36, 0x9ed60886,
                                   0x5f23d1da, 0x1ed9f474, 0xf2ef0c89, 0x83ec01f9};
    uint8_t message[16];
    for (int i = 0; i < 16; ++i)
        message[i] = uint8_t(i + 128);

    for (size_t length = 0; length < 16; ++length)
    {
        uint64_t engine1 = 0, engine2 = 0;
        ComputeHash128(message, length, engine1, engine2);
        EXPECT_EQ(uint32_t(engine1), expected[length]) << "length " << length;

        // Holds the reference to the same table, so that a mistake made in both implementations
        // would show up here.
        uint64_t ref1 = 0, ref2 = 0;
        reference::Hash128(message, length, ref1, ref2);
        EXPECT_EQ(uint32_t(ref1), expected[length]) << "reference, length " << length;
    }
}

// Lengths around every boundary of both forms: the 16-byte step, the 32-byte
// step, the 191/192 switch to the long form, whole and partial 96-byte blocks.
TEST(Hash128, MatchesReferenceAcrossFormBoundaries)
{
    // No length may exceed the 1000 bytes of data generated below.
    const size_t lengths[] = {0,   1,   7,   8,   12,  15,  16,  17,  31,  32,  33,  47,
                              48,  63,  64,  95,  96,  127, 150, 190, 191, 192, 193, 200,
                              287, 288, 289, 383, 384, 385, 479, 480, 575, 576, 1000};
    const std::pair<uint64_t, uint64_t> seeds[] = {
        {0, 0}, {1, 2}, {0xFFFFFFFFFFFFFFFFull, 0x0123456789ABCDEFull}};
    const std::vector<uint8_t> data = Pattern(1000, 3);

    for (auto [seed1, seed2] : seeds)
        for (size_t length : lengths)
        {
            // The functions overwrite their seeds, so both sides start from fresh copies.
            uint64_t expected1 = seed1, expected2 = seed2;
            reference::Hash128(data.data(), length, expected1, expected2);
            uint64_t actual1 = seed1, actual2 = seed2;
            ComputeHash128(data.data(), length, actual1, actual2);
            EXPECT_EQ(actual1, expected1) << "length " << length << " seed " << seed1;
            EXPECT_EQ(actual2, expected2) << "length " << length << " seed " << seed1;
        }
}

TEST(Hash128, UnalignedInputHashesLikeAlignedInput)
{
    const std::vector<uint8_t> source = Pattern(300, 11);
    // The first three lengths take the short form and the last two the long one, so unaligned
    // reads are covered in both.
    for (size_t length : {size_t(13), size_t(45), size_t(191), size_t(192), size_t(250)})
    {
        uint64_t aligned1 = 5, aligned2 = 9;
        ComputeHash128(source.data(), length, aligned1, aligned2);
        for (size_t offset = 1; offset < 8; ++offset)
        {
            // Sized to end exactly with the message, so there are no spare bytes behind it.
            std::vector<uint8_t> shifted(length + offset);
            std::memcpy(shifted.data() + offset, source.data(), length);
            uint64_t h1 = 5, h2 = 9;
            ComputeHash128(shifted.data() + offset, length, h1, h2);
            EXPECT_EQ(h1, aligned1) << "length " << length << " offset " << offset;
            EXPECT_EQ(h2, aligned2) << "length " << length << " offset " << offset;
        }
    }
}

TEST(Hash128, ChainedFieldsMatchReferenceChain)
{
    const uint32_t intField = 0x12345678;
    const bool boolField = true;
    Hash128 nested;
    nested.u64[0] = 0xAABBCCDDEEFF0011ull;
    nested.u64[1] = 0x2233445566778899ull;

    Hash128 key;
    // This overload takes its seeds from the key and writes the result back, so the three calls
    // form a chain. The reference starts from 0, 0 to match a default key.
    ComputeHash128(&intField, sizeof(intField), key);
    ComputeHash128(&boolField, sizeof(boolField), key);
    ComputeHash128(&nested, sizeof(nested), key);

    uint64_t h1 = 0, h2 = 0;
    reference::Hash128(reinterpret_cast<const uint8_t*>(&intField), 4, h1, h2);
    reference::Hash128(reinterpret_cast<const uint8_t*>(&boolField), 1, h1, h2);
    reference::Hash128(reinterpret_cast<const uint8_t*>(&nested), 16, h1, h2);
    EXPECT_EQ(key.u64[0], h1);
    EXPECT_EQ(key.u64[1], h2);
}

// Field order is part of a content key: swapping two fields must change it,
// and the long form's trailing length byte must separate zero-padded inputs.
TEST(Hash128, DistinguishesOrderAndTrailingZeros)
{
    const uint32_t a = 1, b = 2;
    Hash128 ab, ba;
    ComputeHash128(&a, 4, ab);
    ComputeHash128(&b, 4, ab);
    ComputeHash128(&b, 4, ba);
    ComputeHash128(&a, 4, ba);
    EXPECT_NE(ab, ba);

    std::vector<uint8_t> zeros(300, 0);
    Hash128 shorter, longer;
    // Both inputs have two whole blocks, then 8 or 9 zero bytes. The padded blocks differ only in
    // their last byte, 8 against 9, so the hashes differ through that byte alone.
    ComputeHash128(zeros.data(), 200, shorter);
    ComputeHash128(zeros.data(), 201, longer);
    EXPECT_NE(shorter, longer);
}

TEST(Hash128, DefaultKeyIsAllZeroBytes)
{
    // Chains start from a default key, so its bytes are the first seeds; stray values would make
    // equal content hash differently from run to run.
    const Hash128 key;
    uint8_t bytes[16];
    std::memcpy(bytes, &key, 16);
    for (uint8_t byte : bytes)
        EXPECT_EQ(byte, 0);
}
} // namespace
