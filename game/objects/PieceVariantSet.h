#pragma once

// PieceVariantSet: alternative arrangements of a track piece's props. Each
// use of the piece picks one arrangement allowed at the current level (never
// the same roll twice running when another is possible), takes its props
// from the props pool onto the arrangement's markers, and shapes the
// piece's path nodes after the arrangement's points, which the pickup
// placement then follows.

#include "game/objects/PathNode.h"
#include "game/track/TrackPieceListener.h"
#include "platform/brisol/List.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"

namespace Game
{
using brisol::Ref;

class PieceVariant : public brisol::Object
{
    BRISOL_CLASS(PieceVariant, brisol::Object)

public:
    using TransformList = brisol::List<Ref<OrvexEngine::Transform>>;
    using GameObjectList = brisol::List<Ref<OrvexEngine::GameObject>>;

    void ctor();
    Ref<OrvexEngine::Transform> GetMarker(int32_t index);

    Ref<TransformList> Markers;
    // The prop for the marker of the same index.
    Ref<GameObjectList> Prefabs;
    // Where the first two path nodes go when there are no path points.
    Ref<OrvexEngine::Transform> PathStart;
    Ref<OrvexEngine::Transform> PathEnd;
    Ref<TransformList> PathPoints;
    Ref<TransformList> BonusSpots;
    int32_t MinLevel = 0;
    // The pickup pattern (0 to 3) and offsets the pickup placement reads.
    int32_t PickupMode = 1;
    Ref<brisol::List<float>> PickupOffsets;
};

class PieceVariantSet : public TrackPieceListener
{
    BRISOL_CLASS(PieceVariantSet, TrackPieceListener)

public:
    static constexpr char kPropsPoolName[] = "Props";

    void ctor();

    Ref<PieceVariant> GetVariant();
    int32_t GetPickupMode();
    Ref<brisol::List<float>> GetPickupOffsets();
    Ref<PathNode> get_FirstPathNode() { return FirstPathNode; }
    void ChooseVariant();
    // Spawns the chosen arrangement's props once; the flag goes to every
    // pool spawn.
    void Spawn(bool deferActivation);
    // The props appear once the runner's next piece is theirs (spawning
    // them here unless the track does); reaching and leaving the piece are
    // told to them.
    void ActivateProps();
    void BroadcastFirst();
    void BroadcastSecond();
    void OnPieceIsNext() override { ActivateProps(); }
    void OnPieceEntered() override { BroadcastFirst(); }
    void OnPieceLeft() override { BroadcastSecond(); }
    static constexpr char kActivatedMessage[] = "OnPropActivated";
    static constexpr char kReachedMessage[] = "OnPropReached";
    static constexpr char kPassedMessage[] = "OnPropPassed";

    // Stops following the runner and forgets the choice, so the next use
    // chooses again; props go back to their markers but stay spawned.
    void OnDisable();
    // Stops following the runner and returns the props to the pool.
    void Teardown() override;
    // The teardown of every set under a model going back to its pool, so a
    // reused model shows none of its last props. Without a runner (outside
    // a run) nothing is subscribed and nothing is done.
    static void TeardownUnder(Ref<OrvexEngine::GameObject> model);

    // The roll drawn last by any set.
    static int32_t& LastRoll();
    // The chance of an arrangement's bonus pickup after that many completed
    // special sequences.
    static float BonusChance(int32_t specialSequences);

    Ref<brisol::List<Ref<PieceVariant>>> Variants;
    bool SpawnOnActivate = true;
    bool SecondFlag = true;
    Ref<PieceVariant::GameObjectList> Spawned;
    Ref<PieceVariant::TransformList> Markers;
    int32_t ChosenIndex = -1;
    Ref<PathNode> FirstPathNode;

private:
    int32_t CurrentLevel();
    // False when the set has no path nodes.
    bool ShapePathNodes(const Ref<PieceVariant>& variant);
    // One gem on a bonus spot of the arrangement, once per run, past the
    // special fork's spacing.
    void PlaceBonusPickup(const Ref<PieceVariant>& variant);
};

} // namespace Game
