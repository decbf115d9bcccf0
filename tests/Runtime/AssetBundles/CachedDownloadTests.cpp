/*
 * Runs cached downloads end to end against a local HTTP server and checks what reaches the bundle
 * cache and how often the server is asked. SetUp builds one bundle and keeps its bytes, the server
 * picks its reply from words in the requested address, and WaitForWWW drives loading until the
 * download is done. GivesTheTexture then proves that the result is a usable bundle. The cache
 * folder lasts for the whole suite while the server is new for each test, so request counts start
 * afresh but stored entries do not, and the tests use different addresses.
 */
#include "Runtime/Caching/Cache.h"
#include "Runtime/Caching/CacheEntryName.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "scriptapi/AssetBundle.h"
#include "scriptapi/Texture2D.h"
#include "scriptapi/WWW.h"
#include "tests/Runtime/AssetBundles/BundleEngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace
{
using brisol::Ref;

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the bundle's bytes unchanged. A file that can't be opened reads as an
    // empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Polled as a frame polls it: the cache's lookups are integrated meanwhile.
void WaitForWWW(OrvexEngine::WWW& www)
{
    // Gives up after 5000 passes of at least 1 ms, about five seconds or more, and returns without
    // failing; a test that depends on completion asserts get_isDone afterwards.
    for (int wait = 0; wait < 5000 && !www.get_isDone(); ++wait)
    {
        GetPreloadManager().UpdatePreloading();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::set<std::string> FilesOf(const std::string& folder)
{
    // A set makes the comparison independent of the order in which the directory is listed. A
    // folder that does not exist throws.
    std::set<std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        files.insert(item.path().filename().string());
    return files;
}

class CachedDownloadTest : public BundleEngineTest
{
protected:
    void SetUp() override
    {
        BundleEngineTest::SetUp();
        PlatformWebRequest::InstallCallbacks();
        // A download made while the index is still read is not stored.
        GetBundleCache().WaitForIndex();
        TestContent content;
        content.CopyFromDemo("textures/Corners.png");
        content.Write("assets.objects", R"(
object Texture2D 2 from "textures/Corners.png" resource "Assets/Textures/Corners.png"
  m_Name: "Corners"
)");
        // Only the bytes are kept for the server; the file name "served" plays no part in the
        // addresses the tests request.
        m_Bundle = ReadFile(Build(content, "served"));
    }

    // The loaded bundle's texture, then the bundle unloaded with its objects.
    static bool GivesTheTexture(OrvexEngine::WWW& www)
    {
        Ref<OrvexEngine::AssetBundle> bundle = www.get_assetBundle();
        if (!bundle)
            return false;
        // The answer is taken before Unload(true), which destroys the loaded texture along with
        // the bundle.
        const bool found = static_cast<bool>(bundle->LoadAsset(Text("corners"), brisol::TypeOf<OrvexEngine::Texture2D>()));
        bundle->Unload(true);
        return found;
    }

    std::string m_Bundle;
    // Declared after m_Bundle and so destroyed before it, because the handler reads that string
    // through this. Words are matched anywhere in the target and "missing" is tested first, so an
    // address meant to give the bundle must contain neither "missing" nor "page".
    LoopbackHttpServer m_Server{[this](const LoopbackRequest& request) {
        LoopbackReply reply;
        if (request.target.find("missing") != std::string::npos)
        {
            reply.status = 404;
            reply.reason = "Not Found";
            return reply;
        }
        reply.body = request.target.find("page") != std::string::npos ? "<html>no bundle</html>" : m_Bundle;
        return reply;
    }};
};

TEST_F(CachedDownloadTest, AMissIsDownloadedIntoTheCacheAndLoadedFromThereAndAHitAsksNoServer)
{
    const std::string url = m_Server.Url("/bundles/stored.bundle?visit=1");
    // Version 5 enters the entry's name as a hash, the same way the download below names it, so
    // the path can be worked out in advance. With false the call only names the folder and does
    // not create it.
    const std::string entry = GetBundleCache().GetPath(CacheEntryName(url, CacheVersionHash(5)), false);
    LogCapture log;
    // Taken before the download, so that the time written to __info must lie between this and the
    // moment it is checked.
    const int64_t start = Cache::Now();
    Ref<OrvexEngine::WWW> first = OrvexEngine::WWW::LoadCachedOrDownload(Text(url), 5);
    WaitForWWW(*first);
    ASSERT_TRUE(first->get_isDone());
    EXPECT_FALSE(first->get_error());
    const std::string console = log.TakeConsoleText();
    EXPECT_NE(console.find("starting www download: " + url + "\n"), std::string::npos) << console;
    // Both lines appear for a miss: the body is first stored, and the bundle is then loaded from
    // the cache entry.
    EXPECT_NE(console.find("loading from cache: " + url + "\n"), std::string::npos) << console;
    EXPECT_EQ(first->get_progress(), 1.0f);
    EXPECT_TRUE(GivesTheTexture(*first));
    EXPECT_EQ(m_Server.Requests().size(), 1u);

    // The entry is named by the SHA-1 of the file name and hash; no writer's lock is left.
    EXPECT_EQ(FilesOf(entry), (std::set<std::string>{"__data", "__info"}));
    std::istringstream info(ReadFile(entry + "/__info"));
    std::string expiry, time, count, file, rest;
    info >> expiry >> time >> count >> file >> rest;
    EXPECT_EQ(expiry, "-1");
    EXPECT_GE(std::stoll(time), start);
    EXPECT_LE(std::stoll(time), Cache::Now());
    // The fifth read finds the end of the file and leaves rest empty, hence the trailing space in
    // the expected text.
    EXPECT_EQ(count + " " + file + " " + rest, "1 __data ");
    first->Dispose();

    Ref<OrvexEngine::WWW> again = OrvexEngine::WWW::LoadCachedOrDownload(Text(url), 5);
    WaitForWWW(*again);
    EXPECT_TRUE(GivesTheTexture(*again));
    EXPECT_EQ(m_Server.Requests().size(), 1u);
    // The earlier take emptied the console text, so this covers only the second request, which was
    // a hit.
    EXPECT_EQ(log.TakeConsoleText().find("starting www download"), std::string::npos);
    again->Dispose();

    // Version 6 gives another hash and so another entry; the stored version 5 does not satisfy it
    // and the server is asked a second time.
    Ref<OrvexEngine::WWW> newer = OrvexEngine::WWW::LoadCachedOrDownload(Text(url), 6);
    WaitForWWW(*newer);
    EXPECT_TRUE(GivesTheTexture(*newer));
    EXPECT_EQ(m_Server.Requests().size(), 2u);
    newer->Dispose();
}

TEST_F(CachedDownloadTest, ACachedDownloadGivesOnlyItsBundleAndAFailedTransferItsError)
{
    Ref<OrvexEngine::WWW> missing =
        OrvexEngine::WWW::LoadCachedOrDownload(Text(m_Server.Url("/missing.bundle")), 1);
    WaitForWWW(*missing);
    // A failed transfer also counts as done; the failure shows only in get_error and in the absent
    // bundle.
    ASSERT_TRUE(missing->get_isDone());
    ASSERT_TRUE(missing->get_error());
    EXPECT_NE(brisol::StringToUTF8(missing->get_error().Get()).find("404"), std::string::npos);
    EXPECT_FALSE(missing->get_assetBundle());
    EXPECT_FALSE(std::filesystem::exists(
        GetBundleCache().GetPath(CacheEntryName(m_Server.Url("/missing.bundle"), CacheVersionHash(1)), false)));

    Ref<OrvexEngine::WWW> served = OrvexEngine::WWW::LoadCachedOrDownload(Text(m_Server.Url("/body.bundle")), 1);
    WaitForWWW(*served);
    // Capturing starts after the wait, so the only message expected is the one from get_bytes.
    LogCapture log;
    EXPECT_FALSE(served->get_bytes());
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{"WWWCached data can only be accessed using the assetBundle property!"});
    EXPECT_TRUE(GivesTheTexture(*served));
    served->Dispose();
    missing->Dispose();

    // A body that is no bundle is asked for once and gives none.
    const size_t asked = m_Server.Requests().size();
    // The count is compared with the one before this request, since the two downloads above used
    // the same server. The bundle is asked for before the count is checked, so a second fetch
    // caused by the unusable body would show.
    Ref<OrvexEngine::WWW> page = OrvexEngine::WWW::LoadCachedOrDownload(Text(m_Server.Url("/page.html")), 1);
    WaitForWWW(*page);
    ASSERT_TRUE(page->get_isDone());
    EXPECT_FALSE(page->get_assetBundle());
    EXPECT_EQ(m_Server.Requests().size(), asked + 1);
    page->Dispose();
}
} // namespace
