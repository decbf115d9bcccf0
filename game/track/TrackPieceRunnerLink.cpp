/*
 * Answers the runner's questions about a track piece out of the TrackPiece the link was built
 * with. Neighbouring pieces go out through Of as links, and PieceOf leads from a link back to its
 * piece, so the runner can walk the track knowing nothing but its own interface. Turn and lane
 * answers come from the piece's definition or traits, while the spawning, layer and recycling
 * calls change the piece itself. Of, PieceOf and Name test that a piece is live; the other members
 * that use m_Piece take that for granted.
 */
#include "game/track/TrackPieceRunnerLink.h"

#include "game/gameplay/Environment.h"
#include "game/track/PieceTraits.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"

namespace Game
{
namespace
{
const PieceDefinition* DefinitionOf(const TrackPiece& piece)
{
    return piece.Definition.Get();
}

// A piece without a definition answers false to whatever is asked, so it counts as neither a turn
// nor a lane shift.
bool Test(const TrackPiece& piece, bool (*test)(const PieceDefinition&))
{
    const PieceDefinition* d = DefinitionOf(piece);
    return d != nullptr && test(*d);
}
} // namespace

RunnerTrackPiece* TrackPieceRunnerLink::Of(const brisol::Ref<TrackPiece>& piece)
{
    // The result points into the piece itself, so it must not be deleted or kept after the piece
    // is gone.
    return IsPresent(piece) ? &piece->RunnerLink : nullptr;
}

TrackPiece* TrackPieceRunnerLink::PieceOf(const RunnerTrackPiece* piece)
{
    // The cast gives null both for a null argument and for another implementation of the
    // interface, so the one test below covers the two cases.
    const auto* link = dynamic_cast<const TrackPieceRunnerLink*>(piece);
    if (link == nullptr || !IsPresent(brisol::Ref<TrackPiece>(link->m_Piece)))
        return nullptr;
    return link->m_Piece;
}

int TrackPieceRunnerLink::Id() const
{
    return m_Piece->PieceId;
}

std::string TrackPieceRunnerLink::Name() const
{
    // A destroyed piece, like one whose object has no name, gives an empty string.
    if (!IsPresent(brisol::Ref<TrackPiece>(m_Piece)))
        return std::string();
    const Ref<brisol::String> name = m_Piece->get_gameObject()->get_name();
    return name.IsNull() ? std::string() : name->ToUTF8();
}

const std::vector<OrvexEngine::Vector3>& TrackPieceRunnerLink::PathPoints() const
{
    return m_Piece->PathPoints;
}

const std::vector<OrvexEngine::Vector3>& TrackPieceRunnerLink::AlternatePoints() const
{
    return m_Piece->BranchPathPoints;
}

bool TrackPieceRunnerLink::UsesAlternatePath() const
{
    return m_Piece->UsesBranchPath;
}

void TrackPieceRunnerLink::SetUsesAlternatePath(bool value)
{
    m_Piece->UsesBranchPath = value;
}

RunnerTrackPiece* TrackPieceRunnerLink::Next() const
{
    // A successor that is missing or destroyed comes out as null, so the runner needs no liveness
    // test of its own.
    return Of(m_Piece->Next);
}

RunnerTrackPiece* TrackPieceRunnerLink::Branch() const
{
    return Of(m_Piece->Branch);
}

float TrackPieceRunnerLink::Length() const
{
    return m_Piece->Length;
}

// The model's vertex and triangle counts, which the extension budgets.
int TrackPieceRunnerLink::LayoutCountA() const
{
    // A piece without a layout adds nothing to the budget.
    return IsPresent(m_Piece->Layout) ? m_Piece->Layout->VertexCount : 0;
}

int TrackPieceRunnerLink::LayoutCountB() const
{
    return IsPresent(m_Piece->Layout) ? m_Piece->Layout->TriangleCount : 0;
}

bool TrackPieceRunnerLink::IsTurnPiece() const
{
    return m_Piece->HasAnyOfThreeTraits();
}

// A fork turns both ways.
bool TrackPieceRunnerLink::IsLeftTurn() const
{
    return Test(*m_Piece, [](const PieceDefinition& d) { return d.TurnLeft || d.Fork; });
}

bool TrackPieceRunnerLink::IsRightTurn() const
{
    return Test(*m_Piece, [](const PieceDefinition& d) { return d.TurnRight || d.Fork; });
}

bool TrackPieceRunnerLink::IsTwoWayTurn() const
{
    return m_Piece->IsFork();
}

bool TrackPieceRunnerLink::IsLaneShiftLeft() const
{
    return Test(*m_Piece, [](const PieceDefinition& d) { return d.BendLeft; });
}

bool TrackPieceRunnerLink::IsLaneShiftRight() const
{
    return Test(*m_Piece, [](const PieceDefinition& d) { return d.BendRight; });
}

bool TrackPieceRunnerLink::IsLevelFacing() const
{
    return m_Piece->HasTrait(kTraitLevelFacing);
}

bool TrackPieceRunnerLink::IsActionBlocking() const
{
    return m_Piece->HasTrait(kTraitTransition);
}

bool TrackPieceRunnerLink::HasTrait(int32_t trait) const
{
    return m_Piece->HasTrait(trait);
}

// The track's pieces have no lifted stretch: the runner follows every path
// in height.
bool TrackPieceRunnerLink::Flag() const
{
    return false;
}

// The side marker the next pieces inherit: a turn leaves its side behind it.
void TrackPieceRunnerLink::SetLaneMarker(int marker)
{
    m_Piece->Side = marker;
}

void TrackPieceRunnerLink::ExtendTrack(int laneCode)
{
    const Ref<TrackGenerator> generator = TrackGenerator::Instance();
    // Without a generator the call does nothing. The list passed on is the generator's own, not
    // the PlannedIds of this piece.
    if (IsPresent(generator))
        m_Piece->ExtendTrack(false, generator->PlannedList, laneCode);
}

void TrackPieceRunnerLink::SpawnNextPlanned(int id, const std::vector<int>& plannedIds)
{
    const Ref<TrackPiece> spawned = m_Piece->SpawnNext(id, true);
    // When nothing was spawned the planned ids are dropped, as there is no piece to carry them.
    if (!IsPresent(spawned))
        return;
    // The ids are copied into a new list, so the spawned piece does not depend on the caller's
    // vector after this call.
    Ref<TrackPiece::IdList> planned = brisol::New<TrackPiece::IdList>();
    for (const int plannedId : plannedIds)
        planned->Add(plannedId);
    spawned->PlannedIds = planned;
}

// Entering switches the piece and its successors to the entered layer;
// leaving switches the piece back, except the first piece of a run, and
// takes a left fork off the generator's live forks.
void TrackPieceRunnerLink::SetOccupied(bool entered)
{
    if (entered)
    {
        m_Piece->SetLayers(true);
        return;
    }
    // Comes before the test of Previous, so the first piece of a run also gives up its fork count
    // although it keeps its layer.
    m_Piece->ReleaseForkCount();
    if (IsPresent(m_Piece->Previous))
        m_Piece->SetLayers(false);
}

void TrackPieceRunnerLink::SetReachedNode(int index)
{
    m_Piece->SetProgress(index);
}

void TrackPieceRunnerLink::SetNode(int index)
{
    m_Piece->SetProgressQuiet(index);
}

void TrackPieceRunnerLink::RebuildPath()
{
    // Two points are the least that make a segment. A path that has them is kept, so repeated
    // calls do not build it again.
    if (m_Piece->PathPoints.size() < 2)
        m_Piece->BuildPath();
}

// A passed piece still on screen stays until it is out of view.
bool TrackPieceRunnerLink::IsInUse() const
{
    return m_Piece->IsVisible();
}

void TrackPieceRunnerLink::Release()
{
    m_Piece->ReleaseContent();
}

void TrackPieceRunnerLink::ReturnToPool()
{
    m_Piece->Despawn();
}

void TrackPieceRunnerLink::RecycleBranch()
{
    m_Piece->ReleaseChain();
}
} // namespace Game
