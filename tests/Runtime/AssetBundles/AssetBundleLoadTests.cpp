/*
 * Exercises asset bundles from load to unload: lookup by name and type, failure messages,
 * conversion of LZMA streams, the on-disk cache, and downloads through native and script requests.
 * Most tests build a bundle from a short object description, load it, ask it for assets and unload
 * it. RepackAsLzmaStream supplies the streamed form that the conversion, cache and download tests
 * feed in. A loaded bundle blocks another load of the same files, so tests unload what they
 * loaded. Work begun on other threads has to be waited for before its result is taken.
 */
#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Files/Crc32.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "scriptapi/AssetBundle.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Material.h"
#include "scriptapi/Texture2D.h"
#include "scriptapi/WWW.h"
#include "platform/brisol/New.h"
#include "tests/Runtime/Archive/ArchiveFixtureBuilder.h"
#include "tests/Runtime/AssetBundles/BundleEngineFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"
#include "Runtime/AssetBundles/UnloadAssetBundle.h"
#include "Runtime/Caching/Cache.h"
#include "Runtime/Caching/CacheEntryName.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Web/BundleDownloadDecoder.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "Runtime/Web/WWWInternalCalls.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <set>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using OrvexEngine::AssetBundle;

// A texture, a material over a shader, and a prefab showing the material:
// what a bundle of the game carries.
void WriteAssetsContent(const TestContent& content)
{
    content.CopyFromDemo("textures/Corners.png");
    content.CopyFromDemo("shaders/Unlit.shader");
    // Objects refer to each other by number: the GameObject 10 lists components 11 and 12, the
    // renderer 12 uses material 4, and the material uses shader 3. The shader has no resource
    // path, so it is reached through the material. The "from" paths are those of the files copied
    // above.
    content.Write("assets.objects", R"(
object Texture2D 2 from "textures/Corners.png" resource "Assets/Textures/Corners.png"
  m_Name: "Corners"
object Shader 3 from "shaders/Unlit.shader"
object Material 4 resource "Assets/Materials/Tinted.mat"
  m_Name: "Tinted"
  m_Shader: &3
object GameObject 10 resource "Assets/Prefabs/Sign.prefab"
  m_Name: "Sign"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &11}, {first: @MeshRenderer, second: &12}]
object Transform 11
  m_GameObject: &10
object MeshRenderer 12
  m_GameObject: &10
  m_Materials: [&4]
)");
}

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

::Object* NativeOf(const Ref<OrvexEngine::Object>& object)
{
    // A script reference also tests false once its native object has been destroyed, so null comes
    // back both for no object and for a destroyed one.
    return object ? ScriptingObjectGetNativePtr(object.Get()) : nullptr;
}

// The CRC-32 of the archive's whole data stream, as loading computes it.
uint32_t DataStreamCRC(const std::string& path)
{
    // Created under a memory label and released with the same one. The file is closed before the
    // release.
    ArchiveStorageReader* reader = NewObjectWithLabel<ArchiveStorageReader>(kMemFile);
    // Zero means success. The check is an EXPECT because the fatal ASSERT forms only work in
    // functions that return void.
    EXPECT_EQ(reader->InitializeFromPath(path.c_str(), 0), 0);
    std::vector<uint8_t> data(reader->GetDataStreamSize());
    uint64_t got = 0;
    EXPECT_TRUE(reader->Read(0, data.size(), data.data(), &got));
    reader->CloseFile();
    reader->Release(kMemFile);
    // Only the bytes that were really read go into the sum, so a short read gives another CRC.
    return Crc32Finish(Crc32Update(Crc32Begin(), data.data(), got));
}

class AssetBundleLoadTest : public BundleEngineTest
{
protected:
    // Every call builds its own bundle file from the same content. The name given is also the one
    // the bundle manager knows the loaded bundle by.
    std::string BuildAssets(const std::string& name) const
    {
        TestContent content;
        WriteAssetsContent(content);
        return Build(content, name);
    }
};

