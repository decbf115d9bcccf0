#include "tests/content/DemoProbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Per 8-bit channel: rounding and the interpolated normal across a face.
constexpr int kLitTolerance = 3;

uint8_t ToByte(double value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

std::string Describe(const Rgba8& c)
{
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ", " +
           std::to_string(c[3]) + ")";
}
} // namespace

std::vector<BoxFace> FacesOf(const DemoScene::Box& box)
{
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<BoxFace> faces;
    for (int axis = 0; axis < 3; ++axis)
        for (double sign : {1.0, -1.0})
        {
            const Vec3 local = axes[axis] * sign;
            BoxFace face;
            face.centre = box.placement.ToWorld(local * 0.5);
            face.normal = box.placement.rotation.Rotate(local);
            face.edges[0] = box.placement.ToWorld(local * 0.5 + axes[(axis + 1) % 3] * 0.5) - face.centre;
            face.edges[1] = box.placement.ToWorld(local * 0.5 + axes[(axis + 2) % 3] * 0.5) - face.centre;
            faces.push_back(face);
        }
    return faces;
}

bool FacesCamera(const DemoScene& scene, const BoxFace& face)
{
    return Dot(face.normal, scene.camera.placement.position - face.centre) > 0;
}

std::vector<FramePoint> BackgroundPoints(int width, int height)
{
    return {{width * 0.5, height * 0.05, true}, {width * 0.5, height * 0.95, true}};
}

