#include "game/gameplay/RunnerState.h"

#include "game/gameplay/CameraRig.h"

#include <string>

// The runner's pieces: the search ahead, the extension of the track ahead of
// the runner, the change of the current piece and the recycling of passed
// pieces.
namespace Game
{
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
