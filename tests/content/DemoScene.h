#pragma once
// The demo scene as its description gives it (tests/fixtures/demo/level0.objects
// and the assets it names), reduced to what a frame of it should show: the camera,
// the sun, the ambient light, each drawn box and quad with its material's
// values, each quad a script builds with the tints it steps through, each
// marker quad a script tweens back and forth with the ends of its pass, each
// quad showing a material of the demo's asset bundle, each quad showing
// a procedural material's baked texture, each static box collider, and each falling cube with where it comes to rest. The
// frame test places its probes and computes its expected colours from this,
// so a changed scene moves the probes with it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Vec3
{
    double x = 0, y = 0, z = 0;
};
Vec3 operator+(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a, const Vec3& b);
Vec3 operator*(const Vec3& a, double s);
double Dot(const Vec3& a, const Vec3& b);

// A unit quaternion; Rotate turns a vector by it.
struct Rotation
{
    double x = 0, y = 0, z = 0, w = 1;
    Vec3 Rotate(const Vec3& v) const;
    // This rotation after `first`.
    Rotation After(const Rotation& first) const;
};

struct Placement
{
    Vec3 position;
    Rotation rotation;
    Vec3 scale{1, 1, 1};
    // A point of the mesh (its own space) in the world.
    Vec3 ToWorld(const Vec3& local) const;
    // A child's local placement in this one's space, in the world (scales
    // along the child's axes, as a transform without shear).
    Placement Child(const Placement& local) const;
};

// 8-bit colour channels as a PNG holds them.
using Rgba8 = std::array<uint8_t, 4>;

// Rows top first, as a viewer shows the picture.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    Rgba8 At(int x, int yFromTop) const;
};
// The PNG file as a viewer reads it; an empty picture when it cannot be read.
Picture ReadPicture(const std::string& path);

// The pixels of a rectangle (inclusive) lit over a black background (their
// channels adding up to more than 96): how many, how many of them are not
// grey (channels more than 24 apart), and the box around them.
struct LitPixels
{
    int count = 0;
    int coloured = 0;
    int left = 0, top = 0, right = -1, bottom = -1;
    int BoxArea() const { return count == 0 ? 0 : (right - left + 1) * (bottom - top + 1); }
};
LitPixels FindLitPixels(const Picture& picture, int left, int top, int right, int bottom);

struct DemoScene
{
    struct Camera
    {
        Placement placement;
        double verticalFieldOfView = 60; // degrees
        std::array<double, 3> clearColor{};
        uint32_t cullingMask = 0xFFFFFFFFu;
    };
    // The toolkit overlay's camera: orthographic, drawn after the main one
    // over layers the main one leaves out, clearing depth only.
    struct OverlayCamera
    {
        Placement placement;
        double orthographicSize = 0; // half the frame's height in world units
        uint32_t cullingMask = 0;
    };
    // A widget of the overlay's panel, in the overlay camera's world: the
    // centre and size of its rectangle (a label's size is its line height a
    // character), its tint and a label's text.
    struct OverlayWidget
    {
        std::string name;
        std::string scriptClass; // "UISprite", "UISlicedSprite" or "UITextLabel"
        Vec3 centre;
        double width = 0, height = 0;
        std::array<double, 3> color{1, 1, 1};
        std::string text;
    };
    struct Box // a generated cube mesh, lit
    {
        std::string name;
        Placement placement;
        std::array<double, 3> albedo{}; // the material's "_Color"
    };
    // A generated "skinned-bar" on the lit material: one box per bone, each
    // as the bone's pose puts it (its bind pose at the box's joint end).
    struct SkinnedBar
    {
        std::string name;
        std::array<Box, 2> segments; // named "<bar> segment 0" and "... 1"
    };
    struct Quad // a generated quad mesh, unlit, textured
    {
        std::string name;
        Placement placement;
        Picture texture;
    };

    struct Line // a line renderer's points in the world, one flat colour
    {
        std::string name;
        std::vector<Vec3> points;
        Rgba8 color{}; // its start colour; its end colour is the same
    };

    struct TintedQuad // a unit quad a script component builds at start, unlit, tinted in turn
    {
        std::string name;
        Placement placement;
        std::vector<std::array<double, 3>> tints; // one after the other, from the first frame
        int framesPerTint = 0;
    };

