/*
 * Loads asset bundles, keeps track of those in memory and finds assets in them by bare name. A
 * load settles a version, files an entry under the bundle's name and runs a BundleDownload as a
 * coroutine of this component. The download's callbacks, OnBundleDownloaded and OnBundleFailed,
 * then complete or drop that entry and raise the static events. The asset map, filled from the
 * list inside a bundle, is what LoadAsset and LoadAssetAsync search. Those two reach the manager
 * through the static instance, so they find nothing in bundles until Awake has run.
 */
#include "game/data/BundleManager.h"

#include "game/common/BundleNames.h"
#include "game/data/GameConfig.h"
#include "game/data/ServiceRegistry.h"
#include "game/hud/GameDebugConsole.h"
#include "game/services/BundleRecordCatalog.h"
#include "game/services/HttpHelper.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/NumberParse.h"
#include "platform/brisol/StringFunctions.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Resources.h"
#include "scriptapi/TextAsset.h"
#include "scriptapi/YieldInstruction.h"

#include <cmath>

namespace Game
{
namespace
{
// Null until Awake sets it; the asset lookups test for that and answer null.
brisol::ClassStatic<Ref<BundleManager>> s_Instance;
brisol::StaticEvent<BundleLoadedHandler> s_BundleLoaded;
brisol::StaticEvent<BundleFailedHandler> s_BundleFailed;

// Goes out with the failed event both for a missing list and for an empty one; only the log tells
// the two apart.
constexpr char kNoAssetListError[] = "The bundle lists no assets";

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

// Null becomes the empty text, so a null name and an empty one share the same key in the entry
// map.
std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : brisol::StringToUTF8(text.Get());
}

// The part after the last directory separator: bundles register bare names.
std::string FileNamePart(const Ref<brisol::String>& name)
{
    const std::string text = Utf8(name);
    // "ui/parts/Shop" gives "Shop" and a name without a separator stays whole. "ui/" gives an
    // empty text, which the lookups refuse.
    const size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// The text asset of the resources at the path; null, with the reason, for
// none or another kind of asset.
Ref<brisol::String> ResourceTextOrReason(const char* path, std::string& reason)
{
    const Ref<OrvexEngine::Object> asset =
        OrvexEngine::Resources::Load(Text(path), brisol::TypeOf<OrvexEngine::TextAsset>());
    if (asset.IsNull())
    {
        reason = std::string("no text asset ") + path + " among the resources";
        return nullptr;
    }
    // The static_cast below checks nothing itself, so the class has to be tested first.
    if (!asset->GetClass()->IsSubclassOf(OrvexEngine::TextAsset::StaticClass()))
    {
        reason = std::string(path) + " is no text asset";
        return nullptr;
    }
    return static_cast<OrvexEngine::TextAsset*>(asset.Get())->get_text();
}

// The debug display's status line, in the log and in the debug console's
// text: shown while its switch is on, or always for a failure worth seeing.
void ShowStatus(const std::string& text, bool always)
{
    if (!always && !GameConfig::GetBool(kDebugDisplayKey, false))
        return;
    BundleManager::Logger().Info("[status] " + text);
    GameDebugConsole::SetText(text);
}

// Answers -1, the mark of an unknown version, also when there is no helper or it has no catalogue;
// SettleVersion then goes on to the built-in number.
int32_t CatalogueVersion(const Ref<brisol::String>& bundleName)
{
    const Ref<HttpHelper> helper = ServiceRegistry::Find<HttpHelper>();
    if (helper.IsNull() || helper->catalogue.IsNull())
        return -1;
    return helper->catalogue->GetLatestVersion(bundleName);
}
} // namespace

BRISOL_REGISTER(BundleLoadedHandler, "Bilm", "Game")
void BundleLoadedHandler::Bind(brisol::ClassBuilder<BundleLoadedHandler>&) {}

BRISOL_REGISTER(BundleFailedHandler, "Bilm", "Game")
void BundleFailedHandler::Bind(brisol::ClassBuilder<BundleFailedHandler>&) {}

BRISOL_REGISTER(BundleManager, "Bilm", "Game")
void BundleManager::Bind(brisol::ClassBuilder<BundleManager>& c)
{
    c.Field("versionTable", &BundleManager::versionTable, brisol::kFieldPrivate);
    c.Method<&BundleManager::LoadAsset>("LoadAsset");
    c.Method<&BundleManager::LoadGameObject>("LoadGameObject");
    c.Method<&BundleManager::LoadAssetAsync>("LoadAssetAsync");
    c.Method<&BundleManager::GetAppVersionText>("GetAppVersionText");
    c.Method<&BundleManager::GetBuiltInBundleVersion>("GetBuiltInBundleVersion");
    c.Method<&BundleManager::GetVersionTag>("GetVersionTag");
    c.Method<&BundleManager::get_Instance>("get_Instance");
    c.Method<&BundleManager::add_BundleLoaded>("add_BundleLoaded");
    c.Method<&BundleManager::remove_BundleLoaded>("remove_BundleLoaded");
    c.Method<&BundleManager::add_BundleFailed>("add_BundleFailed");
    c.Method<&BundleManager::remove_BundleFailed>("remove_BundleFailed");
    c.Method<static_cast<Ref<BundleDownload> (BundleManager::*)(Ref<brisol::String>, bool, int32_t, bool, bool)>(
        &BundleManager::LoadBundle)>("LoadBundle");
    c.Method<&BundleManager::LoadBundleRoutine>("LoadBundleRoutine");
    c.Method<&BundleManager::UnloadBundle>("UnloadBundle");
    c.Method<&BundleManager::UnloadBundleAndAbort>("UnloadBundleAndAbort");
    c.Method<&BundleManager::IsBundleLoaded>("IsBundleLoaded");
    c.Method<&BundleManager::IsBundleCached>("IsBundleCached");
    c.Method<&BundleManager::HasCachedVersion>("HasCachedVersion");
    c.Method<&BundleManager::VerifyCachedVersions>("VerifyCachedVersions");
    c.Method<&BundleManager::OnBundleDownloaded>("OnBundleDownloaded");
    c.Method<&BundleManager::OnBundleFailed>("OnBundleFailed");
    c.Method<&BundleManager::get_versionTable>("get_versionTable");
}

GameLogger& BundleManager::Logger()
{
    static GameLogger logger("Game.BundleManager");
    return logger;
}

void BundleManager::ctor()
{
    // An empty table, so that version queries made before Awake have an object to ask; Awake puts
    // a loaded one in its place.
    versionTable = brisol::New<CachedVersionTable>();
}

void BundleManager::Awake()
{
    // A manager that wakes later takes this place, and the static lookups then search its asset
    // map instead.
    s_Instance = Ref<BundleManager>(this);
    BundleRecordCatalog::Load();
    versionTable = brisol::New<CachedVersionTable>();
    versionTable->Load();
}

Ref<BundleManager> BundleManager::get_Instance()
{
    return *s_Instance;
}

void BundleManager::add_BundleLoaded(Ref<BundleLoadedHandler> handler)
{
    s_BundleLoaded.Add(handler);
}
void BundleManager::remove_BundleLoaded(Ref<BundleLoadedHandler> handler)
{
    s_BundleLoaded.Remove(handler);
}
void BundleManager::add_BundleFailed(Ref<BundleFailedHandler> handler)
{
    s_BundleFailed.Add(handler);
}
void BundleManager::remove_BundleFailed(Ref<BundleFailedHandler> handler)
{
    s_BundleFailed.Remove(handler);
}

// The resources are asked first, with the full path, and the bundles second, with the last part
// only. A resource therefore hides a bundled asset, and "a/Hero" and "b/Hero" lead to the same
// bundled "Hero". Null means that neither had it, or that an argument was null.
Ref<OrvexEngine::Object> BundleManager::LoadAsset(Ref<brisol::String> name, Ref<brisol::Type> type)
{
    if (name.IsNull() || type.IsNull())
        return nullptr;
    if (Ref<OrvexEngine::Object> resource = OrvexEngine::Resources::Load(name, type); resource)
        return resource;
    const Ref<BundleManager> manager = *s_Instance;
    if (manager.IsNull())
        return nullptr;
    const std::string part = FileNamePart(name);
    const auto found = manager->assetMap.find(part);
    if (found == manager->assetMap.end() || !found->second || part.empty())
        return nullptr;
    return found->second->LoadAsset(Text(part), type);
}

Ref<OrvexEngine::GameObject> BundleManager::LoadGameObject(Ref<brisol::String> name)
{
    const Ref<OrvexEngine::Object> asset = LoadAsset(name, brisol::TypeOf<OrvexEngine::GameObject>());
    // An asset of another class gives null just like a missing one, so the caller cannot tell the
    // two apart.
    if (asset.IsNull() || !asset->GetClass()->IsSubclassOf(brisol::ClassOf<OrvexEngine::GameObject>()))
        return nullptr;
    return Ref<OrvexEngine::GameObject>::FromObject(asset.Get());
}

// Searches the bundles only: an asset that LoadAsset would find among the resources gives null
// here. Callers must test the request before waiting on it.
Ref<OrvexEngine::AssetBundleRequest> BundleManager::LoadAssetAsync(Ref<brisol::String> name, Ref<brisol::Type> type)
{
    const Ref<BundleManager> manager = *s_Instance;
    if (name.IsNull() || type.IsNull() || manager.IsNull())
        return nullptr;
    const std::string part = FileNamePart(name);
    const auto found = manager->assetMap.find(part);
    if (found == manager->assetMap.end() || !found->second || part.empty())
        return nullptr;
    return found->second->LoadAssetAsync(Text(part), type);
}

// A missing resource gives an empty text and not null, so GetVersionTag can hand the result on to
// the catalogue and to Replace.
Ref<brisol::String> BundleManager::GetAppVersionText()
{
    std::string reason;
    const Ref<brisol::String> text = ResourceTextOrReason(kContentVersionName, reason);
    if (text.IsNull())
    {
        Logger().Error("No content version: " + reason);
        return Text("");
    }
    return brisol::Trim(text.Get());
}

// A missing resource gives the default without a word, while a text that is no integer gives it
// with an error in the log. Trimming comes before parsing, so a line break at the end of the file
// does no harm.
int32_t BundleManager::GetBuiltInBundleVersion()
{
    std::string reason;
    const Ref<brisol::String> text = ResourceTextOrReason(kBuiltInBundleVersionName, reason);
    if (text.IsNull())
        return kDefaultBuiltInBundleVersion;
    int32_t version = 0;
    if (!brisol::TryParseInt32(brisol::Trim(text.Get()).Get(), version))
    {
        Logger().Error("The built-in bundle version is no integer: \"" + Utf8(text) + "\"");
        return kDefaultBuiltInBundleVersion;
    }
    return version;
}

// Prefers the tag recorded for this bundle under the present content version and falls back to the
// content version itself. The separator is exchanged in both cases, so the result can differ from
// the recorded tag.
Ref<brisol::String> BundleManager::GetVersionTag(Ref<brisol::String> bundleName)
{
    const Ref<brisol::String> contentVersion = GetAppVersionText();
    const Ref<BundleRecord> record = BundleRecordCatalog::Find(contentVersion, bundleName);
    const Ref<brisol::String> tag = record.IsNull() ? contentVersion : record->versionTag;
    return brisol::Replace(tag.Get(), Text(kBundleVersionSeparator).Get(), Text(kBundleFileSeparator).Get());
}

// Any version but -1 is taken as given. For -1 the cached table is asked first, then the
// catalogue, then the built-in number: a cached 5 wins over a catalogued 12, and the 12 is used
// only when the table answers -1. A built-in number counts as resolved only when remote content is
// switched off, and that switch defaults to on. The two callers treat an unresolved version
// differently.
int32_t BundleManager::SettleVersion(const Ref<brisol::String>& bundleName, int32_t version, bool& resolved)
{
    resolved = true;
    if (version != -1)
        return version;
    version = versionTable->GetLatest(bundleName);
    if (version == -1)
        version = CatalogueVersion(bundleName);
    if (version == -1)
    {
        version = GetBuiltInBundleVersion();
        resolved = !GameConfig::GetBool(kRemoteContentKey, true);
    }
    return version;
}

Ref<BundleDownload> BundleManager::StartDownload(const Ref<brisol::String>& bundleName, bool cacheOnly,
                                                 int32_t version, bool callerFlag)
{
    Ref<BundleManager> self(this);
    Ref<BundleDownload> download = brisol::New<BundleDownload>(
        bundleName, version, brisol::MakeDelegate<BundleLoadedCallback, &BundleManager::OnBundleDownloaded>(self),
        brisol::MakeDelegate<BundleFailedCallback, &BundleManager::OnBundleFailed>(self));
    BundleEntry entry;
    entry.name = bundleName;
    entry.callerFlag = callerFlag;
    entry.version = version;
    entry.download = download;
    // A bundle loaded already stays with its entry: the engine refuses the
    // second load, and the first must remain reachable to unload.
    if (const auto loaded = entries.find(Utf8(bundleName)); loaded != entries.end())
        entry.bundle = loaded->second.bundle;
    // The entry must be in place before the coroutine starts, because OnBundleDownloaded looks it
    // up by name and unloads a bundle for which it finds none.
    entries[Utf8(bundleName)] = entry;
    // If loads cannot run, the download is returned without being started. Both callers pass it to
    // StopIfStranded, which aborts it.
    if (CanRunLoads())
        StartCoroutine(download->Start(cacheOnly));
    return download;
}

Ref<BundleDownload> BundleManager::LoadBundle(Ref<brisol::String> bundleName, bool cacheOnly, int32_t version,
                                              bool callerFlag, bool watch)
{
    if (bundleName.IsNull())
        bundleName = Text("");
    bool resolved = true;
    version = SettleVersion(bundleName, version, resolved);
    // No entry has been filed at this point, so there is nothing to take back. Listeners still get
    // the failed event, and the caller gets null, which it has to test for.
    if (!resolved)
    {
        Logger().Error("No version of the bundle " + Utf8(bundleName) + " is known");
        HttpHelper::ShowError(Text("bundle.error.title"), Text("No version is known of the bundle " + Utf8(bundleName)));
        RaiseFailed(bundleName, version, Text(""));
        return nullptr;
    }
    Ref<BundleDownload> download = StartDownload(bundleName, cacheOnly, version, callerFlag);
    // The aborted download is still returned, so the caller can look at its state. No watch is
    // started for it, since that is a coroutine of this same component and could not run either.
    if (StopIfStranded(download))
        return download;
    if (watch)
        StartCoroutine(WatchProgress(download));
    return download;
}

bool BundleManager::CanRunLoads()
{
    // The engine's own test for a destroyed object comes first, so that get_gameObject is not
    // called on a component that is gone.
    return OrvexEngine::Object::op_Implicit(Ref<BundleManager>(this)) && get_gameObject()->get_active();
}

// A download runs as a coroutine of this component: on an inactive or
// destroyed one it never starts, or stops where it was, and would never
// report. It is aborted instead, which reports the failure.
bool BundleManager::StopIfStranded(const Ref<BundleDownload>& download)
{
    // A finished load is left alone even on an inactive manager; aborting it would report a
    // failure for a load that has already ended.
    if (download->IsFinished() || CanRunLoads())
        return false;
    Logger().Warning("The bundle manager cannot run the load of " + Utf8(download->name) +
                     ": its object is inactive or gone");
    download->Abort();
    return true;
}

// Unlike LoadBundle, this goes on with the built-in version when none is known, and shows no error
// to the player. The caller learns the outcome from the events or from IsBundleLoaded, as the
// routine itself yields nothing but null.
Ref<brisol::IEnumerator> BundleManager::LoadBundleRoutine(Ref<brisol::String> bundleName, bool cacheOnly,
                                                          int32_t version, bool callerFlag)
{
    brisol::FrameRef<brisol::String> name = bundleName.IsNull() ? Text("") : std::move(bundleName);
    bool resolved = true;
    version = SettleVersion(name, version, resolved);
    if (!resolved)
        Logger().Error("No version of the bundle " + Utf8(name) + " is known; the built-in one is loaded");
    brisol::FrameRef<BundleDownload> download = StartDownload(name, cacheOnly, version, callerFlag);
    // The test is repeated on every step: if another component runs this routine and the manager
    // is switched off meanwhile, the download would never finish and the wait would never end.
    while (!StopIfStranded(download) && !download->IsFinished())
        co_yield nullptr;
}

Ref<brisol::IEnumerator> BundleManager::WatchProgress(Ref<BundleDownload> download)
{
    brisol::FrameRef<BundleDownload> watched = std::move(download);
    // Wakes about every 0.1 seconds until the progress reaches 1, which is the loop's only way
    // out. The display switch is read anew on each round, so it can be turned on in the middle of
    // a load. The conversion to int cuts the fraction off: a progress of 0.456 shows as 45%.
    while (Ref<BundleDownload>(watched)->GetProgress() < 1.0f)
    {
        co_yield Ref<brisol::Object>(brisol::New<OrvexEngine::WaitForSeconds>(0.1f));
        if (GameConfig::GetBool(kDebugDisplayKey, false))
            ShowStatus("Loading " + std::to_string(static_cast<int>(watched->GetProgress() * 100.0f)) + "%",
                       false);
    }
}

void BundleManager::RaiseFailed(const Ref<brisol::String>& bundleName, int32_t version,
                                const Ref<brisol::String>& error)
{
    s_BundleFailed.Invoke(bundleName, version, error);
}

// The list's name is the bundle's file name with the file suffix, if present, exchanged for the
// list suffix. True means only that a list was found: it may hold no names, so a caller that needs
// some must test for that as well.
bool BundleManager::ReadAssetList(const Ref<OrvexEngine::AssetBundle>& bundle, const Ref<brisol::String>& bundleName,
                                  std::vector<std::string>& names)
{
    names.clear();
    std::string fileName = Utf8(BundleDownload::GetBundleFileName(bundleName));
    const std::string suffix = kBundleFileSuffix;
    // The lengths are compared first because the subtraction is unsigned: a name shorter than the
    // suffix would wrap round to a huge position.
    if (fileName.size() >= suffix.size() && fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) == 0)
        fileName.resize(fileName.size() - suffix.size());
    const std::string listName = fileName + kBundleAssetListSuffix;
    // A null bundle takes the same path as a bundle without a list, so callers need no test of
    // their own.
    const Ref<OrvexEngine::Object> asset =
        bundle ? bundle->LoadAsset(Text(listName), brisol::TypeOf<OrvexEngine::TextAsset>()) : nullptr;
    if (asset.IsNull() || !asset->GetClass()->IsSubclassOf(OrvexEngine::TextAsset::StaticClass()))
    {
        Logger().Error("No asset list " + listName + " in the bundle " + Utf8(bundleName));
        return false;
    }
    names = ParseAssetList(Utf8(static_cast<OrvexEngine::TextAsset*>(asset.Get())->get_text()));
    return true;
}

