#pragma once

// The rows of the five environment tables, a line per row in build order.
// Texts keep the lines short: flags are names ("TurnLeft", "Trait5", a
// leading "!" clears a default-true trait; "@special" marks the special fork,
// built only under its switch with its weight from configuration, the row's
// weight being the default; "@highTier" a row left out on low-tier devices),
// run and fork ids are "middle N end N min N max N branch N special N", id
// lists are space-separated and variants are a count or the given weights.

#include <cstdint>
#include <vector>

namespace Game
{

struct PieceRow
{
    int32_t Id;
    int32_t Zone;
    int32_t Role;
    const char* Flags;
    const char* Links;
    int32_t Difficulty;
    float Weight;
    const char* LeadIns;
    const char* FollowUps;
    const char* Variants;
};

const std::vector<PieceRow>& Environment0Rows();
const std::vector<PieceRow>& Environment1Rows();
const std::vector<PieceRow>& Environment2Rows();
const std::vector<PieceRow>& Environment3Rows();
const std::vector<PieceRow>& Environment4Rows();

bool RowHasFlag(const PieceRow& row, const char* flag);

} // namespace Game
