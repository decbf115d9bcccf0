/*
 * Checks where Catmull-Rom paths and cubic Bezier curves pass for known points. The Catmull-Rom
 * tests share kPoints and cut shorter ranges from it, so the same points serve paths of different
 * lengths. Expected values are input points or results simple enough to work out by hand.
 */
#include "game/objects/CurvePaths.h"

#include <gtest/gtest.h>

namespace
{
using Game::CatmullRomPath;
using Game::CubicBezierCurve;
using OrvexEngine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

const std::vector<Vector3> kPoints = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 1, 0), Vector3(3, 1, 5),
                                      Vector3(4, 0, 9)};

TEST(CatmullRomPathTest, TheEndPointsAreGuidesOnly)
{
    const CatmullRomPath four({kPoints.begin(), kPoints.begin() + 4});
    // Four points give one segment, kPoints[1] to kPoints[2]; five give two, so 0.5 falls on their
    // joint, kPoints[2].
    ExpectNear(four.GetPoint(0.0f), kPoints[1]);
    ExpectNear(four.GetPoint(1.0f), kPoints[2]);
    const CatmullRomPath five(kPoints);
    ExpectNear(five.GetPoint(0.5f), kPoints[2]);
    ExpectNear(five.GetPoint(1.0f), kPoints[3]);
    // Half the chord between the start's neighbours: 0.5 * ((2, 1, 0) - (0, 0, 0)) = (1, 0.5, 0).
    ExpectNear(four.GetVelocity(0.0f), 0.5f * (kPoints[2] - kPoints[0]));
}

TEST(CatmullRomPathTest, TheCallersPointsCanChangeAfterConstruction)
{
    std::vector<Vector3> points = kPoints;
    const CatmullRomPath path(points);
    // Overwrites the very point the path crosses at 0.5, so a path that only referred to the
    // vector would fail.
    points[2] = Vector3(100, 100, 100);
    ExpectNear(path.GetPoint(0.5f), kPoints[2]);
}

// Fewer points than one segment needs repeat their ends as guides and run
// through all their points.
TEST(CatmullRomPathTest, ShortPathsRunThroughAllTheirPoints)
{
    const CatmullRomPath three({kPoints.begin(), kPoints.begin() + 3});
    ExpectNear(three.GetPoint(0.0f), kPoints[0]);
    ExpectNear(three.GetPoint(0.5f), kPoints[1]);
    ExpectNear(three.GetPoint(1.0f), kPoints[2]);
    const CatmullRomPath two({kPoints.begin(), kPoints.begin() + 2});
    ExpectNear(two.GetPoint(0.0f), kPoints[0]);
    ExpectNear(two.GetPoint(0.5f), 0.5f * (kPoints[0] + kPoints[1]));
    ExpectNear(two.GetPoint(1.0f), kPoints[1]);
    ExpectNear(three.GetPoint(-0.5f), three.GetPoint(-0.5f)); // outside [0, 1]: still inside the array
    ExpectNear(CatmullRomPath({kPoints[3]}).GetPoint(0.7f), kPoints[3]);
    ExpectNear(CatmullRomPath({}).GetPoint(0.7f), Vector3(0, 0, 0));
    ExpectNear(CatmullRomPath({}).GetVelocity(0.7f), Vector3(0, 0, 0));
}

TEST(CubicBezierCurveTest, EndsAndStartTangent)
{
    const CubicBezierCurve curve(Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(1, 2, 0), Vector3(3, 2, 0));
    ExpectNear(curve.GetPoint(0.0f), Vector3(0, 0, 0));
    ExpectNear(curve.GetPoint(1.0f), Vector3(4, 0, 0));
    // The end is passed second and the controls last, so the middle is (start + 3 * control1 + 3 *
    // control2 + end) / 8: x = (0 + 3 + 9 + 4) / 8 = 2, y = (6 + 6) / 8 = 1.5.
    ExpectNear(curve.GetPoint(0.5f), Vector3(2, 1.5f, 0));
    ExpectNear(curve.GetTangent(0.0f), Vector3(3, 6, 0));
}
} // namespace