std::vector<Probe> ProbesOf(const DemoScene& scene, int width, int height)
{
    std::vector<Probe> probes;
    const Rgba8 clear = {ToByte(scene.camera.clearColor[0]), ToByte(scene.camera.clearColor[1]),
                         ToByte(scene.camera.clearColor[2]), 255};
    for (const FramePoint& point : BackgroundPoints(width, height))
        probes.push_back({"background", point, clear, 0});
    // Pictures the quads take as they are show each texel exactly; baked
    // procedural pixels are checked within an 8-bit step.
    std::vector<std::pair<const DemoScene::Quad*, int>> textured;
    for (const DemoScene::Quad& quad : scene.quads)
        textured.push_back({&quad, 0});
    for (const DemoScene::Quad& quad : scene.bundleQuads)
        textured.push_back({&quad, 0});
    for (const DemoScene::Quad& quad : scene.proceduralQuads)
        textured.push_back({&quad, 1});
    for (const auto& [shown, tolerance] : textured)
    {
        const DemoScene::Quad& quad = *shown;
        // Texel (i, j) of the picture (j counted from its top) sits at
        // texture coordinate ((i + 0.5) / w, 1 - (j + 0.5) / h), which the
        // quad's mesh puts at that point minus 0.5 in its own plane.
        const Picture& texture = quad.texture;
        for (int j = 0; j < texture.height; ++j)
            for (int i = 0; i < texture.width; ++i)
            {
                const Vec3 local{(i + 0.5) / texture.width - 0.5, 0.5 - (j + 0.5) / texture.height, 0};
                probes.push_back({quad.name + " texel " + std::to_string(i) + "," + std::to_string(j),
                                  ProjectToFrame(scene.camera, quad.placement.ToWorld(local), width, height),
                                  texture.At(i, j), tolerance});
            }
    }
    for (const DemoScene::TintedQuad& quad : scene.tintedQuads)
        for (size_t tint = 0; tint < quad.tints.size(); ++tint)
        {
            // The centre and four points inset from the corners: the tint as
            // the unlit shader passes it (its texture is white).
            const Rgba8 expected = {ToByte(quad.tints[tint][0]), ToByte(quad.tints[tint][1]),
                                    ToByte(quad.tints[tint][2]), 255};
            for (const Vec3& local : {Vec3{0, 0, 0}, Vec3{-0.3, -0.3, 0}, Vec3{0.3, -0.3, 0}, Vec3{-0.3, 0.3, 0},
                                      Vec3{0.3, 0.3, 0}})
                probes.push_back({quad.name + " tint " + std::to_string(tint),
                                  ProjectToFrame(scene.camera, quad.placement.ToWorld(local), width, height), expected,
                                  1});
        }
    for (const DemoScene::GUITexture& element : scene.guiTextures)
    {
        // The rectangle in the frame's pixels, y up from the bottom edge; the
        // texels drawn at twice the tint, blended over the black background.
        const Placement& p = element.placement;
        const double x = element.pixelInset[0] + width * (p.position.x - p.scale.x / 2);
        const double y = element.pixelInset[1] + height * (p.position.y - p.scale.y / 2);
        const double w = width * (p.position.x + p.scale.x / 2) + element.pixelInset[0] + element.pixelInset[2] - x;
        const double h = height * (p.position.y + p.scale.y / 2) + element.pixelInset[1] + element.pixelInset[3] - y;
        const Picture& texture = element.texture;
        for (int j = 0; j < texture.height; ++j)
            for (int i = 0; i < texture.width; ++i)
            {
                const Rgba8 texel = texture.At(i, j);
                const double alpha = std::min(1.0, 2 * element.color[3] * texel[3] / 255.0);
                Rgba8 expected{0, 0, 0, 255};
                for (int c = 0; c < 3; ++c)
                    expected[c] = ToByte(std::min(1.0, 2 * element.color[c] * texel[c] / 255.0) * alpha);
                const FramePoint at{x + (i + 0.5) / texture.width * w, height - (y + (1 - (j + 0.5) / texture.height) * h),
                                    true};
                probes.push_back({element.name + " texel " + std::to_string(i) + "," + std::to_string(j), at, expected,
                                  1});
            }
    }
    // The middle of each line's first segment shows its vertex colour as it is.
    for (const DemoScene::Line& line : scene.lines)
        probes.push_back({line.name + " line", ProjectToFrame(scene.camera, (line.points[0] + line.points[1]) * 0.5,
                                                             width, height),
                          line.color, 0});
    // A bar's segments meet at the joint and their side faces are thin in the
    // frame: only their faces turned to the camera are probed.
    struct LitBox
    {
        const DemoScene::Box* box;
        bool towardsCameraOnly;
    };
    std::vector<LitBox> lit;
    for (const DemoScene::Box& box : scene.boxes)
        lit.push_back({&box, false});
    for (const DemoScene::SkinnedBar& bar : scene.skinnedBars)
        for (const DemoScene::Box& segment : bar.segments)
            lit.push_back({&segment, true});
    for (const DemoScene::FallingBox& falling : scene.fallingBoxes)
        lit.push_back({&falling.rest, false});
    const Vec3 viewDirection = scene.camera.placement.rotation.Rotate({0, 0, 1});
    for (const LitBox& entry : lit)
        for (const BoxFace& face : FacesOf(*entry.box))
        {
            const DemoScene::Box& box = *entry.box;
            if (!FacesCamera(scene, face))
                continue;
            if (entry.towardsCameraOnly && Dot(face.normal, viewDirection) > -0.99)
                continue;
            // The base pass: albedo x (sun x max(0, n . l) + ambient).
            const double facing = std::max(0.0, Dot(face.normal, scene.towardsSun));
            Rgba8 expected{};
            for (int c = 0; c < 3; ++c)
                expected[c] = ToByte(box.albedo[c] * (scene.sunColor[c] * facing + scene.ambient[c]));
            expected[3] = 255;
            char what[96];
            std::snprintf(what, sizeof(what), "%s face (%.0f, %.0f, %.0f), n.l %.2f", box.name.c_str(), face.normal.x,
                          face.normal.y, face.normal.z, Dot(face.normal, scene.towardsSun));
            probes.push_back(
                {what, ProjectToFrame(scene.camera, face.centre, width, height), expected, kLitTolerance});
        }
    return probes;
}

void ExpectProbes(const DemoScene& scene, const Picture& frame, const std::string& prefix, size_t atLeast)
{
    size_t checked = 0;
    for (const Probe& probe : ProbesOf(scene, frame.width, frame.height))
    {
        if (probe.what.rfind(prefix, 0) != 0)
            continue;
        ++checked;
        const Rgba8 seen = frame.At(static_cast<int>(probe.at.x), static_cast<int>(probe.at.y));
        bool close = true;
        for (int c = 0; c < 3; ++c)
            close = close && std::abs(int(seen[c]) - int(probe.expected[c])) <= probe.tolerance;
        EXPECT_TRUE(close) << probe.what << " at (" << int(probe.at.x) << ", " << int(probe.at.y) << "): saw "
                           << Describe(seen) << ", expected " << Describe(probe.expected);
    }
    EXPECT_GE(checked, atLeast) << prefix;
}
