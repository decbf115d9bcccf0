#include "game/track/TrackPiece.h"

namespace Game
{

BRISOL_REGISTER(TrackPiece, "Bilm", "Game")
void TrackPiece::Bind(brisol::ClassBuilder<TrackPiece>& c)
{
    c.Field("PieceId", &TrackPiece::PieceId);
    c.Field("Definition", &TrackPiece::Definition);
    c.Field("Side", &TrackPiece::Side);
    c.Field("DistanceSinceTurn", &TrackPiece::DistanceSinceTurn);
    c.Field("DistanceSinceHazard", &TrackPiece::DistanceSinceHazard);
    c.Field("HazardRunLength", &TrackPiece::HazardRunLength);
    c.Field("DistanceSinceZoneChange", &TrackPiece::DistanceSinceZoneChange);
    c.Field("DistanceSinceSpecial", &TrackPiece::DistanceSinceSpecial);
    c.Field("SegmentDistance", &TrackPiece::SegmentDistance);
    c.Field("CarriedValue", &TrackPiece::CarriedValue);
    c.Field("Next", &TrackPiece::Next);
    c.Field("Previous", &TrackPiece::Previous);
    c.Field("Waypoints", &TrackPiece::Waypoints);
    c.Field("BranchWaypoints", &TrackPiece::BranchWaypoints);
    c.Field("PathLength", &TrackPiece::PathLength);
    c.Field("BranchPathLength", &TrackPiece::BranchPathLength);
    c.Field("PathDirty", &TrackPiece::PathDirty);
    c.Field("Renderers", &TrackPiece::Renderers);
    c.Field("LayerRenderers", &TrackPiece::LayerRenderers);
    c.Field("RendererGroups", &TrackPiece::RendererGroups);
    c.Field("FixedRenderers", &TrackPiece::FixedRenderers);
    c.Field("FixedLayerRenderers", &TrackPiece::FixedLayerRenderers);
    c.Field("NearMaterials", &TrackPiece::NearMaterials);
}

} // namespace Game
