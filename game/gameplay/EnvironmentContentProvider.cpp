/*
 * Answers the download side's questions by joining the catalogue's entries with the live
 * environment manager. It keeps no state: each call fetches the manager, catalogue or track
 * generator again, so answers follow their current contents. A missing manager or generator is an
 * ordinary case that yields an empty, null or false answer, or no work.
 */
#include "game/gameplay/EnvironmentContentProvider.h"

#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "game/gameplay/PooledObject.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/GC.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptlibs/pool/PoolManager.h"

namespace Game
{
namespace
{
std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}
} // namespace

// Catalogue order; built-in and ready environments need nothing, and an
// entry whose definition did not load has no index to download for.
std::vector<int32_t> EnvironmentContentProvider::PendingEnvironments()
{
    std::vector<int32_t> pending;
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    // Without loaded definitions no index can be found, so nothing counts as pending.
    if (manager.IsNull() || manager->definitionsByName.IsNull())
        return pending;
    const Ref<EnvironmentCatalog::EntryList> entries = EnvironmentCatalog::GetEntries();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        const Ref<EnvironmentCatalogEntry> entry = entries->get_Item(i);
        if (entry.IsNull() || entry->builtIn)
            continue;
        Ref<EnvironmentDefinition> definition;
        // The catalogue knows names and the manager knows indices; this lookup joins them. The
        // null name is tested first so that it never reaches the map.
        if (entry->name.IsNull() || !manager->definitionsByName->TryGetValue(entry->name, definition) ||
            definition.IsNull())
        {
            EnvironmentManager::Logger().Warning("No loaded environment for the catalogue entry " +
                                                 Utf8(entry->name) + ": nothing to download for it");
            continue;
        }
        // Readiness is asked by the definition's own index, not by the entry's position in the
        // catalogue.
        if (!manager->IsReady(definition->index))
            pending.push_back(definition->index);
    }
    return pending;
}

Ref<brisol::String> EnvironmentContentProvider::GetEntryBundleName(int32_t index)
{
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    return manager.IsNull() ? nullptr : manager->GetEntryBundleName(index);
}

bool EnvironmentContentProvider::IsBuiltIn(int32_t index)
{
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    // With no manager an environment counts as not built in.
    return !manager.IsNull() && manager->IsBuiltIn(index);
}

std::vector<Ref<brisol::String>> EnvironmentContentProvider::DownloadableBundleNames()
{
    std::vector<Ref<brisol::String>> names;
    const Ref<EnvironmentCatalog::EntryList> entries = EnvironmentCatalog::GetEntries();
    for (int32_t i = 0; i < entries->get_Count(); ++i)
    {
        const Ref<EnvironmentCatalogEntry> entry = entries->get_Item(i);
        // Needs neither the manager nor a loaded definition, and does not ask about readiness, so
        // bundles of ready environments are listed too. A bundle shared by two entries appears
        // twice.
        if (!entry.IsNull() && !entry->builtIn && !brisol::IsNullOrEmpty(entry->bundleName.Get()))
            names.push_back(entry->bundleName);
    }
    return names;
}

// Only the despawned instances go: the pieces on the track keep theirs.
void EnvironmentContentProvider::FreeUnusedPieceInstances()
{
    Ref<ScriptLibs::SpawnPool> pool;
    const Ref<TrackGenerator> generator = TrackGenerator::Instance();
    // The pool is looked up only to learn whether it exists; without it there are no models to
    // free and the collection below is skipped as well.
    if (generator.IsNull() || !ScriptLibs::PoolManager::Pools.Get()->TryGetValue(
                                  brisol::NewStringFromUTF8(PooledObject::kModelPoolName), pool))
        return;
    const Ref<TrackGenerator::IdList> ids = generator->GetAllPieceIds();
    for (int32_t i = 0; i < ids->get_Count(); ++i)
    {
        const Ref<PieceDefinition> definition = generator->GetPieceDefinition(ids->get_Item(i));
        // Pieces that are environment-neutral or that the switcher keeps hold on to their
        // despawned instances too.
        if (definition.IsNull() || definition->Variants.IsNull() ||
            EnvironmentSwitcher::IsEnvironmentNeutral(definition.Get()) ||
            EnvironmentSwitcher::IsKept(definition.Get()))
            continue;
        for (const Ref<brisol::String>& variant : definition->Variants->get_Keys())
        {
            Ref<ScriptLibs::PrefabPool> models;
            // Model pools are keyed by the resolved model name, so the variant name has to be
            // converted before the lookup. A variant without a pool is passed over.
            if (PooledObject::ModelPools()->TryGetValue(TrackPiece::ResolvedModelName(variant), models) &&
                !models.IsNull())
                models->DestroyDespawned();
        }
    }
    // Runs once after the loop, so a single collection follows the clearing of all the pools.
    brisol::GC::Collect();
}
} // namespace Game
