#include "game/services/BundleDownload.h"

#include "game/common/BundleNames.h"
#include "game/data/BundleManager.h"
#include "game/data/GameConfig.h"
#include "game/services/FileAddress.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/File.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"

#include <algorithm>
#include <iterator>

namespace Game
{
namespace
{
Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : brisol::StringToUTF8(text.Get());
}

// The server texts are read once, as the configuration stood then.
const std::string& ServerHost()
{
    static const std::string host = GameConfig::GetString(kContentServerHostKey, kDefaultContentServerHost);
    return host;
}

const std::string& ServerPath()
{
    static const std::string path = GameConfig::GetString(kContentServerPathKey, kDefaultContentServerPath);
    return path;
}
} // namespace

BRISOL_REGISTER(BundleLoadedCallback, "Bilm", "Game")
void BundleLoadedCallback::Bind(brisol::ClassBuilder<BundleLoadedCallback>&) {}

BRISOL_REGISTER(BundleFailedCallback, "Bilm", "Game")
void BundleFailedCallback::Bind(brisol::ClassBuilder<BundleFailedCallback>&) {}

BRISOL_REGISTER(BundleDownload, "Bilm", "Game")
void BundleDownload::Bind(brisol::ClassBuilder<BundleDownload>& c)
{
    c.Field("name", &BundleDownload::name, brisol::kFieldPrivate);
    c.Field("version", &BundleDownload::version, brisol::kFieldPrivate);
    c.Field("request", &BundleDownload::request, brisol::kFieldPrivate);
    c.Field("finished", &BundleDownload::finished, brisol::kFieldPrivate);
    c.Field("succeeded", &BundleDownload::succeeded, brisol::kFieldPrivate);
    c.Field("failed", &BundleDownload::failed, brisol::kFieldPrivate);
    c.Field("onLoaded", &BundleDownload::onLoaded, brisol::kFieldPrivate);
    c.Field("onFailed", &BundleDownload::onFailed, brisol::kFieldPrivate);
    c.Method<&BundleDownload::GetProgress>("GetProgress");
    c.Method<&BundleDownload::Abort>("Abort");
    c.Method<&BundleDownload::GetBundleFileName>("GetBundleFileName");
    c.Method<&BundleDownload::GetFolderPath>("GetFolderPath");
    c.Method<&BundleDownload::GetBaseUrl>("GetBaseUrl");
    c.Method<&BundleDownload::IsKnownBundle>("IsKnownBundle");
    c.Method<&BundleDownload::IsCacheMarked>("IsCacheMarked");
}

GameLogger& BundleDownload::Logger()
{
    static GameLogger logger("Game.BundleDownload");
    return logger;
}

void BundleDownload::ctor(Ref<brisol::String> bundleName, int32_t bundleVersion, Ref<BundleLoadedCallback> loaded,
                          Ref<BundleFailedCallback> failedCallback)
{
    name = bundleName.IsNull() ? Text("") : bundleName;
    version = bundleVersion;
    onLoaded = std::move(loaded);
    onFailed = std::move(failedCallback);
}

bool BundleDownload::Succeed(bool cacheOnly, Ref<OrvexEngine::AssetBundle> bundle)
{
    // The result is settled before anyone hears of it: whatever a listener
    // does meanwhile (ask the progress, abort) meets a load that succeeded.
    const bool first = !succeeded && !failed;
    succeeded = succeeded || !failed;
    return first && !onLoaded.IsNull() && onLoaded->Invoke(name, version, cacheOnly, bundle);
}

void BundleDownload::Fail(Ref<brisol::String> error)
{
    const bool first = !succeeded && !failed;
    failed = failed || !succeeded;
    if (first && !onFailed.IsNull())
        onFailed->Invoke(name, version, error);
}

Ref<brisol::IEnumerator> BundleDownload::Start(bool cacheOnly)
{
    co_yield nullptr;
    // An abort before the first frame has reported already: nothing loads.
    if (finished)
        co_return;
    if (!IsKnownBundle(name))
    {
        Fail(Text("Not a bundle of this game: " + Utf8(name)));
        finished = true;
        co_return;
    }
    brisol::FrameRef<brisol::String> path = GetFolderPath(name);
    if (!brisol::Contains(Ref<brisol::String>(path).Get(), Text(kBundleAddressMarker).Get()))
    {
        if (brisol::File::Exists(path))
        {
            Ref<OrvexEngine::AssetBundle> bundle = OrvexEngine::AssetBundle::LoadFromFile(path);
            if (bundle)
                Succeed(cacheOnly, bundle);
            else
                Fail(Text("The bundle file does not load: " + Utf8(path)));
        }
        else
        {
            Fail(Text("No bundle file at " + Utf8(path)));
        }
        finished = true;
        co_return;
    }
    co_yield Ref<brisol::Object>(LoadCached(path, cacheOnly));
}

