#pragma once
// Probe pixels of a frame of the demo scene, placed and coloured from its
// description (DemoScene.h): the background shows the camera's clear colour,
// a quad its picture's texels (a procedural quad's within an 8-bit step),
// each visible cube face, each skinned bar segment's face towards the camera
// and each visible face of a falling cube where it comes to rest ("<cube>
// at rest face ...") the colour the lit shader computes from the sun and the
// ambient light, a line its vertex colour, and a script-built quad each of
// its tints ("<name> tint k", shown while tint k is the current one).

#include "tests/content/DemoScene.h"

#include <string>
#include <vector>

// The frame's size: the default device, a 375 x 667 point phone screen at
// scale 2, upright.
constexpr int kFrameWidth = 750;
constexpr int kFrameHeight = 1334;

struct Probe
{
    std::string what; // "background", "<quad> texel i,j", "<box> face (x, y, z), n.l v", "<quad> tint k"
    FramePoint at;
    Rgba8 expected;
    int tolerance; // per 8-bit channel
};

// One face of a generated cube: its centre and outward normal in the world.
struct BoxFace
{
    Vec3 centre;
    Vec3 normal;
    Vec3 edges[2]; // half the face along its two in-plane axes
};
std::vector<BoxFace> FacesOf(const DemoScene::Box& box);
bool FacesCamera(const DemoScene& scene, const BoxFace& face);

// Two points on the background, near the top and the bottom edge.
std::vector<FramePoint> BackgroundPoints(int width, int height);

std::vector<Probe> ProbesOf(const DemoScene& scene, int width, int height);

// Every probe whose description starts with `prefix` shows its colour in the
// frame (gtest expectations); at least `atLeast` such probes exist.
void ExpectProbes(const DemoScene& scene, const Picture& frame, const std::string& prefix, size_t atLeast);
