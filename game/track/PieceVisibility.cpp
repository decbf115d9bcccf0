// The visibility walk: each frame the pieces ahead of the runner's piece,
// through both exits of every fork, are tested against the camera's reach,
// and pieces behind two turns the same way stay hidden, which would
// otherwise show through the scenery after a U-turn.

#include "game/common/EnginePresence.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/GameObject.h"

#include <vector>

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

// What every piece of one walk measures against, read once at its root.
struct WalkFrame
{
    const TrackPiece* current = nullptr;
    bool hasCamera = false;
    Vector3 camera;
    float viewDistance = 0.0f;
};

struct Step
{
    Ref<TrackPiece> piece;
    bool visible;
    bool rootSide;
    int32_t turns;
    bool forceHidden;
    int32_t depth;
};

WalkFrame ReadFrame()
{
    WalkFrame frame;
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance(); IsPresent(runner))
        frame.current = runner->get_CurrentPiece().Get();
    const Ref<CameraRig> rig = CameraRig::get_Instance();
    const Ref<GameController> controller = GameController::get_Instance();
    // Without a camera or a controller nothing is in reach but the runner's
    // own piece.
    if (IsPresent(rig) && IsPresent(controller))
    {
        frame.hasCamera = true;
        frame.camera = rig->get_Transform()->get_position();
        frame.viewDistance = controller->get_DetailRangeB();
    }
    return frame;
}

bool TurnsLeftOrForks(const TrackPiece& piece)
{
    return TrackGenerator::GoesLeft(piece.Definition.Get());
}

bool TurnsRightOrForks(const TrackPiece& piece)
{
    return TrackGenerator::GoesRight(piece.Definition.Get());
}

// Pieces after a run of same-way bends count as turning too, once the walk
// is a few pieces deep.
bool CountsAsTurn(const TrackPiece& piece, int32_t depth)
{
    if (piece.HasAnyOfThreeTraits())
        return true;
    return depth > 3 && piece.HasTrait(kTraitBlocksSight) && IsPresent(piece.Previous) &&
           piece.Previous->HasTrait(kTraitBlocksSight);
}
} // namespace

void TrackPiece::UpdateVisibility(bool visible, bool rootSide, int32_t turns, bool forceHidden, int32_t depth)
{
    const WalkFrame frame = ReadFrame();
    // An explicit stack rather than recursion: however long the chain, the
    // walk cannot run out of stack. Next is walked before Branch. The stack
    // is kept from frame to frame; a walk started from inside another (by
    // what an activation runs) takes one of its own.
    static std::vector<Step> s_Kept;
    static bool s_KeptInUse = false;
    std::vector<Step> own;
    struct Claim
    {
        bool held;
        explicit Claim(bool free) : held(free) { s_KeptInUse = true; }
        ~Claim()
        {
            if (held)
            {
                s_Kept.clear();
                s_KeptInUse = false;
            }
        }
    } claim(!s_KeptInUse);
    std::vector<Step>& pending = claim.held ? s_Kept : own;
    pending.clear();
    // A piece reached twice in one walk closes a loop in a broken chain: it
    // is walked once, so the walk ends.
    static int32_t s_Walks = 0;
    const int32_t walk = ++s_Walks;
    pending.push_back({Ref<TrackPiece>(this), visible, rootSide, turns, forceHidden, depth});
    while (!pending.empty())
    {
        Step step = std::move(pending.back());
        pending.pop_back();
        // Links are tested for presence once, as their piece is reached.
        if (!IsPresent(step.piece) || step.piece->m_LastWalk == walk)
            continue;
        TrackPiece& piece = *step.piece;
        piece.m_LastWalk = walk;
        bool shown = &piece == frame.current;
        if (!shown && !step.forceHidden)
        {
            const float reach =
                IsPresent(piece.Layout) ? piece.Layout->Radius + frame.viewDistance : frame.viewDistance;
            if (!frame.hasCamera || (frame.camera - piece.Position).get_sqrMagnitude() > reach * reach)
            {
                step.forceHidden = true;
            }
            else
            {
                shown = step.visible;
                if (shown && CountsAsTurn(piece, step.depth) && !piece.IsFork() && !step.rootSide)
                {
                    if (TurnsLeftOrForks(piece))
                        step.turns += 1;
                    if (TurnsRightOrForks(piece))
                        step.turns -= 1;
                }
                if (step.turns >= 2 || step.turns <= -2)
                    step.forceHidden = true;
            }
        }
        if (!piece.CachedObject()->get_activeSelf())
            piece.SetVisible(shown);
        // Read after SetVisible: what its activation ran may have changed the
        // links.
        const bool fork = piece.IsFork() && !step.rootSide;
        if (!piece.Branch.IsNull())
            pending.push_back(
                {piece.Branch, shown, false, fork ? step.turns - 1 : step.turns, step.forceHidden, step.depth + 1});
        if (!piece.Next.IsNull())
            pending.push_back(
                {piece.Next, shown, false, fork ? step.turns + 1 : step.turns, step.forceHidden, step.depth + 1});
    }
}

void TrackPiece::SetVisible(bool visible)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    const bool runnerPresent = IsPresent(runner);
    const bool protectedShown = visible && runnerPresent && runner->IsProtected();
    if ((VisibleState == 1) == visible && (ProtectedState == 1) == protectedShown)
        return;
    // The tree is switched only when the piece's own state changes: a change
    // of the runner's protection alone switches the protected objects and
    // nothing else of the piece.
    if ((VisibleState == 1) != visible)
        get_gameObject()->SetActiveRecursively(visible);
    if (runnerPresent && IsPresent(Layout))
    {
        for (const Ref<PieceLayout::TransformList>& list : {Layout->ProtectedObjects, Layout->ProtectedMarkers})
        {
            if (list.IsNull())
                continue;
            for (int32_t i = 0; i < list->get_Count(); ++i)
            {
                if (const Ref<OrvexEngine::Transform> marker = list->get_Item(i); IsPresent(marker))
                    marker->get_gameObject()->SetActive(protectedShown);
            }
        }
    }
    VisibleState = visible ? 1 : 2;
    ProtectedState = protectedShown ? 1 : 2;
}

} // namespace Game
