#pragma once

// The road surfaces of the track pieces, generated from a shape name and
// decimal parameters:
//   track-straight LENGTH
//   track-ramp LENGTH HEIGHT
//   track-bend RADIUS DEGREES        (positive bends right, negative left)
//   track-turn LENGTH                (approach, then a junction square)
//   track-fork LENGTH SPREAD         (two arms ending SPREAD to each side)
//   track-zone-entry LENGTH WIDTH    (the road widens to WIDTH)
//   track-zone-exit LENGTH WIDTH     (WIDTH narrows back to the road)
// Every piece starts at the origin heading +z and is three lanes wide, lane
// centres 0.85 apart; vertices lie on the lane borders. The number of
// sections along a piece is capped, so every shape stays far below what
// 16-bit indices can address.

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class Mesh;

inline constexpr float kTrackLaneSpacing = 0.85f;
inline constexpr int kTrackLaneCount = 3;

struct TrackGeometry
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> triangles;
};

bool IsTrackShape(const std::string& shape);
// The words left in `words` as decimals ("2", "-90", "1.5", "2e1"); false
// when one is no number.
bool ReadDecimals(std::istream& words, std::vector<double>& values);
// Null after filling `geometry`, else what is wrong with the parameters.
const char* BuildTrackGeometry(const std::string& shape, const std::vector<double>& parameters,
                               TrackGeometry& geometry);
void ApplyTrackGeometry(const TrackGeometry& geometry, Mesh& mesh);
