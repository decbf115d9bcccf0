#pragma once

// Two small records of the game data: eight result numbers as a document
// stores them, and one entry of a screen's list.

#include "game/data/JsonTree.h"

#include <array>
#include <cstdint>

namespace Game
{
struct ResultNumbersRecord
{
    // All 0 from null; otherwise each number whose key is present is its
    // value's text form read as a whole number (raising FormatException for
    // a text that is none, NullReferenceException for null).
    explicit ResultNumbersRecord(const Ref<JsonObject>& document = nullptr);

    Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;

    int32_t BestScore = 0;
    int32_t BestRunTally = 0;
    int32_t BestRunCoins = 0;
    int32_t BestRunGems = 0;
    int32_t ResultNumberE = 0;
    int32_t ResultNumberF = 0;
    int32_t ResultNumberG = 0;
    int32_t ResultNumberH = 0;

private:
    // The eight numbers with their keys, in field order.
    template <typename Self, typename Visit>
    static void EachNumber(Self& self, Visit&& visit);
};

struct ScreenEntryRecord
{
    ScreenEntryRecord(int32_t kind, Ref<brisol::String> textA, Ref<brisol::String> textB,
                      Ref<brisol::String> textC, bool flagA, bool flagB)
        : TextA(std::move(textA)), TextB(std::move(textB)), TextC(std::move(textC)), FlagA(flagA),
          FlagB(flagB), Kind(kind)
    {
    }

    Ref<brisol::String> TextA;
    Ref<brisol::String> TextB;
    Ref<brisol::String> TextC;
    bool FlagA;
    bool FlagB;
    int32_t Kind;
};
} // namespace Game