TEST_F(AssetBundleLoadTest, ABuiltBundleFindsItsAssetsByAnySpellingOfTheirNamesAndType)
{
    const std::string path = BuildAssets("Things");
    Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(Text(path));
    ASSERT_TRUE(bundle);
    const Ref<brisol::Type> texture = brisol::TypeOf<OrvexEngine::Texture2D>();
    const Ref<brisol::Type> material = brisol::TypeOf<OrvexEngine::Material>();
    const Ref<brisol::Type> anything = brisol::TypeOf<OrvexEngine::Object>();
    struct Case
    {
        const char* name;
        Ref<brisol::Type> type;
        const char* expected; // the asset's name, or null for none
    };
    // Lookup ignores case, takes backslashes for slashes and accepts the bare file name with or
    // without its extension. The type narrows the match, so "Corners" as a material finds nothing.
    // A name with folders must match in full: "assets/materials/corners.png" fails although its
    // last part exists.
    const Case cases[] = {
        {"assets/textures/corners.png", texture, "Corners"},
        {"Assets\\Textures\\CORNERS.png", texture, "Corners"},
        {"Corners.png", texture, "Corners"},
        {"corners", anything, "Corners"},
        {"Corners", material, nullptr},
        {"Assets/Materials/Tinted.mat", material, "Tinted"},
        {"assets/materials/corners.png", texture, nullptr},
        {"sign", brisol::TypeOf<OrvexEngine::GameObject>(), "Sign"},
    };
    for (const Case& entry : cases)
    {
        ::Object* asset = NativeOf(bundle->LoadAsset(Text(entry.name), entry.type));
        if (entry.expected == nullptr)
            EXPECT_EQ(asset, nullptr) << entry.name;
        else
            EXPECT_STREQ(asset != nullptr ? asset->GetName() : "(none)", entry.expected) << entry.name;
    }
    bundle->Unload(true);
}

TEST_F(AssetBundleLoadTest, AMaterialComesWithItsShaderAndAPrefabWithItsMaterial)
{
    const std::string path = BuildAssets("things");
    Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(Text(path));
    ASSERT_TRUE(bundle);
    // The cast relies on the content written above, where "sign" can only name the GameObject.
    auto* sign = static_cast<GameObject*>(NativeOf(bundle->LoadAsset(Text("sign"))));
    ASSERT_NE(sign, nullptr);
    // The Transform and the MeshRenderer, which the description lists as components of the sign.
    ASSERT_EQ(sign->GetComponentCount(), 2);
    auto* material = static_cast<OrvexEngine::Material*>(
        bundle->LoadAsset(Text("tinted"), brisol::TypeOf<OrvexEngine::Material>()).Get());
    ASSERT_NE(material, nullptr);
    // The shader was never asked for by name, so a set shader shows that loading the material
    // brought it along.
    EXPECT_TRUE(material->get_shader());
    bundle->Unload(true);
}

TEST_F(AssetBundleLoadTest, ASecondLoadOfOneFileFailsWithCodeSevenAndTheFirstStaysUsable)
{
    const std::string path = BuildAssets("twice");
    Ref<AssetBundle> first = AssetBundle::LoadFromFile(Text(path));
    ASSERT_TRUE(first);
    // Capturing starts after the first load, so the single message expected below belongs to the
    // second.
    LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(Text(path)));
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The AssetBundle '" + path +
                               "' can't be loaded because another AssetBundle with the same files is already loaded.");
    // The refused load must not have disturbed the bundle that was there first.
    EXPECT_NE(NativeOf(first->LoadAsset(Text("corners"))), nullptr);
    first->Unload(true);
    // Once the first is gone the file loads again.
    Ref<AssetBundle> again = AssetBundle::LoadFromFile(Text(path));
    ASSERT_TRUE(again);
    again->Unload(true);
}

TEST_F(AssetBundleLoadTest, TheExpectedCRCMustMatchTheDataStream)
{
    const std::string path = BuildAssets("checked");
    const uint32_t crc = DataStreamCRC(path);
    {
        LogCapture log;
        // Flipping the lowest bit gives a value that is certain to differ from the real CRC.
        EXPECT_FALSE(AssetBundle::LoadFromFile(Text(path), crc ^ 1u, 0));
        const std::vector<std::string> messages = log.TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        // A search backwards from position 0 can only match at the start, so this tests for a
        // prefix. The rest of the message holds numbers that depend on the build.
        EXPECT_EQ(messages[0].rfind("CRC Mismatch. Provided ", 0), 0u) << messages[0];
        EXPECT_NE(messages[0].find("Will not load AssetBundle '" + path + "'"), std::string::npos);
    }
    // A bundle refused for its CRC must not stay registered. The name is found only between the
    // successful load and the unload.
    EXPECT_EQ(GetAssetBundleManager().FindByName("checked"), nullptr);
    Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(Text(path), crc, 0);
    ASSERT_TRUE(bundle);
    EXPECT_NE(GetAssetBundleManager().FindByName("checked"), nullptr);
    bundle->Unload(true);
    EXPECT_EQ(GetAssetBundleManager().FindByName("checked"), nullptr);
}