    // A flat-coloured quad a script component sends back and forth with a
    // ping-pong move tween (game/demo/PingPongMarker.h): where it starts, the
    // far end of its pass, and seconds a pass.
    struct Marker
    {
        std::string name;
        Placement start;
        Vec3 target;
        double passTime = 0;
        std::array<double, 3> color{}; // its material's "_Color"
    };

    // An axis-aligned box collider in the world, invisible unless its object
    // also draws a cube.
    struct ColliderBox
    {
        std::string name;
        Vec3 centre;
        Vec3 size;
        bool trigger = false;
    };
    // A drawn cube with a rigid body that falls from its described placement
    // through the trigger boxes under it onto the highest solid box under it,
    // and rests there upright.
    struct FallingBox
    {
        Box start;
        Box rest;
        ColliderBox collider;            // its own, where it starts
        std::vector<ColliderBox> passes; // the trigger boxes it falls through, top first
        ColliderBox ground;
    };

    // A drawn cube an Animation component turns with its clip: the box as
    // the description places it, and the clip file (below content/).
    struct SpinningBox
    {
        Box box;
        std::string clip;
    };

    // A screen-space image the camera's GUI layer draws: its transform's
    // position and scale in viewport units, grown by the pixel inset.
    struct GUITexture
    {
        std::string name;
        Placement placement;
        std::array<double, 4> pixelInset{}; // x, y, width, height
        std::array<double, 4> color{0.5, 0.5, 0.5, 0.5};
        Picture texture;
    };

    // Screen-space text the camera's GUI layer draws: its transform's
    // position in viewport units, the text laid out around it by the anchor.
    struct GUIText
    {
        std::string name;
        Placement placement;
        std::string text;
        int anchor = 0;
        bool pixelCorrect = true;
    };

    // A particle system's emitter: its particles start within `radius` of its
    // position and show no farther out than `reach`.
    struct Emitter
    {
        std::string name;
        Placement placement;
        double radius = 0;
        double reach = 0;
    };

    Camera camera;
    Vec3 towardsSun;                  // unit, from a surface to the directional light
    std::array<double, 3> sunColor{}; // colour times intensity, as the shader gets it
    std::array<double, 3> ambient{};  // what the ambient harmonics evaluate to
    std::vector<Box> boxes;
    std::vector<SkinnedBar> skinnedBars;
    std::vector<Quad> quads;
    // Quads whose material a script component takes at start from the
    // demo's asset bundle (content/bundles/demo, game/demo/BundleQuad.h):
    // each with the picture that material shows.
    std::vector<Quad> bundleQuads;
    // Quads showing a procedural material that keeps to the pixels the build
    // baked: each with what the kit's tool renders of its texture's graph.
    std::vector<Quad> proceduralQuads;
    std::vector<Line> lines;
    std::vector<TintedQuad> tintedQuads;
    std::vector<Marker> markers;
    std::vector<ColliderBox> colliders; // the static ones: no rigid body
    std::vector<FallingBox> fallingBoxes;
    std::vector<SpinningBox> spinningBoxes;
    std::vector<GUITexture> guiTextures;
    std::vector<GUIText> guiTexts;
    std::vector<Emitter> emitters;
    bool hasOverlay = false;
    OverlayCamera overlayCamera;
    std::vector<OverlayWidget> overlayWidgets;
};

// Builds the demo content (content/'s managers and assets with the demo scene
// as the only level) into `dataFolder` with the bundle builder: empty when it
// did, else why not.
std::string BuildDemoBundle(const std::string& dataFolder);
// The same from a demo content folder the caller has changed.
class TestContent;
std::string BuildDemoBundle(const std::string& dataFolder, const TestContent& content);
// The same with the player setting that lets skinned meshes skin on the device.
std::string BuildDemoBundleSkinningOnTheDevice(const std::string& dataFolder);

// Reads the demo content; false with the reason when the scene lacks
// something the frame test relies on.
bool ReadDemoScene(DemoScene& scene, std::string& error);

// Where a world point lands in a frame of the given size: pixel column and row
// (top first), and whether it lies in front of the camera.
struct FramePoint
{
    double x = 0, y = 0;
    bool inFront = false;
};
FramePoint ProjectToFrame(const DemoScene::Camera& camera, const Vec3& world, int width, int height);
// The same through the overlay's orthographic camera (always in front).
FramePoint ProjectToFrame(const DemoScene::OverlayCamera& camera, const Vec3& world, int width, int height);
