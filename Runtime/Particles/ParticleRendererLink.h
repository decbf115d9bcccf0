#pragma once

#include "Runtime/Math/Vector3.h"

class AABB;
class GameObject;

// What the particle system asks of the renderer on its game object.
struct ParticleRendererInfo
{
    int32_t renderMode = 0; // 1 stretched billboards, 4 mesh particles
    float velocityScale = 0.0f;
    float lengthScale = 0.0f;
    float largestMeshExtent = 0.0f;
    Vector3f pivot{0.0f, 0.0f, 0.0f};
};

// Filled by the renderer's class initialisation; until then a system behaves
// as one without renderer.
struct ParticleRendererLink
{
    // False when the game object has no particle renderer.
    bool (*getInfo)(const GameObject& gameObject, ParticleRendererInfo& info) = nullptr;
    // Hands the renderer the system's world-space bounds.
    void (*setBounds)(GameObject& gameObject, const AABB& worldBounds) = nullptr;
};

ParticleRendererLink& GetParticleRendererLink();