// Writes an archive of the given entries (path, data, flags) in LZ4 chunks.
void WriteArchive(const std::string& path, const std::vector<std::tuple<std::string, std::string, uint32_t>>& entries)
{
    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Create(path.c_str(), true, false));
    // The order matters: the block is begun before data is added, and Finalize comes last, once
    // all data and nodes are in.
    ASSERT_TRUE(writer.BeginChunkedBlock(kCompressionLz4, ArchiveStorageWriter::kDefaultLevel, 131072));
    uint64_t offset = 0;
    // Each node starts where the data before it ends. With entries of 10 and 3 bytes the offsets
    // are 0 and 10.
    for (const auto& [name, data, flags] : entries)
    {
        ASSERT_TRUE(writer.AddData(data.data(), data.size()));
        ASSERT_TRUE(writer.AddNode(name.c_str(), flags, offset, data.size()));
        offset += data.size();
    }
    uint32_t crc = 0;
    ASSERT_TRUE(writer.Finalize(crc));
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(AssetBundleLoadTest, ArchivesThatAreNoBundlesFailWithTheirCodesMessages)
{
    // A serialized file without an AssetBundle object: one of the player's
    // data files, taken from a built data folder.
    TestContent plain;
    // A lone text asset gives a serialized file that is well formed but holds no AssetBundle
    // object.
    plain.Write("things.objects", "object TextAsset 2\n  m_Name: \"note\"\n");
    const std::string data = m_Folder / "data";
    ASSERT_EQ(plain.Build(data).status, 0);
    const std::string serialized = ReadWhole(data + "/things");

    struct Case
    {
        const char* name;
        std::vector<std::tuple<std::string, std::string, uint32_t>> entries;
        const char* message; // %s is the path
    };
    // The first case has one entry with flags 0 and is reported as having no serialized data. The
    // last three carry the same serialized bytes as the second, so it is the path that gets them
    // refused: one with "..", one with a leading slash, one with a backslash. In the climbing case
    // the first entry is fine, and a single bad path still rejects the whole archive.
    const Case cases[] = {
        {"no-serialized-file", {{"CAB-x/readme", "text", 0}},
         "The AssetBundle '%s' can't be loaded because it doesn't have serialized data."},
        {"no-bundle-object", {{"CAB-plain", serialized, 4}},
         "The AssetBundle '%s' could not be loaded because it is not compatible with this newer version of the "
         "Orvex runtime. Rebuild the AssetBundle to fix this error."},
        {"climbing-path", {{"CAB-x", serialized, 4}, {"../outside", "x", 4}},
         "The '%s' file is not a valid AssetBundle."},
        {"rooted-path", {{"/etc/x", serialized, 4}}, "The '%s' file is not a valid AssetBundle."},
        {"backslash-path", {{"CAB-x\\y", serialized, 4}}, "The '%s' file is not a valid AssetBundle."},
    };
    for (const Case& entry : cases)
    {
        const std::string path = BundlePath(std::string(entry.name) + ".bundle");
        WriteArchive(path, entry.entries);
        LogCapture log;
        EXPECT_FALSE(AssetBundle::LoadFromFile(Text(path))) << entry.name;
        std::string expected = entry.message;
        // Puts the path in place of the two characters "%s", which occur once in each message.
        expected.replace(expected.find("%s"), 2, path);
        // Comparing the whole list also checks that a failed load logs exactly one message.
        EXPECT_EQ(log.TakeMessages(), std::vector<std::string>{expected}) << entry.name;
    }
}

TEST_F(AssetBundleLoadTest, UnloadingAllDestroysLoadedAssetsAndUnloadingOnlyTheBundleKeepsThem)
{
    const std::string path = BuildAssets("kept");
    Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(Text(path));
    ASSERT_TRUE(bundle);
    Ref<OrvexEngine::Object> destroyed = bundle->LoadAsset(Text("corners"));
    ASSERT_TRUE(destroyed);
    bundle->Unload(true);
    // The script references still exist, but test false because the native texture and bundle
    // behind them were destroyed.
    EXPECT_FALSE(destroyed);
    EXPECT_FALSE(bundle);

    bundle = AssetBundle::LoadFromFile(Text(path));
    ASSERT_TRUE(bundle);
    Ref<OrvexEngine::Object> kept = bundle->LoadAsset(Text("corners"));
    ASSERT_TRUE(kept);
    // With false only the bundle goes. The texture stays alive and is from now on independent of
    // it.
    bundle->Unload(false);
    ASSERT_TRUE(kept);
    EXPECT_STREQ(NativeOf(kept)->GetName(), "Corners");
    // The kept texture no longer belongs to the file: a new load makes another.
    Ref<AssetBundle> reloaded = AssetBundle::LoadFromFile(Text(path));
    ASSERT_TRUE(reloaded);
    Ref<OrvexEngine::Object> fresh = reloaded->LoadAsset(Text("corners"));
    ASSERT_TRUE(fresh);
    EXPECT_NE(NativeOf(fresh), NativeOf(kept));
    reloaded->Unload(true);
    // Unloading the second bundle with its assets destroys only the fresh texture, not the one
    // kept from the first.
    EXPECT_TRUE(kept);
}

