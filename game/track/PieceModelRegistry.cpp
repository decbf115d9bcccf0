/*
 * Maps the variant names of the current environment's pieces to resource paths and loaded models,
 * then fills the model spawn pool with them. The work has two steps in a fixed order: a build
 * clears the shared record list and refills it, and a preload turns those records into prefab
 * pools keyed by path. Both steps exist as a blocking method and as a coroutine that spreads the
 * load over frames. The variant-to-path map outlives the records, so names can still be resolved
 * after a preload.
 */
#include "game/track/PieceModelRegistry.h"

#include "game/data/BundleManager.h"
#include "game/gameplay/Environment.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Debug.h"
#include "scriptlibs/pool/SpawnPool.h"

#include <string>
#include <vector>

namespace Game
{
namespace
{
using VariantMap = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>;

// Once recorded, a variant keeps its model for the process.
brisol::ClassStatic<Ref<VariantMap>> s_VariantModels(+[]() { return brisol::New<VariantMap>(); });
// Shared by the build and preload methods. Each build empties it first, while the variant map
// above only grows.
brisol::ClassStatic<Ref<TrackPiece::ModelRecordList>> s_ModelRecords(+[]() {
    return brisol::New<TrackPiece::ModelRecordList>();
});

// The last id is included, so a full pass asks the generator for 289 ids, 0 to 288.
constexpr int32_t kLastPieceId = 288;

bool StartsWith(const std::string& text, const char* prefix)
{
    // A search backwards from position 0 can match only at the start: "t0_a" gives 0 for "t0_",
    // and "xt0_a" gives npos.
    return text.rfind(prefix, 0) == 0;
}

// Writes found only when the model is live, so after a miss the caller still has the value it put
// there before.
Ref<OrvexEngine::GameObject> TryLoad(const std::string& path, Ref<brisol::String>& found)
{
    const Ref<brisol::String> tried = brisol::NewStringFromUTF8(path.c_str());
    const Ref<OrvexEngine::GameObject> model = BundleManager::LoadGameObject(tried);
    if (IsPresent(model))
        found = tried;
    return IsPresent(model) ? model : nullptr;
}
Ref<OrvexEngine::GameObject> AsGameObject(const Ref<OrvexEngine::Object>& asset)
{
    // The class is checked before the cast, so an asset of another type counts as no model.
    if (asset.IsNull() || !asset->GetClass()->IsSubclassOf(brisol::ClassOf<OrvexEngine::GameObject>()))
        return nullptr;
    return Ref<OrvexEngine::GameObject>::FromObject(asset.Get());
}

GameLogger& PathLogger()
{
    static GameLogger logger("TrackPiece");
    return logger;
}

// A live model is recorded; its variant keeps the first path it had.
void Record(const Ref<brisol::String>& variant, const Ref<brisol::String>& path,
            const Ref<OrvexEngine::GameObject>& model)
{
    // A failed load leaves both the list and the map untouched, so the variant stays unresolved
    // and a later build can try it again.
    if (!IsPresent(model))
        return;
    const Ref<ModelRecord> record = brisol::New<ModelRecord>();
    record->Name = path;
    record->Asset = model;
    (*s_ModelRecords)->Add(record);
    // If a variant was first found under "Track/Env0/" and a later build finds it under "Track/",
    // the new record carries the new path but the map still answers with the old one.
    if (!(*s_VariantModels)->ContainsKey(variant))
        (*s_VariantModels)->Add(variant, path);
}

// The current environment's variant names, piece by piece in id order.
std::vector<Ref<brisol::String>> CurrentVariantNames()
{
    std::vector<Ref<brisol::String>> names;
    const Ref<TrackGenerator> generator = TrackGenerator::Instance();
    // Without a generator the list is empty, and a build then ends with no records.
    if (!IsPresent(generator))
        return names;
    for (int32_t id = 0; id <= kLastPieceId; ++id)
    {
        const Ref<PieceDefinition> definition = generator->GetPieceDefinition(id);
        if (!definition.IsNull())
            definition->Variants->ForEach([&](const Ref<brisol::String>& variant, float) {
                // An empty name would turn into a bare folder path, so it is left out. A variant
                // used by two definitions is listed twice and gets two records.
                if (!variant.IsNull() && variant->GetLength() > 0)
                    names.push_back(variant);
            });
    }
    return names;
}
} // namespace

BRISOL_REGISTER(ModelRecord, "Bilm", "Game")
void ModelRecord::Bind(brisol::ClassBuilder<ModelRecord>& c)
{
    c.Field("Name", &ModelRecord::Name);
    c.Field("Asset", &ModelRecord::Asset);
}

// Hands out the shared list itself, not a copy: the next build or PreloadModels empties it under
// whoever holds it.
Ref<TrackPiece::ModelRecordList> TrackPiece::ModelRecords()
{
    return *s_ModelRecords;
}

// Null means that the variant is null or that no build has recorded a live model for it.
Ref<brisol::String> TrackPiece::TryGetModelName(Ref<brisol::String> variant)
{
    Ref<brisol::String> path;
    if (variant.IsNull() || !(*s_VariantModels)->TryGetValue(variant, path))
        return nullptr;
    return path;
}

// An unrecorded variant gets a path that is not checked against the resources: "t1_a" becomes
// "Track/Env0/t1_a".
Ref<brisol::String> TrackPiece::ResolvedModelName(Ref<brisol::String> variant)
{
    if (Ref<brisol::String> recorded = TryGetModelName(variant); !recorded.IsNull())
        return recorded;
    return brisol::NewStringFromUTF8((PieceModelNames::kDefaultPrefix + brisol::StringToUTF8(variant.Get())).c_str());
}

// Loads by trial until a folder has the model. For "ts_a" the first try is "Track/Special/ts_a",
// then come the seven folders in their order, starting with "Track/ts_a". When none has it, the
// result is null and path is an empty string, not null.
Ref<OrvexEngine::GameObject> TrackPiece::ResolveModel(Ref<brisol::String> name, Ref<brisol::String>& path)
{
    path = brisol::NewStringFromUTF8("");
    if (name.IsNull())
        return nullptr;
    const std::string text = brisol::StringToUTF8(name.Get());
    for (const PieceModelNames::PreferredFolder& folder : PieceModelNames::kTriedFirst)
        if (StartsWith(text, folder.marker))
        {
            if (Ref<OrvexEngine::GameObject> model = TryLoad(folder.prefix + text, path))
                return model;
            // A miss in the preferred folder is not final; the general list below still runs and
            // includes that folder again.
            break;
        }
    for (const char* prefix : PieceModelNames::kPrefixes)
        if (Ref<OrvexEngine::GameObject> model = TryLoad(prefix + text, path))
            return model;
    return nullptr;
}

// Picks the folder from the name alone and loads nothing, as a background request needs one path
// up front: "t2_a" gives "Track/Env2/t2_a", and a name without a known marker goes under "Track/".
Ref<brisol::String> TrackPiece::ModelPath(Ref<brisol::String> name)
{
    const std::string text = name.IsNull() ? std::string() : brisol::StringToUTF8(name.Get());
    for (const PieceModelNames::PreferredFolder& folder : PieceModelNames::kLoadFolders)
        if (StartsWith(text, folder.marker))
            return brisol::NewStringFromUTF8((folder.prefix + text).c_str());
    return brisol::NewStringFromUTF8((PieceModelNames::kOtherLoadPrefix + text).c_str());
}

void TrackPiece::BuildModelRegistry()
{
    (*s_ModelRecords)->Clear();
    for (const Ref<brisol::String>& variant : CurrentVariantNames())
    {
        Ref<brisol::String> path;
        const Ref<OrvexEngine::GameObject> model = ResolveModel(variant, path);
        Record(variant, path, model);
    }
}

Ref<brisol::IEnumerator> TrackPiece::BuildModelRegistryAsync()
{
    (*s_ModelRecords)->Clear();
    for (const Ref<brisol::String>& name : CurrentVariantNames())
    {
        // Values needed after a yield are held in FrameRefs. The names themselves were gathered
        // before the first yield, so a change of environment midway does not alter this pass.
        brisol::FrameRef<brisol::String> variant = Ref<brisol::String>(name);
        brisol::FrameRef<brisol::String> path = ModelPath(variant);
        brisol::FrameRef<OrvexEngine::GameObject> model;
        brisol::FrameRef<OrvexEngine::AssetBundleRequest> request =
            BundleManager::LoadAssetAsync(path, brisol::TypeOf<OrvexEngine::GameObject>());
        // Without a request there is nothing to wait for, so the model is searched for at once in
        // all folders, and the path becomes the one that was found.
        if (!Ref<OrvexEngine::AssetBundleRequest>(request).IsNull())
        {
            co_yield Ref<brisol::Object>(Ref<OrvexEngine::AssetBundleRequest>(request));
            model = AsGameObject(request->get_asset());
        }
        else
        {
            Ref<brisol::String> found;
            model = ResolveModel(variant, found);
            path = found;
        }
        // ResolveModel leaves the path empty when no folder had the model; a path from ModelPath
        // has a folder in front and is never empty.
        if (Ref<brisol::String>(path)->GetLength() == 0)
            PathLogger().Error("No model for the piece variant " + brisol::StringToUTF8(variant.Get()));
        Record(variant, path, model);
        // Gives up the frame after each variant, so the blocking searches of the fallback do not
        // pile up in one frame.
        co_yield nullptr;
    }
}

namespace
{
// The model's own prefab pool in the model pool; null when it already had
// one (several variants may show the same model).
Ref<ScriptLibs::PrefabPool> NewModelPool(const Ref<ScriptLibs::SpawnPool>& pool, const Ref<ModelRecord>& record)
{
    // Pools are keyed by the prefab's transform. The asset must be live here, which both callers
    // check first.
    const Ref<OrvexEngine::Transform> prefab = record->Asset->get_transform();
    if (!pool->GetPrefabPool(prefab).IsNull())
        return nullptr;
    return brisol::New<ScriptLibs::PrefabPool>(prefab);
}

void RegisterModelPool(const Ref<ModelRecord>& record, const Ref<ScriptLibs::PrefabPool>& prefabPool)
{
    const Ref<PooledObject::ModelPoolMap> pools = PooledObject::ModelPools();
    // The first pool registered under a path stays; later records with the same path change
    // nothing.
    if (!record->Name.IsNull() && !pools->ContainsKey(record->Name))
        pools->Add(record->Name, prefabPool);
}
} // namespace

// Needs a finished build, since it works through the records and empties them at the end.
void TrackPiece::PreloadModels()
{
    const Ref<ScriptLibs::SpawnPool> pool = FindSpawnPool(kModelPoolName);
    if (pool.IsNull())
    {
        Logger().Error("There is no model pool to preload the piece models into");
        return;
    }
    const Ref<ModelRecordList> records = *s_ModelRecords;
    for (int32_t i = 0; i < records->get_Count(); ++i)
    {
        const Ref<ModelRecord> record = records->get_Item(i);
        // The asset was live when recorded but may have been destroyed since.
        if (record.IsNull() || !IsPresent(record->Asset))
            continue;
        Ref<ScriptLibs::PrefabPool> prefabPool = NewModelPool(pool, record);
        if (prefabPool.IsNull())
        {
            // A model another variant showed first: this variant's path
            // spawns from the same pool.
            prefabPool = pool->GetPrefabPool(record->Asset->get_transform());
        }
        else
        {
            // The renderers this device does not draw are removed from the preloaded instances
            // now, so that cost does not fall into the run. A null list counts as empty.
            const Ref<ScriptLibs::TransformList> preloaded = pool->CreatePrefabPool(prefabPool);
            for (int32_t j = 0; !preloaded.IsNull() && j < preloaded->get_Count(); ++j)
                StripRenderers(preloaded->get_Item(j)->get_gameObject());
        }
        RegisterModelPool(record, prefabPool);
    }
    records->Clear();
}

Ref<brisol::IEnumerator> TrackPiece::PreloadModelsAsync()
{
    brisol::FrameRef<ScriptLibs::SpawnPool> pool = FindSpawnPool(kModelPoolName);
    if (Ref<ScriptLibs::SpawnPool>(pool).IsNull())
    {
        OrvexEngine::Debug::Log(brisol::NewStringFromUTF8("There is no model pool to preload the piece models into"));
        co_return;
    }
    brisol::FrameRef<ModelRecordList> records = *s_ModelRecords;
    // The count is read anew each turn, because the list is shared and may change between frames.
    for (int32_t i = 0; i < Ref<ModelRecordList>(records)->get_Count(); ++i)
    {
        brisol::FrameRef<ModelRecord> record = Ref<ModelRecordList>(records)->get_Item(i);
        if (Ref<ModelRecord>(record).IsNull() || !IsPresent(record->Asset))
            continue;
        brisol::FrameRef<ScriptLibs::PrefabPool> prefabPool = NewModelPool(pool, record);
        if (Ref<ScriptLibs::PrefabPool>(prefabPool).IsNull())
        {
            RegisterModelPool(record, pool->GetPrefabPool(record->Asset->get_transform()));
            continue;
        }
        // Created before the call because the pool fills it over several frames; the stripping
        // below reads it after the wait.
        brisol::FrameRef<ScriptLibs::TransformList> preloaded = brisol::New<ScriptLibs::TransformList>();
        co_yield Ref<brisol::Object>(pool->CreatePrefabPoolOverFrames(prefabPool, preloaded));
        // One instance stripped a frame.
        for (int32_t j = 0; j < Ref<ScriptLibs::TransformList>(preloaded)->get_Count(); ++j)
        {
            StripRenderers(preloaded->get_Item(j)->get_gameObject());
            co_yield nullptr;
        }
        // Registered last, so the path leads to this pool only once its preloaded instances are
        // stripped.
        RegisterModelPool(record, prefabPool);
    }
}

} // namespace Game
