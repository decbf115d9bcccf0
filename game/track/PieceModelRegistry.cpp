#include "game/track/PieceModelRegistry.h"

#include "game/data/BundleManager.h"
#include "game/gameplay/Environment.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Type.h"

#include <string>
#include <vector>

namespace Game
{
namespace
{
using VariantMap = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>;

// Once recorded, a variant keeps its model for the process.
brisol::ClassStatic<Ref<VariantMap>> s_VariantModels(+[]() { return brisol::New<VariantMap>(); });
brisol::ClassStatic<Ref<TrackPiece::ModelRecordList>> s_ModelRecords(+[]() {
    return brisol::New<TrackPiece::ModelRecordList>();
});

constexpr int32_t kLastPieceId = 288;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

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
    if (!IsPresent(model))
        return;
    const Ref<ModelRecord> record = brisol::New<ModelRecord>();
    record->Name = path;
    record->Asset = model;
    (*s_ModelRecords)->Add(record);
    if (!(*s_VariantModels)->ContainsKey(variant))
        (*s_VariantModels)->Add(variant, path);
}

// The current environment's variant names, piece by piece in id order.
std::vector<Ref<brisol::String>> CurrentVariantNames()
{
    std::vector<Ref<brisol::String>> names;
    const Ref<TrackGenerator> generator = TrackGenerator::Instance();
    if (!IsPresent(generator))
        return names;
    for (int32_t id = 0; id <= kLastPieceId; ++id)
    {
        const Ref<PieceDefinition> definition = generator->GetPieceDefinition(id);
        if (!definition.IsNull())
            definition->Variants->ForEach([&](const Ref<brisol::String>& variant, float) {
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

Ref<TrackPiece::ModelRecordList> TrackPiece::ModelRecords()
{
    return *s_ModelRecords;
}

Ref<brisol::String> TrackPiece::TryGetModelName(Ref<brisol::String> variant)
{
    Ref<brisol::String> path;
    if (variant.IsNull() || !(*s_VariantModels)->TryGetValue(variant, path))
        return nullptr;
    return path;
}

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
            break;
        }
    for (const char* prefix : PieceModelNames::kPrefixes)
        if (Ref<OrvexEngine::GameObject> model = TryLoad(prefix + text, path))
            return model;
    return nullptr;
}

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
        brisol::FrameRef<brisol::String> variant = Ref<brisol::String>(name);
        brisol::FrameRef<brisol::String> path = ModelPath(variant);
        brisol::FrameRef<OrvexEngine::GameObject> model;
        brisol::FrameRef<OrvexEngine::AssetBundleRequest> request =
            BundleManager::LoadAssetAsync(path, brisol::TypeOf<OrvexEngine::GameObject>());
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
        if (Ref<brisol::String>(path)->GetLength() == 0)
            PathLogger().Error("No model for the piece variant " + brisol::StringToUTF8(variant.Get()));
        Record(variant, path, model);
        co_yield nullptr;
    }
}

} // namespace Game