TEST_F(AssetBundleLoadTest, AnAsynchronousLoadGivesItsAssetOnceDone)
{
    const std::string path = BuildAssets("async");
    Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(Text(path));
    ASSERT_TRUE(bundle);
    Ref<OrvexEngine::AssetBundleRequest> request =
        bundle->LoadAssetAsync(Text("Tinted"), brisol::TypeOf<OrvexEngine::Material>());
    ASSERT_TRUE(request);
    // The request finishes only after background work, so all pending operations are completed
    // before the result is read.
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    ASSERT_TRUE(request->get_isDone());
    ::Object* material = NativeOf(request->get_asset());
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetName(), "Tinted");
    Ref<brisol::Array> all = request->get_allAssets();
    ASSERT_TRUE(all);
    // Only one asset matches the name and type, so the list of all results has a single element.
    EXPECT_EQ(all->GetLength(), 1u);
    // Loaded already: the next request is done at once.
    Ref<OrvexEngine::AssetBundleRequest> again =
        bundle->LoadAssetAsync(Text("tinted"), brisol::TypeOf<OrvexEngine::Material>());
    EXPECT_TRUE(again->get_isDone());
    // The second request hands out the same native object, even though the name is spelled in
    // another case.
    EXPECT_EQ(NativeOf(again->get_asset()), material);
    bundle->Unload(true);
}

// Two bundles are built, and the prefab in one uses a material that is stored only in the other.
TEST_F(AssetBundleLoadTest, ADependencyBundleSuppliesTheSharedMaterial)
{
    TestContent shared;
    shared.CopyFromDemo("shaders/Unlit.shader");
    shared.Write("assets.objects", R"(
object Shader 3 from "shaders/Unlit.shader"
object Material 4 resource "Assets/Shared/Paint.mat"
  m_Name: "Paint"
  m_Shader: &3
)");
    TestContent signs;
    // The material reference names a file and an object in it: object 4 of "shared/assets", which
    // is the Paint material written above.
    signs.Write("signs.objects", R"(
object GameObject 1 resource "Assets/Prefabs/Post.prefab"
  m_Name: "Post"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &2}, {first: @MeshRenderer, second: &3}]
object Transform 2
  m_GameObject: &1
object MeshRenderer 3
  m_GameObject: &1
  m_Materials: [&"shared/assets":4]
)");
    // The shared bundle is built first, because the second build names it as a dependency. Both
    // are loaded before the prefab is asked for.
    Ref<AssetBundle> sharedBundle = AssetBundle::LoadFromFile(Text(Build(shared, "shared")));
    Ref<AssetBundle> signsBundle =
        AssetBundle::LoadFromFile(Text(Build(signs, "signs", {"--dependencies", "shared"})));
    ASSERT_TRUE(sharedBundle);
    ASSERT_TRUE(signsBundle);
    auto* post = static_cast<GameObject*>(NativeOf(signsBundle->LoadAsset(Text("post"))));
    ASSERT_NE(post, nullptr);
    // The query is by base class, so the MeshRenderer is found as a Renderer.
    auto* renderer = static_cast<Renderer*>(post->QueryComponentDerivedFrom(ClassID::Renderer));
    ASSERT_NE(renderer, nullptr);
    Object* material = FindLiveObject(renderer->GetMaterial(0));
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetName(), "Paint");
    // Both ways must lead to the same object: the prefab uses the shared bundle's material itself
    // and not a copy of its own.
    EXPECT_EQ(material, NativeOf(sharedBundle->LoadAsset(Text("paint"))));
    signsBundle->Unload(true);
    sharedBundle->Unload(true);
}

// The built bundle's data stream and directory again, as one LZMA stream:
// the form that must be converted before it can be read.
std::string RepackAsLzmaStream(const std::string& path, const std::string& output)
{
    ArchiveStorageReader* reader = NewObjectWithLabel<ArchiveStorageReader>(kMemFile);
    EXPECT_EQ(reader->InitializeFromPath(path.c_str(), 0), 0);
    // Takes the whole data stream as the reader delivers it, so the new archive can pack it again
    // in one piece.
    archive_fixture::Bytes data(reader->GetDataStreamSize());
    uint64_t got = 0;
    EXPECT_TRUE(reader->Read(0, data.size(), data.data(), &got));
    std::vector<archive_fixture::Node> nodes;
    // The nodes are copied with their offsets unchanged, because these count within the data
    // stream, and that stays the same whatever the compression.
    for (const ArchiveNode& node : reader->GetNodes())
        nodes.push_back({node.offset, node.size, node.flags, node.path.c_str()});
    reader->CloseFile();
    reader->Release(kMemFile);
    const archive_fixture::Bytes archive = archive_fixture::CurrentArchive(
        {archive_fixture::Encode(data, archive_fixture::kLzma | archive_fixture::kStreamed)}, nodes);
    // The temporary stream closes at the end of the statement, so the file is complete when its
    // path is returned.
    std::ofstream(output, std::ios::binary).write(reinterpret_cast<const char*>(archive.data()),
                                                 static_cast<std::streamsize>(archive.size()));
    return output;
}