std::vector<std::string> BundleManager::ParseAssetList(const std::string& text)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= text.size())
    {
        // At the last line find answers npos, which min turns into the text's size. For "a\n\nb"
        // the rounds start at 0, 2 and 3 and give "a", a skipped blank and "b"; the next start, 5,
        // is past the size of 4 and ends the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        // Only blank lines are skipped; a name keeps every other character.
        if (line.find_first_not_of(" \t\r\v\f") != std::string::npos)
            names.push_back(line);
        start = end + 1;
    }
    return names;
}

// Ends a download in one of two ways. A cache-only bundle has its version recorded and is let go
// again; any other has its assets registered and stays loaded. The result is true when that
// worked; for a bundle whose entry is gone it just repeats cacheOnly.
bool BundleManager::OnBundleDownloaded(Ref<brisol::String> bundleName, int32_t version, bool cacheOnly,
                                       Ref<OrvexEngine::AssetBundle> bundle)
{
    const std::string key = Utf8(bundleName);
    const auto found = entries.find(key);
    if (found == entries.end())
    {
        // Nobody waits for this bundle any more (it was unloaded meanwhile):
        // left loaded it would keep its file from loading again.
        if (bundle)
            bundle->Unload(false);
        return cacheOnly;
    }
    found->second.bundle = bundle;
    std::vector<std::string> names;
    const bool listed = ReadAssetList(bundle, bundleName, names);
    if (cacheOnly)
    {
        // An empty list fails a cache-only load, whereas the ordinary load further down accepts
        // one and registers nothing.
        const bool stored = listed && !names.empty();
        if (stored)
        {
            versionTable->SetVersion(bundleName, version);
            ShowStatus("Stored " + key, false);
        }
        else
        {
            if (listed)
                Logger().Warning("The bundle " + key + " lists no assets");
            Logger().Warning("The bundle " + key + " was not stored");
            ShowStatus("The bundle " + key + " was not stored", true);
        }
        if (bundle)
            bundle->Unload(false);
        // The entry goes before the events are raised: a handler may ask for the same bundle
        // again, and erasing afterwards would remove the entry of that new load.
        entries.erase(key);
        if (stored)
            s_BundleLoaded.Invoke(bundleName, version, true);
        else
            RaiseFailed(bundleName, version, Text(kNoAssetListError));
        return stored;
    }
    if (!listed)
    {
        Logger().Warning("The bundle " + key + " cannot be used");
        RaiseFailed(bundleName, version, Text(kNoAssetListError));
        return false;
    }
    for (const std::string& name : names)
    {
        // The first bundle to register a name keeps it, as emplace does not overwrite. If two
        // bundles list "Hero", lookups go on reaching the earlier one, and unloading that one
        // removes the name without passing it to the other.
        if (!assetMap.emplace(name, bundle).second)
            Logger().Warning("The asset " + name + " of the bundle " + key +
                             " is registered already: an item with the same key has already been added");
    }
    // Recorded before the event, so that handlers asking about cached versions already see this
    // one.
    versionTable->SetVersion(bundleName, version);
    s_BundleLoaded.Invoke(bundleName, version, false);
    return true;
}

