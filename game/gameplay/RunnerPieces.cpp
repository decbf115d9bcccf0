#include "game/gameplay/RunnerState.h"

#include "game/common/PieceIdNames.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/EnvironmentDefinition.h"
#include "game/gameplay/EnvironmentManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// The runner's pieces: the search ahead, the extension of the track ahead of
// the runner, the change of the current piece and the recycling of passed
// pieces.
namespace Game
{
namespace
{
constexpr int kSectionExitPieceId = 71;
// The environment data's repeat count is outside input: a run of end pieces
// longer than this is a data fault, not a track.
constexpr int32_t kMaxSectionEndPieces = 64;
} // namespace

RunnerTrackPiece* PlayerCharacter::FindPieceAhead(RunnerTrackPiece* start, float distance, int id)
{
    float summed = 0.0f;
    for (RunnerTrackPiece* piece = start != nullptr ? start : CurrentPiece; piece != nullptr; piece = piece->Next())
    {
        summed += piece->Length();
        if (piece->Id() == id || summed > distance)
            return piece;
    }
    return nullptr;
}

void PlayerCharacter::ExtendTrack(RunnerTrackPiece* piece, float remaining, int budgetA, int budgetB, int depth,
                                  int lane)
{
    const auto exhausted = [&] { return depth > 2 && (remaining <= 0.0f || budgetA < 1 || budgetB < 1); };
    if (exhausted())
        return;
    while (piece != nullptr)
    {
        if (piece->Id() == 70 && piece != CurrentPiece)
        {
            remaining = 0.0f;
            if (depth > 2)
                return;
        }
        int next = lane;
        if (piece->IsLeftTurn())
        {
            next = lane >= 0 ? lane + 2 : 2;
            if (!piece->IsTwoWayTurn())
                piece->SetLaneMarker(1);
        }
        else if (piece->IsLaneShiftLeft())
            next = lane >= 0 ? lane + 1 : 1;
        else if (piece->IsRightTurn())
        {
            next = lane <= 0 ? lane - 2 : -2;
            if (!piece->IsTwoWayTurn())
                piece->SetLaneMarker(-1);
        }
        else if (piece->IsLaneShiftRight())
            next = lane <= 0 ? lane - 1 : -1;
        if (piece->IsTwoWayTurn())
            next = next >= 0 ? next + 2 : 2;

        if (piece->Next() == nullptr)
        {
            piece->ExtendTrack(next);
            if (piece->Next() == nullptr)
                RunnerLog().Warning("PlayerCharacter: the track could not be extended after " + piece->Name());
            if (depth > 2)
                return;
        }
        remaining -= piece->Length();
        budgetA -= piece->LayoutCountA();
        budgetB -= piece->LayoutCountB();
        if (piece->Branch() != nullptr && !(piece->Id() == 72 && !piece->UsesAlternatePath()))
        {
            budgetA /= 2;
            budgetB /= 2;
            ExtendTrack(piece->Branch(), remaining, budgetA, budgetB, depth + 1, lane <= 0 ? lane - 2 : 2);
        }
        piece = piece->Next();
        lane = next;
        ++depth;
        if (exhausted())
            return;
    }
}

void PlayerCharacter::SetCurrentPiece(RunnerTrackPiece* piece)
{
    RunnerTrackPiece* previous = CurrentPiece;
    if (previous != nullptr)
        previous->SetOccupied(false);
    CurrentPiece = piece;
    if (piece != nullptr)
    {
        piece->SetOccupied(true);
        RaisePieceChanged(previous, piece);
    }
    HasTurnedOnPiece = false;
    if (SectionFailed)
        SpawnSectionEnd();
    if (piece != nullptr)
    {
        if (const Ref<CameraRig> rig = CameraRig::get_Instance(); !rig.IsNull())
            rig->yawSpeed = piece->IsTurnPiece() ? 8.0f : 3.5f;
        if (piece->Id() == 282)
            AddScore(2000, false);
    }
    if (previous == nullptr)
        return;
    passedPieces.push_back(previous);
    // Whichever successor of a fork the runner did not take goes, with all
    // spawned after it.
    if (RunnerTrackPiece* branch = previous->Branch(); branch != nullptr)
    {
        RunnerTrackPiece* untaken = piece != branch ? branch : previous->Next();
        if (untaken != nullptr && untaken != piece)
            untaken->RecycleBranch();
    }
    RecyclePassedPieces();
}

// A failed section ends in its exit piece, followed by the environment's
// own run of end pieces. A name in the environment's data that is no piece
// id queues none of them rather than stopping the piece change half-way:
// the passed pieces must still go back to their pools.
void PlayerCharacter::SpawnSectionEnd()
{
    SectionEndSpawned = true;
    if (CurrentPiece == nullptr)
        return;
    std::vector<int> planned;
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    const Ref<EnvironmentDefinition> environment = manager.IsNull() ? nullptr : manager->current;
    if (!environment.IsNull() && environment->count40 > 0)
    {
        const std::string name = brisol::StringToUTF8(environment->text39.Get());
        if (const std::optional<int32_t> id = PieceIdByName(name))
            planned.assign(static_cast<size_t>(std::min(environment->count40, kMaxSectionEndPieces)), *id);
        else
            RunnerLog().Warning("PlayerCharacter: \"" + name + "\" names no piece; the section ends without its end pieces");
    }
    CurrentPiece->SpawnNextPlanned(kSectionExitPieceId, planned);
}

void PlayerCharacter::RecyclePassedPieces()
{
    while (!passedPieces.empty() && static_cast<int32_t>(passedPieces.size()) >= passedPiecesKept)
    {
        RunnerTrackPiece* oldest = passedPieces.front();
        if (oldest->IsInUse())
            return;
        passedPieces.erase(passedPieces.begin());
        oldest->Release();
        oldest->ReturnToPool();
    }
}
} // namespace Game