TEST_F(AssetBundleLoadTest, AnLzmaStreamBundleIsConvertedToLz4BlocksThatReadBackEqual)
{
    const std::string built = BuildAssets("streamed");
    const std::string path = RepackAsLzmaStream(built, BundlePath("streamed-lzma.bundle"));
    // The CRC is taken over the data stream and not over the packed file, so the value from the
    // built bundle also holds for the repacked one.
    const uint32_t crc = DataStreamCRC(built);
    {
        LogCapture log;
        // The stream form is checked against the expected CRC as well: a value that is off by one
        // must stop the load.
        EXPECT_FALSE(AssetBundle::LoadFromFile(Text(path), crc + 1, 0));
        const std::vector<std::string> messages = log.TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind("CRC Mismatch.", 0), 0u);
    }
    Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(Text(path), crc, 0);
    ASSERT_TRUE(bundle);
    auto* native = static_cast<::AssetBundle*>(NativeOf(bundle));
    // The converted archive is kept in the memory file system, in a folder whose name starts with
    // "CAB-" and the bundle's name.
    const std::string folder = native->GetDataFolder();
    ASSERT_EQ(folder.rfind("mem:/CAB-streamed", 0), 0u) << folder;
    // Reading the converted file back gives the CRC of the original stream, which shows that the
    // conversion kept the bytes.
    EXPECT_EQ(DataStreamCRC(folder + "/__data"), crc);
    ArchiveStorageReader* converted = native->GetArchiveReader();
    for (const StorageBlock& block : converted->GetBlocks())
        EXPECT_EQ(block.GetCompression(), static_cast<uint32_t>(kCompressionLz4));
    ::Object* texture = NativeOf(bundle->LoadAsset(Text("corners")));
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetName(), "Corners");
    bundle->Unload(true);
    // The converted data goes with the bundle.
    EXPECT_FALSE(FileExists((folder + "/__data").c_str()));
}

} // namespace

namespace
{
// "Class: message" of what the call raised; empty when it returned.
template <typename Call>
std::string RaisedBy(Call call)
{
    const RaisedScriptException raised = CatchRaised(call);
    return raised.exceptionClass == nullptr ? std::string()
                                            : std::string(raised.exceptionClass->GetName()) + ": " + raised.message;
}

TEST_F(AssetBundleLoadTest, LoadArgumentsAreCheckedNameFirst)
{
    Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(Text(BuildAssets("checks")));
    ASSERT_TRUE(bundle);
    const Ref<brisol::Type> type = brisol::TypeOf<OrvexEngine::Object>();
    // Name and type are both null here, so the message about the name shows that it is checked
    // first.
    EXPECT_EQ(RaisedBy([&] { bundle->LoadAsset(nullptr, nullptr); }),
              "NullReferenceException: The input asset name cannot be null.");
    // An empty name raises another exception class than a null one.
    EXPECT_EQ(RaisedBy([&] { bundle->LoadAsset(Text(""), type); }),
              "ArgumentException: The input asset name cannot be empty.");
    // The name has to be valid for the check of the type to be reached. The asynchronous call goes
    // through the same checks.
    EXPECT_EQ(RaisedBy([&] { bundle->LoadAssetAsync(Text("corners"), nullptr); }),
              "NullReferenceException: The input type cannot be null.");
    bundle->Unload(true);
}
} // namespace