Ref<brisol::IEnumerator> BundleDownload::LoadCached(Ref<brisol::String> address, bool cacheOnly)
{
    brisol::FrameRef<OrvexEngine::WWW> started = OrvexEngine::WWW::LoadCachedOrDownload(address, version);
    request = started;
    request->set_threadPriority(OrvexEngine::ThreadPriority::High);
    // An abort disposes the request and reports: the wait then ends quietly.
    while (request.Get() == Ref<OrvexEngine::WWW>(started).Get() && !request->get_isDone())
        co_yield nullptr;
    if (request.Get() != Ref<OrvexEngine::WWW>(started).Get())
        co_return;
    const Ref<brisol::String> error = request->get_error();
    if (!brisol::IsNullOrEmpty(error.Get()))
    {
        Logger().Warning("The bundle download failed: " + Utf8(error));
        Fail(error);
    }
    else if (Ref<OrvexEngine::AssetBundle> bundle = request->get_assetBundle(); bundle)
    {
        Succeed(cacheOnly, bundle);
    }
    else
    {
        Logger().Warning("The download of " + Utf8(name) + " holds no bundle");
        Fail(Text("The download holds no bundle"));
    }
    finished = true;
    if (!request.IsNull())
        request->Dispose();
    request = nullptr;
}

void BundleDownload::Abort()
{
    if (!request.IsNull() && !request->get_isDone())
    {
        Logger().Warning("The download of " + Utf8(name) + " is aborted");
        request->Dispose();
        request = nullptr;
    }
    Fail(Text("The load was aborted"));
    finished = true;
}

float BundleDownload::GetProgress()
{
    // A reported success is complete, also while its listeners are told of
    // it: a cache-only load has let its bundle go by then, and the progress
    // a download queue reports for its batch's end would read 98%.
    if (finished || succeeded)
        return 1.0f;
    if (request.IsNull())
        return 0.0f;
    try
    {
        if (request->get_isDone())
            return request->get_assetBundle() ? 1.0f : 0.98f;
        return request->get_progress() * 0.95f;
    }
    catch (const brisol::ScriptException& raised)
    {
        Logger().Warning("No progress of the download of " + Utf8(name) + ": " + raised.GetException()->GetMessageUTF8());
        return 0.0f;
    }
}

Ref<brisol::String> BundleDownload::GetBundleFileName(Ref<brisol::String> bundleName)
{
    return Text(Utf8(bundleName) + kBundleFileSeparator + kBundlePlatformTag + kBundleFileSeparator +
                Utf8(BundleManager::GetVersionTag(bundleName)) + kBundleFileSuffix);
}

Ref<brisol::String> BundleDownload::GetFolderPath(Ref<brisol::String> bundleName)
{
    const std::string path =
        Utf8(OrvexEngine::Application::get_streamingAssetsPath()) + "/" + Utf8(GetBundleFileName(bundleName));
    return Text(GameConfig::GetBool(kBundleDownloadKey, false) ? FileAddressOf(path) : path);
}

Ref<brisol::String> BundleDownload::GetBaseUrl()
{
    if (!GameConfig::GetBool(kRemoteContentKey, true))
        return Text("");
    return Text(ServerHost() + "/" + ServerPath() + "/" + kContentServerFolder + "/");
}

bool BundleDownload::IsKnownBundle(Ref<brisol::String> bundleName)
{
    const std::string wanted = Utf8(bundleName);
    return std::find(std::begin(kKnownBundleNames), std::end(kKnownBundleNames), wanted) !=
           std::end(kKnownBundleNames);
}

bool BundleDownload::IsCacheMarked(Ref<brisol::String> bundleName)
{
    // Every bundle of the table carries the mark.
    return IsKnownBundle(bundleName);
}
} // namespace Game