void BundleManager::OnBundleFailed(Ref<brisol::String> bundleName, int32_t version, Ref<brisol::String> error)
{
    Logger().Warning("The bundle " + Utf8(bundleName) + " version " + std::to_string(version) +
                     " failed to load: " + Utf8(error));
    // An entry that holds a bundle survives the failure. StartDownload carries a loaded bundle
    // over into the new entry, so a failed second load must not cost the first one, which is still
    // in use and has to stay reachable for UnloadBundle.
    if (const auto found = entries.find(Utf8(bundleName)); found != entries.end() && !found->second.bundle)
        entries.erase(found);
    RaiseFailed(bundleName, version, error);
}

// Also serves for a bundle that is still loading: its entry disappears, the download runs on, and
// OnBundleDownloaded discards what arrives. An unknown name is ignored.
void BundleManager::UnloadBundle(Ref<brisol::String> bundleName)
{
    const auto found = entries.find(Utf8(bundleName));
    if (found == entries.end())
        return;
    // Kept in a local because erasing the entry destroys the reference it holds, and the bundle is
    // needed after that.
    const Ref<OrvexEngine::AssetBundle> bundle = found->second.bundle;
    // Matches by bundle and not by name, so names that another bundle registered first stay. Since
    // erase answers the following position, the loop steps on by itself only when it removed
    // nothing.
    for (auto asset = assetMap.begin(); asset != assetMap.end();)
        asset = asset->second.Get() == bundle.Get() ? assetMap.erase(asset) : std::next(asset);
    entries.erase(found);
    if (bundle)
        bundle->Unload(true);
}