namespace
{
// The lookup runs on a background worker, which then queues it for integration.
void WaitUntilIntegrated(AsyncOperation& operation)
{
    // One wait may return before the worker has queued its result, so the loop tries again, with a
    // millisecond between rounds. After 5000 rounds it gives up without a failure of its own, and
    // the caller's checks have to notice.
    for (int wait = 0; wait < 5000 && !operation.IsDone(); ++wait)
    {
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Follows one bundle through the cache: stored from a stream, unloaded, found again by a lookup,
// and then missed under another version.
TEST_F(AssetBundleLoadTest, AStreamFedByteByByteIsStoredInTheCacheAndLoadsFromThereNextTime)
{
    const std::string built = BuildAssets("cached");
    const std::string bytes = ReadText(RepackAsLzmaStream(built, BundlePath("cached-lzma.bundle")));
    const std::string url = "http://example.test/bundles/cached.bundle?session=1";
    const Hash128 version = CacheVersionHash(5);
    // The path expected for this URL and version, worked out before anything is stored, so that
    // the bundle's data folder can be compared with it.
    const std::string entry = GetBundleCache().GetPath(CacheEntryName(url, version), false);

    auto* stream = new AssetBundleLoadFromStreamAsyncOperation(url, false);
    stream->SetCacheEntryName(CacheEntryName(url, version));
    // Pieces of one byte split every header field and every compressed run at each possible place,
    // so the converter has to carry its state from call to call.
    for (char byte : bytes)
        ASSERT_TRUE(stream->FeedData(&byte, 1));
    // The end of the data has to be announced before Complete, and the result is asked for after
    // that.
    ASSERT_TRUE(stream->FinishData());
    stream->Complete();
    auto* bundle = static_cast<::AssetBundle*>(FindLiveObject(stream->GetResultInstanceID()));
    // The bundle's ID has been resolved by now. The bundle lives on after the operation that made
    // it is released.
    stream->Release();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetDataFolder(), entry);
    EXPECT_TRUE(bundle->IsDataFolderCached());
    std::set<std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(entry))
        files.insert(item.path().filename().string());
    // The comparison is with the exact set, so a temporary file left behind would fail it.
    EXPECT_EQ(files, (std::set<std::string>{"__data", "__info"}));
    // The info file is compared as a whole, which makes the order of its lines and the final
    // newline part of the format.
    EXPECT_EQ(ReadText(entry + "/__info"), "-1\n" + std::to_string(Cache::Now()) + "\n1\n__data\n");
    // Even an unload that destroys the assets leaves the cache entry on disk, unlike the converted
    // data of an uncached bundle, which goes with it.
    UnloadAssetBundle(*bundle, true);
    EXPECT_TRUE(std::filesystem::exists(entry + "/__data"));

    // Found again: loaded from the entry, no conversion.
    auto* lookup = new AssetBundleLoadFromCacheAsyncOperation(url, version, 0);
    lookup->Start();
    WaitUntilIntegrated(*lookup);
    bundle = static_cast<::AssetBundle*>(FindLiveObject(lookup->GetResultInstanceID()));
    lookup->Release();
    ASSERT_NE(bundle, nullptr);
    // The same folder as before: the lookup uses the stored entry in place.
    EXPECT_EQ(bundle->GetDataFolder(), entry);
    EXPECT_NE(LoadAssetFromBundle(*bundle, "corners", GetCoreScriptingClasses()->object), nullptr);
    UnloadAssetBundle(*bundle, true);

    // Another version is another entry, not there yet: no bundle, no code.
    auto* miss = new AssetBundleLoadFromCacheAsyncOperation(url, CacheVersionHash(6), 0);
    miss->Start();
    // A miss also ends the operation, so the same wait serves for both outcomes.
    WaitUntilIntegrated(*miss);
    EXPECT_TRUE(miss->IsDone());
    // A miss is not an error. The code stays 0 as on success, so only the instance ID of 0 tells
    // that there is no bundle.
    EXPECT_EQ(miss->GetResultInstanceID(), 0);
    EXPECT_EQ(miss->GetResultCode(), 0);
    miss->Release();
}
} // namespace

namespace
{
// Feeds a bundle and then a web page to the decoder that judges a download by its first bytes.
TEST_F(AssetBundleLoadTest, ADownloadedBundleDecodesFromOneBytePieces)
{
    const std::string bytes =
        ReadText(RepackAsLzmaStream(BuildAssets("pieces"), BundlePath("pieces-lzma.bundle")));
    BundleDownloadDecoder decoder("http://example.test/pieces.bundle", 0, "");
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        decoder.Feed(reinterpret_cast<const uint8_t*>(&bytes[i]), 1, false);
        // Nothing is decided before "OrvexFS" and its NUL are there.
        EXPECT_EQ(decoder.IsDecided(), i + 1 >= 8) << i;
    }
    // The last argument marks the end of the download, and it may come with no bytes at all.
    decoder.Feed(nullptr, 0, true);
    ASSERT_TRUE(decoder.IsBundle());
    ASSERT_TRUE(decoder.IsDone());
    auto* bundle = static_cast<::AssetBundle*>(FindLiveObject(decoder.TakeAssetBundleInstanceID()));
    ASSERT_NE(bundle, nullptr);
    EXPECT_NE(LoadAssetFromBundle(*bundle, "corners", GetCoreScriptingClasses()->object), nullptr);
    UnloadAssetBundle(*bundle, true);

