#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Meshes/TreeWindState.h"

#include <memory>
#include <vector>

// The wind of a tree model shared by all its placed copies.
struct SharedTreeWind
{
    explicit SharedTreeWind(const TreeWindParameters& parameters) : state(parameters) {}

    TreeWindState state;
    bool enabled = true;
    // Set by the renderer that draws the model this frame; cleared by the update.
    bool updateRequested = false;
};

// The wind of one tree placed in the scene, which spherical zones reach.
struct LocalTreeWind
{
    LocalTreeWind(const TreeWindParameters& parameters, const Vector3f& treePosition, float treeHeight)
        : position(treePosition), height(treeHeight), state(parameters)
    {
    }

    Vector3f position;
    float height;
    TreeWindState state;
    bool enabled = true;
    bool updateRequested = false;
};

// Owns every tree wind and advances, once a frame, those whose renderers
// asked for it, with the direction and strength of the scene's wind zones
// (GetWindZones). The winds live until removed; their addresses are stable.
class TreeWindManager
{
public:
    SharedTreeWind& AddSharedWind(const TreeWindParameters& parameters);
    LocalTreeWind& AddLocalWind(const TreeWindParameters& parameters, const Vector3f& position, float height);
    void RemoveSharedWind(const SharedTreeWind& wind);
    void RemoveLocalWind(const LocalTreeWind& wind);

    void Update(double time);

private:
    const Vector3f& GlobalWind();

    std::vector<std::unique_ptr<SharedTreeWind>> m_SharedWinds;
    std::vector<std::unique_ptr<LocalTreeWind>> m_LocalWinds;
    Vector3f m_GlobalWind{};
    bool m_GlobalWindComputed = false;
    double m_GlobalWindTime = 0.0;
    double m_LastUpdateTime = 0.0;
};

// The process's manager while the meshes library runs; null otherwise.
TreeWindManager* GetTreeWindManager();
// Makes the manager and fills the player loop's wind slot, which advances the
// winds with the game time; stopping empties the slot and drops every wind.
void StartTreeWind();
void StopTreeWind();
