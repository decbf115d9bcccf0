/*
 * Builds road surfaces as strips of quads and hands them to a Mesh. BuildTrackGeometry checks the
 * shape name, the parameter count and the ranges, then has Straight, Bend or ForkArm lay out
 * cross-sections along a centre line, which AddRibbon turns into vertices and triangles. Each
 * ribbon is appended to the same TrackGeometry, so a shape may consist of several.
 * ApplyTrackGeometry comes last and expects a geometry that was filled successfully.
 */
#include "tools/orvex-bundle/TrackMeshes.h"

#include "Runtime/Meshes/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace
{
// Three lanes of 0.85 make a road 2.55 wide.
constexpr float kRoadWidth = kTrackLaneSpacing * kTrackLaneCount;
constexpr double kPi = 3.14159265358979;
// About one section per half unit of road, at most this many per ribbon.
constexpr float kSectionLength = 0.5f;
// With four vertices to a section, a full ribbon has 1025 * 4 = 4100 vertices, and a shape of two
// ribbons 8200, well within 16-bit indices. Raising this cap or the lane count eats into that
// margin.
constexpr int kMaxSections = 1024;
// Lengths, radii and widths beyond this are no track piece.
constexpr double kMaxExtent = 10000.0;

// One cross-section of a ribbon: the centre line's point, its right-hand
// direction on the surface and the surface's width there.
struct Section
{
    Vector3f centre;
    Vector3f right;
    float width;
};

// Counts the steps between sections, so callers produce one section more. A length of 2.55 gives
// ceil(5.1) = 6 steps. The lower bound of 1 keeps the callers' division by the count valid and
// guarantees AddRibbon two sections.
int SectionCount(double length)
{
    return std::clamp(static_cast<int>(std::ceil(length / kSectionLength)), 1, kMaxSections);
}

// A strip over the sections: kTrackLaneCount + 1 columns across (the lane
// borders, spread over the section's width), v running along in road widths.
void AddRibbon(TrackGeometry& geometry, const std::vector<Section>& sections)
{
    // Needs at least two sections, because the direction at each one comes from a neighbour.
    constexpr int columns = kTrackLaneCount + 1;
    // Indices are offset by the vertices already present, which lets a second ribbon join the same
    // geometry.
    const uint16_t first = static_cast<uint16_t>(geometry.positions.size());
    float travelled = 0.0f;
    for (size_t s = 0; s < sections.size(); ++s)
    {
        const Section& section = sections[s];
        if (s > 0)
            travelled += Magnitude(section.centre - sections[s - 1].centre);
        // The last section has no successor and reuses the direction of the step leading to it.
        const Vector3f forward = s + 1 < sections.size() ? sections[s + 1].centre - section.centre
                                                         : section.centre - sections[s - 1].centre;
        // Left-handed: up is forward x right.
        const Vector3f up = NormalizeSafe(Cross(forward, section.right), Vector3f(0, 1, 0));
        for (int c = 0; c < columns; ++c)
        {
            // Across a plain road the four columns lie at -1.275, -0.425, 0.425 and 1.275 from the
            // centre. u runs from 0 to 1 whatever the width, so a widening zone stretches the
            // texture sideways, while v keeps advancing by 1 per 2.55 units travelled.
            const float across = static_cast<float>(c) / (columns - 1);
            geometry.positions.push_back(section.centre + section.right * ((across - 0.5f) * section.width));
            geometry.normals.push_back(up);
            geometry.uvs.emplace_back(across, travelled / kRoadWidth);
        }
    }
    for (size_t s = 0; s + 1 < sections.size(); ++s)
        for (int c = 0; c + 1 < columns; ++c)
        {
            // a is a cell's near left corner and b the corner one section further on. With first
            // 0, s 1 and c 2, a is 6 and b is 10, giving the triangles 6, 10, 11 and 6, 11, 7.
            const uint16_t a = static_cast<uint16_t>(first + s * columns + c);
            const uint16_t b = static_cast<uint16_t>(a + columns);
            // Clockwise seen from above.
            const uint16_t cell[6] = {a,
                                      b,
                                      static_cast<uint16_t>(b + 1),
                                      a,
                                      static_cast<uint16_t>(b + 1),
                                      static_cast<uint16_t>(a + 1)};
            geometry.triangles.insert(geometry.triangles.end(), cell, cell + 6);
        }
}

// A ribbon heading +z whose height and width change along it.
std::vector<Section> Straight(double length, double rise, double startWidth, double endWidth,
                              double startZ = 0.0)
{
    const int count = SectionCount(length);
    std::vector<Section> sections;
    for (int i = 0; i <= count; ++i)
    {
        const double t = static_cast<double>(i) / count;
        sections.push_back(
            Section{Vector3f(0.0f, static_cast<float>(rise * t), static_cast<float>(startZ + length * t)),
                    Vector3f(1, 0, 0), static_cast<float>(startWidth + (endWidth - startWidth) * t)});
    }
    return sections;
}

// Positive degrees bend right, negative left; the arc's length sets the number of sections. Radius
// 10 and 90 degrees give an arc of about 15.7 and so 32 steps, ending at x 10, z 10 with the
// right-hand direction turned to -z.
std::vector<Section> Bend(double radius, double degrees)
{
    const double angle = degrees * kPi / 180.0;
    const double side = angle < 0.0 ? -1.0 : 1.0;
    const int count = SectionCount(radius * std::fabs(angle));
    std::vector<Section> sections;
    for (int i = 0; i <= count; ++i)
    {
        // Turning about a centre `radius` to the bend's side.
        const double a = std::fabs(angle) * i / count;
        const float x = static_cast<float>(side * radius * (1.0 - std::cos(a)));
        const float z = static_cast<float>(radius * std::sin(a));
        const Vector3f right(static_cast<float>(std::cos(a)), 0.0f, static_cast<float>(-side * std::sin(a)));
        sections.push_back(Section{Vector3f(x, 0.0f, z), right, kRoadWidth});
    }
    return sections;
}

// One arm of a fork: it eases from the centre line to `offset` aside.
std::vector<Section> ForkArm(double length, double offset)
{
    const int count = SectionCount(length);
    std::vector<Section> sections;
    for (int i = 0; i <= count; ++i)
    {
        const double t = static_cast<double>(i) / count;
        // Smoothstep: its slope is zero at both ends, so an arm leaves the origin and arrives
        // heading +z. Halfway, with length 10 and offset 2, it is 1 aside and dx/dz is 0.3.
        const double eased = t * t * (3.0 - 2.0 * t);
        const double slope = offset * 6.0 * t * (1.0 - t) / length; // dx/dz
        // Perpendicular to the heading (slope, 0, 1), so the road keeps its full width where the
        // arm runs aslant.
        const Vector3f right =
            NormalizeSafe(Vector3f(1.0f, 0.0f, static_cast<float>(-slope)), Vector3f(1, 0, 0));
        sections.push_back(
            Section{Vector3f(static_cast<float>(offset * eased), 0.0f, static_cast<float>(length * t)), right,
                    kRoadWidth});
    }
    return sections;
}

// The bounds are inclusive. NaN and infinity fail, which matters because std::stod accepts "nan"
// and "inf" as numbers.
bool InRange(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

struct ShapeRule
{
    size_t parameterCount;
    const char* usage;
};

// The one list of known names, used by both IsTrackShape and BuildTrackGeometry. A new shape needs
// an entry here and a branch there; the parameter count is what makes indexing the parameters
// valid.
const std::map<std::string, ShapeRule>& Shapes()
{
    static const std::map<std::string, ShapeRule> shapes = {
        {"track-straight", {1, "track-straight LENGTH (LENGTH above 0)"}},
        {"track-ramp", {2, "track-ramp LENGTH HEIGHT (LENGTH above 0)"}},
        {"track-bend",
         {2, "track-bend RADIUS DEGREES (RADIUS above the half road, DEGREES 1 to 180 either way)"}},
        {"track-turn", {1, "track-turn LENGTH (LENGTH 0 or more)"}},
        {"track-fork", {2, "track-fork LENGTH SPREAD (both above 0)"}},
        {"track-zone-entry", {2, "track-zone-entry LENGTH WIDTH (LENGTH above 0, WIDTH at least the road)"}},
        {"track-zone-exit", {2, "track-zone-exit LENGTH WIDTH (LENGTH above 0, WIDTH at least the road)"}},
    };
    return shapes;
}
} // namespace

bool IsTrackShape(const std::string& shape)
{
    return Shapes().count(shape) != 0;
}

bool ReadDecimals(std::istream& words, std::vector<double>& values)
{
    for (std::string word; words >> word;)
    {
        size_t used = 0;
        double value = 0.0;
        try
        {
            value = std::stod(word, &used);
        }
        catch (const std::exception&)
        {
            // std::stod throws both for a word that is no number and for one out of double's
            // range. Values read before the bad word stay in the vector.
            return false;
        }
        // A number with something behind it, such as "2x", stops the conversion early (1 of 2
        // characters used) and is refused.
        if (used != word.size())
            return false;
        values.push_back(value);
    }
    return true;
}

// Adds to the geometry without clearing it. The text returned on failure is a string literal, so
// the caller has nothing to free.
const char* BuildTrackGeometry(const std::string& shape, const std::vector<double>& p,
                               TrackGeometry& geometry)
{
    const auto rule = Shapes().find(shape);
    if (rule == Shapes().end())
        return "not a track shape";
    if (p.size() != rule->second.parameterCount)
        return rule->second.usage;
    const double tiny = 1e-3;
    bool valid = true;
    // Each condition also stores the range check's result in valid. When the check fails, control
    // falls on to branches whose names cannot match, so valid stays false and the usage text is
    // returned.
    if (shape == "track-straight" && (valid = InRange(p[0], tiny, kMaxExtent)))
        AddRibbon(geometry, Straight(p[0], 0.0, kRoadWidth, kRoadWidth));
    else if (shape == "track-ramp" &&
             (valid = InRange(p[0], tiny, kMaxExtent) && InRange(p[1], -kMaxExtent, kMaxExtent)))
        AddRibbon(geometry, Straight(p[0], p[1], kRoadWidth, kRoadWidth));
    else if (shape == "track-bend" && (valid = InRange(p[0], kRoadWidth / 2.0 + tiny, kMaxExtent) &&
                                               InRange(std::fabs(p[1]), 1.0, 180.0)))
        AddRibbon(geometry, Bend(p[0], p[1]));
    else if (shape == "track-turn" && (valid = InRange(p[0], 0.0, kMaxExtent)))
    {
        // A turn may have no approach; a ribbon of length 0 would have coinciding sections and no
        // direction.
        if (p[0] > 0.0)
            AddRibbon(geometry, Straight(p[0], 0.0, kRoadWidth, kRoadWidth));
        // The junction square, open to both sides.
        AddRibbon(geometry, Straight(kRoadWidth, 0.0, kRoadWidth, kRoadWidth, p[0]));
    }
    else if (shape == "track-fork" &&
             (valid = InRange(p[0], tiny, kMaxExtent) && InRange(p[1], tiny, kMaxExtent)))
    {
        AddRibbon(geometry, ForkArm(p[0], -p[1]));
        AddRibbon(geometry, ForkArm(p[0], p[1]));
    }
    else if ((shape == "track-zone-entry" || shape == "track-zone-exit") &&
             (valid = InRange(p[0], tiny, kMaxExtent) && InRange(p[1], kRoadWidth, kMaxExtent)))
    {
        const bool entry = shape == "track-zone-entry";
        AddRibbon(geometry, Straight(p[0], 0.0, entry ? kRoadWidth : p[1], entry ? p[1] : kRoadWidth));
    }
    return valid ? nullptr : rule->second.usage;
}

// Requires at least one vertex, as the address of the first uv is taken. One count serves
// positions, normals and uvs because AddRibbon pushes one of each per vertex. The bounds are
// recalculated once the vertices are in place.
void ApplyTrackGeometry(const TrackGeometry& geometry, Mesh& mesh)
{
    mesh.Clear(false);
    const uint32_t count = static_cast<uint32_t>(geometry.positions.size());
    mesh.SetVertices(geometry.positions.data(), count);
    mesh.SetNormals(geometry.normals.data(), count);
    mesh.SetUV(0, &geometry.uvs[0].x, 2, count);
    mesh.SetIndices(geometry.triangles.data(), static_cast<uint32_t>(geometry.triangles.size()), 0,
                    kPrimitiveTriangles, kMeshIndicesAre16Bit);
    mesh.RecalculateBounds(true);
}