    // A body of another kind never becomes a bundle.
    BundleDownloadDecoder page("http://example.test/page.html", 0, "");
    const std::string html = "<html>not a bundle</html>";
    // The first byte comes alone and the remaining ones together with the end mark. By then the
    // decoder must have settled on "no bundle".
    page.Feed(reinterpret_cast<const uint8_t*>(html.data()), 1, false);
    page.Feed(reinterpret_cast<const uint8_t*>(html.data()) + 1, html.size() - 1, true);
    EXPECT_TRUE(page.IsDecided());
    EXPECT_FALSE(page.IsBundle());
    // With no bundle to hand over, the ID is 0.
    EXPECT_EQ(page.TakeAssetBundleInstanceID(), 0);
}
} // namespace

namespace
{
// The converter lives only while the stream is fed; the main thread may ask
// for the progress at any time, also while the feeding thread ends it.
TEST_F(AssetBundleLoadTest, ProgressIsReadableWhileTheFeedingThreadFinishesTheConversion)
{
    const std::string bytes =
        ReadText(RepackAsLzmaStream(BuildAssets("progress"), BundlePath("progress-lzma.bundle")));
    // Whether a progress query meets the end of the conversion is a matter of timing, so the race
    // is run 20 times.
    for (int round = 0; round < 20; ++round)
    {
        auto* stream = new AssetBundleLoadFromStreamAsyncOperation("http://example.test/progress.bundle", true);
        std::atomic<bool> fed{false};
        std::thread feeder([&] {
            // Pieces of 4096 bytes, with the last one cut to what remains: 10000 bytes go in as
            // 4096, 4096 and 1808.
            for (size_t offset = 0; offset < bytes.size(); offset += 4096)
                stream->FeedData(bytes.data() + offset, std::min<size_t>(4096, bytes.size() - offset));
            stream->FinishData();
            // Set only after FinishData has returned, so the loop below keeps asking for progress
            // right through the end of the conversion.
            fed.store(true);
        });
        float progress = 0.0f;
        while (!fed.load())
        {
            // Runs at the same time as the feeding. Whatever the moment, the value must lie
            // between 0 and 1.
            progress = stream->GetProgress();
            EXPECT_GE(progress, 0.0f);
            EXPECT_LE(progress, 1.0f);
        }
        // The result is looked at and completed only after the feeding thread has ended.
        feeder.join();
        EXPECT_EQ(stream->GetResultCode(), 0);
        stream->Complete();
        auto* bundle = static_cast<::AssetBundle*>(FindLiveObject(stream->GetResultInstanceID()));
        stream->Release();
        ASSERT_NE(bundle, nullptr);
        // Every round loads the same bundle, so it has to be gone before the next one starts.
        UnloadAssetBundle(*bundle, true);
    }
}

// The same one-byte start as above, but through a real HTTP request to a local server, so the
// request's own handling of pieces is covered too.
TEST_F(AssetBundleLoadTest, ABundleDownloadWhoseFirstPieceIsOneByteDecodes)
{
    const std::string bytes =
        ReadText(RepackAsLzmaStream(BuildAssets("served"), BundlePath("served-lzma.bundle")));
    // The reply uses the bundle's bytes by reference, so they are declared before the server and
    // outlive it.
    LoopbackHttpServer server([&bytes](const LoopbackRequest&) {
        LoopbackReply reply;
        reply.body = bytes;
        // Has the first byte sent by itself, which leaves the decoder undecided after the first
        // piece.
        reply.firstByteAlone = true;
        return reply;
    });
    PlatformWebRequest request(server.Url("/served.bundle"), {}, {});
    request.WaitUntilDone();
    ASSERT_TRUE(request.IsDone());
    // An empty error text means the transfer went well. It is checked before the decoder is looked
    // at.
    ASSERT_EQ(request.GetError(), "");
    BundleDownloadDecoder& decoder = *request.GetBundleDecoder();
    ASSERT_TRUE(decoder.IsBundle());
    auto* bundle = static_cast<::AssetBundle*>(FindLiveObject(decoder.TakeAssetBundleInstanceID()));
    ASSERT_NE(bundle, nullptr);
    EXPECT_NE(LoadAssetFromBundle(*bundle, "corners", GetCoreScriptingClasses()->object), nullptr);
    UnloadAssetBundle(*bundle, true);
}

TEST_F(AssetBundleLoadTest, AScriptDownloadsThreadPriorityReachesItsBundlesConversion)
{
    const std::string bytes =
        ReadText(RepackAsLzmaStream(BuildAssets("prioritised"), BundlePath("prioritised-lzma.bundle")));
    LoopbackHttpServer server([&bytes](const LoopbackRequest&) {
        LoopbackReply reply;
        reply.body = bytes;
        // The delay holds back the reply, so the priority below can be set while no byte of the
        // body has arrived.
        reply.delay = std::chrono::milliseconds(200);
        return reply;
    });
    // New only creates the script object. The constructor is a separate call, and the request to
    // the server begins with it.
    Ref<OrvexEngine::WWW> www = brisol::New<OrvexEngine::WWW>();
    www->ctor(Text(server.Url("/prioritised.bundle")));
    // Set before the body arrives: the conversion starts with it.
    www->set_threadPriority(OrvexEngine::ThreadPriority::Low);
    // The handle is first taken back as the base type WebDownload and only then cast down to the
    // class this test needs.
    auto* request = static_cast<PlatformWebRequest*>(static_cast<WebDownload*>(www->m_NativeHandle));
    request->WaitUntilDone();
    ASSERT_TRUE(request->GetBundleDecoder()->IsBundle());
    // The low priority given before the body came must still be there after the bundle has been
    // decoded.
    EXPECT_EQ(request->GetPriority(), kLowPriority);
    // Set once it runs: passed on to it.
    www->set_threadPriority(OrvexEngine::ThreadPriority::High);
    EXPECT_EQ(request->GetPriority(), kHighPriority);
    Ref<AssetBundle> bundle = www->get_assetBundle();
    ASSERT_TRUE(bundle);
    bundle->Unload(true);
    www->Dispose();
}
} // namespace

