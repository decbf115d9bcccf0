#pragma once

// PieceLayout: inside each piece model, what the game needs of the model's
// geometry: the lettered waypoints of the main and the branch path, the path
// length, the model's radius and mesh counts, and the marker objects shown
// only while the runner is protected. Bake fills it from the model's root.

#include "game/data/GameLogger.h"
#include "game/objects/PathNode.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"

#include <string>
#include <vector>

namespace Game
{

// Marks an object of a model that shows only while the runner is protected;
// found by a case-insensitive name search.
class ProtectedObjectMarker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ProtectedObjectMarker, OrvexEngine::MonoBehaviour)
};

// The same for the case-sensitive search.
class ProtectedMarker : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ProtectedMarker, OrvexEngine::MonoBehaviour)
};

class PieceLayout : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PieceLayout, OrvexEngine::MonoBehaviour)

public:
    using TransformList = brisol::List<Ref<OrvexEngine::Transform>>;
    static constexpr float kRadiusWarning = 35.0f;

    static GameLogger& Logger();

    void Bake(Ref<OrvexEngine::GameObject> root);
    float get_Radius() const { return Radius; }
    // Children of container named prefix + "a", "b", ... up to the first gap.
    static void CollectLettered(const Ref<OrvexEngine::Transform>& container, const std::string& prefix,
                                const Ref<TransformList>& target);
    void Measure(Ref<OrvexEngine::GameObject> root);

    Ref<TransformList> Waypoints;
    Ref<TransformList> BranchWaypoints;
    Ref<TransformList> ProtectedObjects;
    Ref<TransformList> ProtectedMarkers;
    // One camera offset per main waypoint, a setting of the prefab; null or
    // short lists count the missing offsets as zero.
    Ref<brisol::ArrayOf<OrvexEngine::Vector3>> CameraOffsets;
    // The first node of the camera's rail over this piece, when it has one.
    Ref<PathNode> CameraRailStart;
    float PathLength = 0.0f;
    float Radius = 0.0f;
    int32_t VertexCount = 0;
    int32_t TriangleCount = 0;
    float PickupStartOffset = 0.0f;
};

} // namespace Game
