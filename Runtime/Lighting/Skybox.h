#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class GfxDevice;
class Material;

// Where the sky is drawn from: the camera's position and planes, and the
// projection it uses with a near plane of its own (perspective cameras).
struct SkyboxView
{
    Vector3f position;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    bool orthographic = false;
    // The camera's projection with the near plane nearPlane * 0.01.
    Matrix4x4f projectionWithSkyNear;
};

// The sky around the camera, beyond everything else: a six-pass material
// draws one cube face per pass, any other a sphere with each pass that draws
// unlit or forward-base. The camera brackets it with its skybox events.
void DrawSkybox(Material& material, Camera& camera);
void DrawSkybox(Material& material, const SkyboxView& view);
void DrawSkyboxFace(Material& material, int face);
void DrawSkyboxSphere(Material& material);
// The scene's sun as the one light (black during a cube-probe capture) and
// no ambient light.
void SetupSkyboxLighting(GfxDevice& device);
// Both buffers are made again on the next draw.
void ReleaseSkyboxBuffers();

// The sky's unit sphere, refined towards the horizon: triangles listed
// vertex by vertex.
int BuildSkyboxSphere(Vector3f* out, int capacity);