namespace
{
Ref<brisol::Array> Strings(const std::vector<std::string>& texts)
{
    // Makes a script string array of fixed length and fills it slot by slot, in the order of the
    // input.
    Ref<brisol::Array> array = brisol::NewArray(brisol::String::StaticClass(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        array->SetObject(i, brisol::NewStringFromUTF8(texts[i].c_str()).Get());
    return array;
}

void WaitForWWW(OrvexEngine::WWW& www)
{
    // Waits for at most 5000 sleeps of a millisecond and then returns without failing, so callers
    // check the outcome themselves.
    for (int wait = 0; wait < 5000 && !www.get_isDone(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Looks at a script request at three stages: still running, done with or without an error, and
// disposed.
TEST_F(AssetBundleLoadTest, ScriptWebRequestsShowTheirBodyOnceDoneAndRaiseOnceDisposed)
{
    LoopbackHttpServer server([](const LoopbackRequest& request) {
        LoopbackReply reply;
        if (request.target == "/missing")
        {
            reply.status = 404;
            reply.reason = "Not Found";
        }
        // Holds the reply back long enough for the test to see the request while it is not done.
        if (request.target == "/slow")
            reply.delay = std::chrono::milliseconds(300);
        reply.body = "reply";
        return reply;
    });
    // No constructor is called here. The internal call below sets the request up, so that the raw
    // header list can be passed in.
    Ref<OrvexEngine::WWW> slow = brisol::New<OrvexEngine::WWW>();
    // The flat header list as the script side passes it: the unpaired last entry is dropped.
    WWWInternalCalls::InitWWW(slow.Get(), Text(server.Url("/slow")).Get(), nullptr, Strings({"a", "1", "b"}).Get());
    EXPECT_FALSE(slow->get_isDone());
    // While the request runs, its body is an empty array. It is neither null nor an exception.
    EXPECT_EQ(slow->get_bytes()->GetLength(), 0u);
    WaitForWWW(*slow);
    EXPECT_EQ(brisol::StringToUTF8(slow->get_text().Get()), "reply");
    EXPECT_FALSE(slow->get_error());
    const std::vector<LoopbackRequest> received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    size_t named = 0;
    // The expected header adds 1 and any header "b" adds 10. A sum of 1 thus means that "a: 1"
    // came exactly once and "b" not at all; with both it would be 11.
    for (const auto& [name, value] : received[0].headers)
        named += (name == "a" && value == "1") ? 1 : name == "b" ? 10 : 0;
    EXPECT_EQ(named, 1u);

    Ref<OrvexEngine::WWW> missing = brisol::New<OrvexEngine::WWW>();
    missing->ctor(Text(server.Url("/missing")));
    WaitForWWW(*missing);
    // A reply with status 404 still completes the request. It shows as an error text that contains
    // the code.
    ASSERT_TRUE(missing->get_isDone());
    ASSERT_TRUE(missing->get_error());
    EXPECT_NE(brisol::StringToUTF8(missing->get_error().Get()).find("404"), std::string::npos);

    missing->Dispose();
    // Disposing twice is allowed. It is the use of the object afterwards that raises, even for a
    // plain question such as whether it is done.
    missing->Dispose();
    EXPECT_EQ(RaisedBy([&] { missing->get_isDone(); }),
              "NullReferenceException: WWW class has already been disposed.");
}
} // namespace
