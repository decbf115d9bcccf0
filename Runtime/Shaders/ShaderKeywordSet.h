#pragma once

#include <cstdint>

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
    bool IsEmpty() const { return (words[0] | words[1] | words[2] | words[3]) == 0; }

    friend bool operator==(const ShaderKeywordSet&, const ShaderKeywordSet&) = default;
};
