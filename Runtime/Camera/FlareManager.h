#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <map>
#include <vector>

class Camera;
class Material;
class Texture;

// One element of a flare: an image of the flare's texture at a place along
// the line from the light's image through the centre of the view.
struct FlareElement
{
    int32_t imageIndex = 0;
    float position = 0.0f; // 0 at the light, 1 at the centre, 2 mirrored across it
    float size = 10.0f;
    ColorRGBAf color = ColorRGBAf(1, 1, 1, 1);
    bool useLightColor = true;
    bool rotate = false;
    bool zoom = false;
    bool fade = true;
};
static_assert(sizeof(FlareElement) == 32);

// What the flare rendering reads of a flare asset (Flare.h, which stores
// exactly this).
struct FlareDescription
{
    std::vector<FlareElement> elements;
    PPtr<Texture> texture;
    int32_t textureLayout = 0;
    bool useFog = true;
};

// Finds the description of a flare asset by its instance id (null: none).
using FlareLookup = const FlareDescription* (*)(int32_t flareInstanceID);
void SetFlareLookup(FlareLookup lookup);
FlareLookup GetFlareLookup();
// The scene's fog factor at a distance (0: clear), which dims flares whose
// asset asks for it; the lighting library installs it.
using FlareFogFactorSource = float (*)(float distance);
void SetFlareFogFactorSource(FlareFogFactorSource source);

// One light's flare.
struct FlareEntry
{
    ColorRGBAf color = ColorRGBAf(0, 0, 0, 0);
    Vector3f position = Vector3f(0, 0, 0); // a direction for directional lights
    int32_t flare = 0;                     // instance id of the asset
    uint32_t layerMask = 0xFFFFFFFFu;
    uint32_t ignoreLayers = 0xFFFFFFFFu;
    float brightness = 0.0f;
    float fadeSpeed = 3.0f;
    bool directional = false;
    bool used = true;
};

// The lens flares of the lights: each faded in and out per camera by whether
// its light is in view and unblocked (a physics ray cast), and drawn after
// the camera has rendered with the "Hidden/Internal-Flare" material.
class FlareManager
{
public:
    static constexpr int kElementsPerBatch = 64;
    static constexpr int kFlaresPerVisibilityJob = 10;
    static constexpr int kVertexStride = 24;
    // Element indices are 16-bit: one dynamic-buffer chunk holds at most
    // this many elements (4 vertices each).
    static constexpr int kMaxElementsPerChunk = 65536 / 4;

    FlareManager();
    ~FlareManager();
    FlareManager(const FlareManager&) = delete;
    FlareManager& operator=(const FlareManager&) = delete;

    // The first free slot (its visibility 0 in every camera), else a new one.
    int32_t AddFlare();
    void UpdateFlare(int32_t handle, int32_t flareInstanceID, const Vector3f& position, bool directional,
                     float brightness, const ColorRGBAf& color, float fadeSpeed, uint32_t layerMask,
                     uint32_t ignoreLayers);
    void DeleteFlare(int32_t handle);

    // A camera with a flare layer has a visibility per slot, which the flare
    // layer adds and removes.
    void AddCamera(const Camera& camera);
    void RemoveCamera(const Camera& camera);
    const std::vector<float>* GetVisibilities(const Camera& camera) const;

    // After the current camera has rendered: fade, then draw its flares.
    // `deltaTime` is the frame's time while the game runs, else 1.
    void RenderFlares(float deltaTime);

    const dynamic_array<FlareEntry>& GetFlares() const { return m_Flares; }
    // Which of the process's managers this is: a handle from another one
    // (made before this one) is none here.
    uint32_t GetSerial() const { return m_Serial; }

private:
    void UpdateVisibility(Camera& camera, std::vector<float>& visibilities, float deltaTime);
    void Draw(Camera& camera, const std::vector<float>& visibilities);

    std::map<const Camera*, std::vector<float>> m_Visibilities;
    dynamic_array<FlareEntry> m_Flares;
    uint32_t m_Serial;
    // Every slot below it is in use: adding a flare looks for a free one from here.
    size_t m_FirstFreeCandidate = 0;
    PPtr<Material> m_Material;
};

FlareManager& GetFlareManager();
FlareManager* GetFlareManagerPtr();
void DestroyFlareManager();

// The 4 vertices and 6 indices of one element quad; indices count from
// `firstVertex`.
struct FlareElementQuad
{
    Vector3f point;      // camera space
    float brightness;
    ColorRGBAf lightColor;
    int32_t textureLayout;
    float halfTexelU, halfTexelV;
};
void WriteFlareElement(const FlareElement& element, const FlareElementQuad& quad, bool linearColorSpace,
                       uint8_t* vertices, uint16_t* indices, uint16_t firstVertex);
// The element's rectangle in the texture: u_min, u_max, v_min, v_max.
void FlareImageRect(int32_t layout, int32_t image, float halfTexelU, float halfTexelV, float out[4]);
// Step of one frame towards the target visibility: in at the fade speed, out
// at half of it; a fade speed or frame time of no number leaves it as it is.
float FadeFlareVisibility(float current, bool visible, float fadeSpeed, float deltaTime);
