#include "game/track/EnvironmentRows.h"

namespace Game
{
// Environment 0, in build order: id, zone, role, flags, run and fork ids,
// difficulty, weight, lead-ins, follow-ups, variants (a count, or the weights).
const std::vector<PieceRow>& Environment0Rows()
{
    // clang-format off: a line per row
    static const std::vector<PieceRow> rows = {
    {9, 0, 0, "", "", 0, 1.0f, "", "", "4"},
    {10, 0, 0, "!Trait19", "", 0, 1.0f, "", "", "1"},
    {0, 0, 0, "", "", 0, 1.0f, "", "", "4"},
    {5, 0, 0, "Trait9", "", 0, 1.0f, "", "", "2"},
    {6, 0, 0, "Trait9", "", 0, 1.0f, "", "", "2"},
    {13, 0, 0, "", "", 0, 0.1f, "", "", "1"},
    {15, 0, 0, "Trait1", "", 0, 1.0f, "", "", "4"},
    {16, 0, 0, "Trait1", "", 2, 1.0f, "", "", "1"},
    {17, 0, 0, "Trait0", "", 1, 0.75f, "", "9", "1"},
    {18, 0, 0, "Trait0 Trait1", "", 2, 1.0f, "", "", "1"},
    {19, 0, 0, "Trait4", "", 0, 1.0f, "", "", "2"},
    {7, 0, 0, "TurnLeft", "", 0, 1.0f, "", "", "1"},
    {11, 0, 0, "TurnRight", "", 0, 1.0f, "", "", "1"},
    {14, 0, 0, "TurnLeft TurnRight Fork", "", 1, 0.75f, "", "", "2"},
    {55, 0, 0, "TurnLeft TurnRight Fork !Trait20", "", 1, 1.0f, "201 203", "", "1"},
    {12, 0, 1, "Trait8", "middle 22 end 23 max 3", 0, 0.3f, "", "9", "1"},
    {22, 0, 2, "Trait8", "", 0, 1.0f, "", "", "2"},
    {23, 0, 3, "Trait8", "", 0, 1.0f, "", "", "1"},
    {8, 0, 0, "Trait14", "", 3, 0.5f, "9", "9", "2"},
    {20, 0, 1, "Trait5", "middle 24 end 25 min 4 max 10", 3, 1.0f, "", "", "1"},
    {24, 0, 2, "Trait5", "", 3, 1.0f, "", "", "2"},
    {25, 0, 3, "Trait5", "", 3, 1.0f, "", "", "1"},
    {21, 0, 1, "Trait6", "middle 26 end 27 min 4 max 10", 3, 1.0f, "", "", "1"},
    {26, 0, 2, "Trait6", "", 3, 1.0f, "", "", "2"},
    {27, 0, 3, "Trait6", "", 3, 1.0f, "", "", "1"},
    {28, 2, 6, "Trait10", "", 3, 1.0f, "9", "", "1"},
    {29, 2, 0, "Trait10", "", 0, 1.0f, "", "", "1"},
    {35, 2, 7, "Trait10", "", 0, 1.0f, "29 29 29", "9 9", "1"},
    {30, 2, 0, "Trait9 Trait10", "", 0, 0.2f, "29 29", "29 29", "1"},
    {31, 2, 0, "Trait9 Trait10", "", 0, 0.4f, "", "", "1"},
    {32, 2, 0, "Trait9 Trait10", "", 0, 0.4f, "", "", "1"},
    {33, 2, 0, "TurnLeft TurnRight Fork", "branch 29", 1, 0.4f, "29 29 29 29", "", "1"},
    {34, 2, 0, "Trait0 Trait10", "", 2, 0.75f, "29 29 29", "", "1"},
    {36, 2, 1, "Trait5 Trait10", "middle 38 end 39 min 4 max 12", 3, 1.0f, "29 29 29", "", "1"},
    {38, 2, 2, "Trait5 Trait10", "", 0, 1.0f, "", "", "0.65 0.45"},
    {39, 2, 3, "Trait5 Trait10", "", 0, 1.0f, "", "", "1"},
    {37, 2, 1, "Trait6 Trait10", "middle 40 end 41 min 4 max 12", 3, 1.0f, "29 29 29", "", "1"},
    {40, 2, 2, "Trait6 Trait10", "", 0, 1.0f, "", "", "0.65 0.35"},
    {41, 2, 3, "Trait6 Trait10", "", 0, 1.0f, "", "", "1"},
    {42, 1, 6, "", "", 0, 1.0f, "", "", "1"},
    {54, 1, 7, "", "", 0, 1.0f, "", "", "1"},
    {43, 1, 0, "", "", 0, 1.0f, "", "", "3"},
    {44, 1, 0, "TurnLeft", "", 0, 1.0f, "", "", "1"},
    {45, 1, 0, "TurnRight", "", 0, 1.0f, "", "", "1"},
    {48, 1, 0, "TurnLeft TurnRight Fork", "branch 43", 1, 0.75f, "", "", "2"},
    {46, 1, 0, "Trait0", "", 2, 1.0f, "", "43", "1"},
    {49, 1, 0, "Trait1", "", 1, 1.0f, "", "", "2"},
    {47, 1, 0, "Trait4", "", 0, 1.0f, "", "", "2"},
    };
    // clang-format on
    return rows;
}
} // namespace Game
