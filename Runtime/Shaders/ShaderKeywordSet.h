#pragma once

#include <cstdint>
#include <cstring>

// A set of shader keywords: bit n for the keyword of index n, 128 in all.
struct ShaderKeywordSet
{
    static constexpr int kMaxKeywords = 128;

    uint32_t words[kMaxKeywords / 32] = {};

    // Indices outside 0-127 (a keyword the table refused) are skipped.
    void Enable(int index)
    {
        if (index >= 0 && index < kMaxKeywords)
            words[index / 32] |= 1u << (index % 32);
    }
    void Disable(int index)
    {
        if (index >= 0 && index < kMaxKeywords)
            words[index / 32] &= ~(1u << (index % 32));
    }
    bool IsEnabled(int index) const
    {
        return index >= 0 && index < kMaxKeywords && (words[index / 32] & (1u << (index % 32))) != 0;
    }
    void Reset()
    {
        for (uint32_t& word : words)
            word = 0;
    }
    bool IsEmpty() const
    {
        const Halves halves = ToHalves(*this);
        return (halves.low | halves.high) == 0;
    }
    // Enables every keyword `other` enables.
    void Add(const ShaderKeywordSet& other)
    {
        const Halves mine = ToHalves(*this), theirs = ToHalves(other);
        const uint64_t joined[2] = {mine.low | theirs.low, mine.high | theirs.high};
        memcpy(words, joined, sizeof(words));
    }

    // As two 64-bit halves: a draw compares sets, and this is two compares
    // without a branch for each word.
    friend bool operator==(const ShaderKeywordSet& a, const ShaderKeywordSet& b)
    {
        const Halves left = ToHalves(a), right = ToHalves(b);
        return ((left.low ^ right.low) | (left.high ^ right.high)) == 0;
    }

private:
    struct Halves
    {
        uint64_t low, high;
    };
    static Halves ToHalves(const ShaderKeywordSet& set)
    {
        Halves halves;
        memcpy(&halves.low, set.words, sizeof(halves.low));
        memcpy(&halves.high, set.words + 2, sizeof(halves.high));
        return halves;
    }
};