void BundleManager::UnloadBundleAndAbort(Ref<brisol::String> bundleName)
{
    const auto found = entries.find(Utf8(bundleName));
    // Taken before UnloadBundle, which erases the entry that holds it.
    const Ref<BundleDownload> download = found == entries.end() ? nullptr : found->second.download;
    UnloadBundle(bundleName);
    if (!download.IsNull())
        download->Abort();
}

// An entry alone is not enough: while a first load is under way the entry exists without a bundle,
// and the answer is false.
bool BundleManager::IsBundleLoaded(Ref<brisol::String> bundleName)
{
    const auto found = entries.find(Utf8(bundleName));
    return found != entries.end() && found->second.bundle;
}

// Asks the version table and not the entries, so true says nothing about the bundle being in
// memory.
bool BundleManager::IsBundleCached(Ref<brisol::String> bundleName)
{
    return versionTable->IsUpToDate(bundleName);
}

bool BundleManager::HasCachedVersion(Ref<brisol::String> bundleName, int32_t version)
{
    return versionTable->HasAtLeast(bundleName, version);
}

void BundleManager::VerifyCachedVersions()
{
    versionTable->PruneMissing();
}

// The pointer leads into the entry map and must not be kept across calls that can erase the entry,
// such as UnloadBundle, a failed load or the end of a cache-only one.
const BundleManager::BundleEntry* BundleManager::FindEntry(const std::string& bundleName) const
{
    const auto found = entries.find(bundleName);
    return found == entries.end() ? nullptr : &found->second;
}
} // namespace Game
