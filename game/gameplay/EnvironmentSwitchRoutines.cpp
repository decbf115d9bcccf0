// The switch itself: the routine that runs from the trigger piece to the
// exit piece, the clearing of the old environment's pooled models and the
// rebuild of the track.

#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/EnvironmentRunLink.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "game/gameplay/PooledObject.h"
#include "game/gameplay/RunnerSteps.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/GC.h"
#include "scriptapi/RenderSettings.h"
#include "scriptapi/Resources.h"
#include "scriptapi/Time.h"
#include "scriptapi/YieldInstruction.h"
#include "scriptlibs/pool/PoolManager.h"

#include <set>
#include <vector>

namespace Game
{
namespace
{
Ref<TrackPiece> LastOfChain(Ref<TrackPiece> piece)
{
    for (int32_t steps = 0; !piece.IsNull() && !piece->Next.IsNull() && steps < 100000; ++steps)
        piece = piece->Next;
    return piece;
}
// Destroys every instance of a model and forgets its prefab pool, under
// every name that led to it (variants may share a model), so a later table
// that shows the model again preloads it afresh.
void DestroyModelPool(const Ref<ScriptLibs::SpawnPool>& pool, const Ref<ScriptLibs::PrefabPool>& models)
{
    // Destroying the instances lets go of the prefab: its entry is found first.
    const Ref<OrvexEngine::Transform> prefab = models->prefab;
    models->DestroyAll();
    if (OrvexEngine::Object::op_Implicit(prefab))
    {
        const Ref<brisol::String> prefabName = prefab->get_name();
        Ref<OrvexEngine::Transform> listed;
        if (pool->get_Prefabs()->TryGetValue(prefabName, listed) && listed.Get() == prefab.Get())
            pool->RemovePrefabPool(models, prefabName);
    }
    const Ref<PooledObject::ModelPoolMap> names = PooledObject::ModelPools();
    std::vector<Ref<brisol::String>> forgotten;
    names->ForEach(
        [&](const Ref<brisol::String>& name, const Ref<ScriptLibs::PrefabPool>& held)
        {
            if (held.Get() == models.Get())
                forgotten.push_back(name);
        });
    for (const Ref<brisol::String>& name : forgotten)
        names->Remove(name);
}

// The loaded model pools of the definition's variants.
std::vector<Ref<ScriptLibs::PrefabPool>> ModelPoolsOf(const PieceDefinition& definition)
{
    std::vector<Ref<ScriptLibs::PrefabPool>> pools;
    if (definition.Variants.IsNull())
        return pools;
    for (const Ref<brisol::String>& variant : definition.Variants->get_Keys())
    {
        Ref<ScriptLibs::PrefabPool> models;
        if (PooledObject::ModelPools()->TryGetValue(TrackPiece::ResolvedModelName(variant), models) &&
            !models.IsNull())
            pools.push_back(models);
    }
    return pools;
}

// The model pools the switch must leave alone: those of the pieces it
// keeps and of the environment-neutral ones it runs on. Pieces of both kinds
// may share a model with the old environment's (one special straight shows
// many rows); destroying it would pull the road from under the runner.
std::set<const ScriptLibs::PrefabPool*> SparedModelPools(TrackGenerator& generator, TrackGenerator::IdList& ids)
{
    std::set<const ScriptLibs::PrefabPool*> spared;
    for (int32_t i = 0; i < ids.get_Count(); ++i)
    {
        const Ref<PieceDefinition> definition = generator.GetPieceDefinition(ids.get_Item(i));
        if (definition.IsNull() ||
            !(EnvironmentSwitcher::IsEnvironmentNeutral(definition.Get()) || EnvironmentSwitcher::IsKept(definition.Get())))
            continue;
        for (const Ref<ScriptLibs::PrefabPool>& models : ModelPoolsOf(*definition))
            spared.insert(models.Get());
    }
    return spared;
}
} // namespace

Ref<brisol::IEnumerator> EnvironmentSwitcher::WaitForFog()
{
    const float start = OrvexEngine::Time::get_time();
    while (OrvexEngine::RenderSettings::get_fogDensity() < 1.0f)
    {
        if (OrvexEngine::Time::get_time() - start > kFogWaitLimit)
        {
            Logger().Warning("The white-out never came: the switch goes on without it");
            co_return;
        }
        co_yield nullptr;
    }
}

Ref<brisol::IEnumerator> EnvironmentSwitcher::SwitchRoutine()
{
    SetState(2);
    switchPending = false;
    co_yield StartCoroutine(ClearPoolsRoutine());
    ReleaseEnvironmentMaterials();
    AskRunnerStep("StartWhiteOut", {0.2f, 1.0f});
    co_yield StartCoroutine(WaitForFog());

    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    const Ref<BundleManager> bundles = BundleManager::get_Instance();
    if (!manager.IsNull() && !bundles.IsNull())
        if (const Ref<brisol::String> old = manager->GetEntryBundleName(previousEnvironment); !old.IsNull())
            bundles->UnloadBundle(old);
    co_yield OrvexEngine::Resources::UnloadUnusedAssets();
    brisol::GC::Collect();
    co_yield nullptr;

    SetState(3);
    if (!manager.IsNull() && !bundles.IsNull())
        if (const Ref<brisol::String> bundle = manager->GetEntryBundleName(targetEnvironment); !bundle.IsNull())
            co_yield StartCoroutine(
                bundles->LoadBundleRoutine(bundle, false, -1, manager->IsBuiltIn(targetEnvironment)));
    if (const Ref<TrackGenerator> generator = TrackGenerator::Instance(); !generator.IsNull())
    {
        generator->BuildPieceTable(targetEnvironment);
        // The new table's variants live in the new environment's model
        // folder and spawn from model pools of their own: without them the
        // new pieces would come without models (and without a path).
        TrackPiece::BuildModelRegistry();
        TrackPiece::PreloadModels();
    }
    AskRunnerStep("ResetWhiteOut");
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(4.0f);
    AskRunnerStep("StartWhiteOut", {0.2f, 1.0f});
    co_yield StartCoroutine(WaitForFog());

    // The target's start prefab brings the screen overlay the runner fades
    // from now on, white and at full strength under the white-out.
    if (EnvironmentRunLink* run = EnvironmentRunLink::Find())
    {
        run->SetEnvironmentIndex(targetEnvironment);
        run->ReloadEnvironmentStart(1.0f);
    }
    LoadEnvironmentMaterials(targetEnvironment);
    SwapMusic(targetEnvironment);
    RebuildTrack();
    AskRunnerStep("ResetWhiteOut");

    const Ref<TrackGenerator> generator = TrackGenerator::Instance();
    const Ref<PieceDefinition> exit = generator.IsNull() ? nullptr : generator->GetPieceDefinition(kExitPieceId);
    if (exit.IsNull())
    {
        Logger().Error("No exit piece to end the switch on");
        co_return;
    }
    exitPlannedTime = OrvexEngine::Time::get_time();
    exit->Environment = targetEnvironment;
    if (const Ref<TrackPiece> last = LastOfChain(RunnerPiece()); !last.IsNull())
        generator->PlannedList->Add(last->PieceId);
    generator->PlannedList->Add(kExitPieceId);
    SetState(5);
    co_yield nullptr;
    for (;;)
    {
        const Ref<TrackPiece> piece = RunnerPiece();
        if (!piece.IsNull() && (piece->PieceId == kExitPieceId ||
                                (!piece->Next.IsNull() && piece->Next->PieceId == piece->PieceId)))
            break;
        co_yield nullptr;
    }
    AskRunnerStep("StartTunnelFogFadeOut");
}

Ref<brisol::IEnumerator> EnvironmentSwitcher::ClearPoolsRoutine()
{
    SetState(2);
    Ref<ScriptLibs::SpawnPool> pool;
    const Ref<TrackGenerator> generator = TrackGenerator::Instance();
    if (generator.IsNull() ||
        !ScriptLibs::PoolManager::Pools.Get()->TryGetValue(brisol::NewStringFromUTF8(PooledObject::kModelPoolName),
                                                          pool))
        co_return;
    const Ref<TrackGenerator::IdList> ids = generator->GetAllPieceIds();
    const std::set<const ScriptLibs::PrefabPool*> spared = SparedModelPools(*generator, *ids);
    const Ref<TrackGenerator::IdList> cleared = brisol::New<TrackGenerator::IdList>();
    for (int32_t i = 0; i < ids->get_Count(); ++i)
    {
        const int32_t id = ids->get_Item(i);
        const Ref<PieceDefinition> definition = generator->GetPieceDefinition(id);
        if (definition.IsNull() || IsEnvironmentNeutral(definition.Get()) || IsKept(definition.Get()))
        {
            co_yield nullptr;
            continue;
        }
        std::vector<Ref<brisol::String>> variants;
        if (!definition->Variants.IsNull())
            for (const Ref<brisol::String>& variant : definition->Variants->get_Keys())
                variants.push_back(variant);
        for (const Ref<brisol::String>& variant : variants)
        {
            Ref<ScriptLibs::PrefabPool> models;
            if (PooledObject::ModelPools()->TryGetValue(TrackPiece::ResolvedModelName(variant), models) &&
                !models.IsNull() && spared.count(models.Get()) == 0)
                DestroyModelPool(pool, models);
            co_yield nullptr;
            cleared->Add(id);
        }
        co_yield nullptr;
    }
    generator->RemovePieces(cleared);
    timings->set_Item(2, OrvexEngine::Time::get_time() - triggerTime);
}

Ref<brisol::IEnumerator> EnvironmentSwitcher::RebuildTrackRoutine()
{
    RebuildTrack();
    co_return;
}

// The new table's candidate buffer; the pieces already laid keep their
// models until the runner passes them.
void EnvironmentSwitcher::RebuildTrack()
{
    SetState(4);
    const float start = OrvexEngine::Time::get_time();
    if (const Ref<TrackGenerator> generator = TrackGenerator::Instance(); !generator.IsNull())
        generator->ResetCandidateBuffer();
    timings->set_Item(4, OrvexEngine::Time::get_time() - start);
}
} // namespace Game
