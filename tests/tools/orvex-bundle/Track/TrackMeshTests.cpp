/*
 * Builds track surfaces from one-line descriptions and checks the resulting geometry. The first
 * word of a line names the shape and the decimals after it are its parameters: ReadDecimals
 * collects them, then BuildTrackGeometry fills the geometry and returns null, or returns a message
 * when it refuses. The checks lean on vertex order: four vertices make a cross-section from left
 * to right, so the first four mark the start of a piece and the last four its end.
 */
#include "tools/orvex-bundle/TrackMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
// A failed step is recorded without stopping the test, so a refused line still returns a geometry,
// perhaps an empty one.
TrackGeometry Build(const std::string& line)
{
    std::istringstream words(line);
    std::string shape;
    words >> shape;
    std::vector<double> parameters;
    EXPECT_TRUE(ReadDecimals(words, parameters)) << line;
    TrackGeometry geometry;
    const char* problem = BuildTrackGeometry(shape, parameters, geometry);
    EXPECT_EQ(problem, nullptr) << line << ": " << (problem ? problem : "");
    return geometry;
}

// The end of the piece: the centre of the last section's vertices (the
// last four of the last ribbon).
Vector3f EndCentre(const TrackGeometry& geometry)
{
    const size_t n = geometry.positions.size();
    // The outer two of the four vertices are the left and right borders, so their midpoint is the
    // centre. The geometry must hold at least four vertices, or the unsigned index wraps.
    return (geometry.positions[n - 4] + geometry.positions[n - 1]) * 0.5f;
}

TEST(TrackMeshTest, EveryShapeIsAValidSurfaceFarBelowTheIndexLimit)
{
    for (const char* line : {"track-straight 24.5", "track-ramp 10 2.5", "track-bend 12 -90",
                             "track-bend 12 45", "track-turn 6", "track-turn 0", "track-fork 20 4.25",
                             "track-zone-entry 8 6", "track-zone-exit 8 6", "track-straight 10000"})
    {
        const TrackGeometry geometry = Build(line);
        ASSERT_FALSE(geometry.positions.empty()) << line;
        EXPECT_LT(geometry.positions.size(), 65536u) << line;
        EXPECT_EQ(geometry.normals.size(), geometry.positions.size());
        EXPECT_EQ(geometry.uvs.size(), geometry.positions.size());
        EXPECT_EQ(geometry.triangles.size() % 3, 0u);
        // Indices count from 0, so the highest one must stay strictly below the number of
        // vertices.
        EXPECT_LT(*std::max_element(geometry.triangles.begin(), geometry.triangles.end()),
                  geometry.positions.size())
            << line;
        for (const Vector3f& normal : geometry.normals)
            EXPECT_GT(normal.y, 0.0f) << line << ": the surface faces up";
    }
}

TEST(TrackMeshTest, LaneBordersAreAQuarterOfThreeLanesApart)
{
    const TrackGeometry geometry = Build("track-straight 4");
    // The four borders lie at -1.275, -0.425, 0.425 and 1.275, which makes the track 2.55 wide.
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(geometry.positions[c].x, (c - 1.5f) * 0.85f, 1e-5f);
    EXPECT_NEAR(EndCentre(geometry).z, 4.0f, 1e-5f);
}

TEST(TrackMeshTest, ShapesEndWhereTheirParametersSay)
{
    const Vector3f ramp = EndCentre(Build("track-ramp 10 2.5"));
    EXPECT_NEAR(ramp.y, 2.5f, 1e-4f);
    EXPECT_NEAR(ramp.z, 10.0f, 1e-4f);

    const Vector3f right = EndCentre(Build("track-bend 12 90"));
    // A quarter circle of radius 12 ends 12 to the side and 12 ahead; a positive angle turns
    // towards +x.
    EXPECT_NEAR(right.x, 12.0f, 1e-3f);
    EXPECT_NEAR(right.z, 12.0f, 1e-3f);
    const Vector3f left = EndCentre(Build("track-bend 12 -90"));
    EXPECT_NEAR(left.x, -12.0f, 1e-3f);

    const TrackGeometry fork = Build("track-fork 20 4.25");
    EXPECT_NEAR(EndCentre(fork).x, 4.25f, 1e-4f) << "the second arm goes right";
    EXPECT_NEAR((fork.positions[0].x + fork.positions[3].x) * 0.5f, 0.0f, 1e-5f)
        << "both start on the centre line";

    const TrackGeometry entry = Build("track-zone-entry 8 6");
    const size_t n = entry.positions.size();
    // The piece widens from the usual 2.55 at its start to the second parameter, 6, at its end.
    EXPECT_NEAR(entry.positions[n - 1].x - entry.positions[n - 4].x, 6.0f, 1e-4f);
    EXPECT_NEAR(entry.positions[3].x - entry.positions[0].x, 2.55f, 1e-4f);
}

TEST(TrackMeshTest, BadParametersAreRefusedWithTheShapesUsage)
{
    // These lines all pass ReadDecimals, even "nan", "inf" and the one without numbers, so the
    // refusal has to come from BuildTrackGeometry.
    for (const char* line :
         {"track-straight", "track-straight 0", "track-straight -3", "track-straight nan",
          "track-straight inf", "track-straight 1e9", "track-ramp 5", "track-bend 1 90", "track-bend 12 0",
          "track-bend 12 270", "track-zone-entry 8 1", "track-fork 20 0", "track-turn 1 2"})
    {
        std::istringstream words(line);
        std::string shape;
        words >> shape;
        std::vector<double> parameters;
        ASSERT_TRUE(ReadDecimals(words, parameters)) << line;
        TrackGeometry geometry;
        const char* problem = BuildTrackGeometry(shape, parameters, geometry);
        ASSERT_NE(problem, nullptr) << line;
        EXPECT_NE(std::string(problem).find(shape), std::string::npos) << line;
    }
    // A word that only begins as a number fails the whole read.
    std::istringstream words("12 9x");
    std::vector<double> parameters;
    EXPECT_FALSE(ReadDecimals(words, parameters));
}
} // namespace
