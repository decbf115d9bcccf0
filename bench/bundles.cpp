// Loading every asset of an asset bundle: LoadAssets/ours loads an LZ4 bundle
// of 200 textures with LoadFromFile, loads each texture by name and unloads
// the bundle with its objects; LoadAssets/baseline mounts the same serialized
// file in an LZ4 archive through the archive file system, reads each texture
// through the persistent manager and closes the file again. The engine runs
// in this process on the built demo data (no graphics device).
#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/Archive/AssetBundleFileSystem.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromFile.h"
#include "Runtime/AssetBundles/UnloadAssetBundle.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/EngineInternalCalls.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "game/demo/MessageLogger.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
constexpr int kTextureCount = 200;

// What both benchmarks share. ready turns true only after the bundle is built, the engine has
// started and the baseline archive is written; the benchmarks skip themselves while it is false.
struct Setup
{
    fs::path folder;
    std::string bundle;
    std::string baselineArchive;
    std::vector<std::string> names;
    bool ready = false;
};

bool StartEngine(const fs::path& folder)
{
    const fs::path data = folder / "Data";
    // The engine runs on a copy inside the benchmark's own folder, so the built demo data stays as
    // it is.
    fs::copy(ORVEX_DEMO_DATA, data, fs::copy_options::recursive);
    CreateFileSystem();
    // Script classes are registered before the scripting runtime starts, and the internal calls
    // after it but before the player starts.
    OrvexEngine::RegisterScriptAPIClasses();
    Game::RegisterDemoClasses();
    const std::string managed = (data / "Managed").string();
    const char* arguments[] = {"bench_bundles", "-batchmode"};
    if (!InitializeScriptingRuntime(managed.c_str(), managed.c_str(), 2, arguments))
        return false;
    RegisterEngineInternalCalls();
    return PlayerInitEngineNoGraphics(data.string(), folder.string()) && PlayerInitEngineGraphics();
}

// The bundle's serialized file of textures as the only node of an LZ4 archive.
bool WriteBaselineArchive(const std::string& bundle, const std::string& output)
{
    ArchiveStorageReader* reader = NewObjectWithLabel<ArchiveStorageReader>(kMemFile);
    if (reader->InitializeFromPath(bundle.c_str(), 0) != 0)
        return false;
    // The serialized file is taken by position, as the second node, so this depends on the order
    // in which the bundle tool writes its nodes.
    const ArchiveNode node = reader->GetNodes()[1];
    std::vector<uint8_t> bytes(node.size);
    uint64_t got = 0;
    reader->Read(node.offset, node.size, bytes.data(), &got);
    reader->CloseFile();
    reader->Release(kMemFile);
    ArchiveStorageWriter writer;
    uint32_t crc = 0;
    // Each step runs only if the one before succeeded. The data goes into an LZ4 block of 128 KB
    // chunks, then one node named "textures" covers it from offset 0 to its full size. That name
    // is the last part of the path the baseline opens.
    return writer.Create(output.c_str(), true, false) &&
           writer.BeginChunkedBlock(kCompressionLz4, ArchiveStorageWriter::kDefaultLevel, 131072) &&
           writer.AddData(bytes.data(), bytes.size()) && writer.AddNode("textures", 4, 0, bytes.size()) &&
           writer.Finalize(crc);
}

const Setup& GetSetup()
{
    // Runs once, on the first call, and both benchmarks get the result. A failure is kept as well:
    // ready stays false and setup is not tried again.
    static Setup setup = []
    {
        Setup made;
        made.folder = fs::temp_directory_path() / ("orvex-bench-bundles-" + std::to_string(getpid()));
        fs::create_directories(made.folder / "content" / "textures");
        std::ofstream objects(made.folder / "content" / "textures.objects");
        for (int i = 0; i < kTextureCount; ++i)
        {
            const std::string name = "tex" + std::to_string(i);
            // Sizes cycle through 32, 64, 96 and 128. Even indices are "falloff" and odd ones
            // "radial", so texture 5 is "radial 64". The temporary stream closes its file at the
            // end of the statement.
            std::ofstream(made.folder / "content" / "textures" / (name + ".texture"))
                << (i % 2 == 0 ? "falloff " : "radial ") << (32 + i % 4 * 32) << "\n";
            // Texture i gets the local ID i + 2, so the IDs run from 2 to 201. The baseline finds
            // textures by the same sum, and the two must change together.
            objects << "object Texture2D " << (i + 2) << " from \"textures/" << name << ".texture\" resource \"Assets/"
                    << name << ".texture\"\n  m_Name: \"" << name << "\"\n";
            made.names.push_back(name);
        }
        // Closed by hand so that the whole list is on disk before the bundle tool, a separate
        // process, reads it.
        objects.close();
        made.bundle = (made.folder / "textures.bundle").string();
        const std::string command = std::string("\"") + ORVEX_BUNDLE_TOOL + "\" bundle \"" +
                                    (made.folder / "content").string() + "\" \"" + made.bundle +
                                    "\" --name textures";
        if (std::system(command.c_str()) != 0 || !StartEngine(made.folder))
            return made;
        made.baselineArchive = (made.folder / "baseline.archive").string();
        made.ready = WriteBaselineArchive(made.bundle, made.baselineArchive);
        return made;
    }();
    return setup;
}

void LoadAssetsOurs(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    if (!setup.ready)
    {
        state.SkipWithError("no bundle");
        return;
    }
    for (auto _ : state)
    {
        AssetBundle* bundle = LoadAssetBundleFromFile(setup.bundle, 0, 0);
        int loaded = 0;
        for (const std::string& name : setup.names)
            loaded += LoadAssetFromBundle(*bundle, name, GetCoreScriptingClasses()->object) != nullptr;
        benchmark::DoNotOptimize(loaded);
        // Passing true unloads the loaded textures with the bundle, so the next iteration has to
        // read them again.
        UnloadAssetBundle(*bundle, true);
    }
}

void LoadAssetsBaseline(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    if (!setup.ready)
    {
        state.SkipWithError("no bundle");
        return;
    }
    PersistentManager& persistent = GetPersistentManager();
    const std::string path = "archive:/baseline/textures";
    for (auto _ : state)
    {
        ArchiveStorageReader* reader = NewObjectWithLabel<ArchiveStorageReader>(kMemFile);
        reader->InitializeFromPath(setup.baselineArchive.c_str(), 0);
        reader->CloseFile();
        // The prefix is set before the reader joins the file system. Together with the node's name
        // it gives the path "archive:/baseline/textures".
        reader->SetMountPrefix("baseline/");
        GetAssetBundleFileSystem()->AddArchiveStorage(reader);
        persistent.OpenFileExplicitly(path, path, 256, 0, -1);
        int loaded = 0;
        for (int i = 0; i < kTextureCount; ++i)
            loaded += PPtrDereference(persistent.GetInstanceIDFromPathAndLocalID(path, i + 2)) != nullptr;
        benchmark::DoNotOptimize(loaded);
        // The IDs are copied into a set first, so destroying objects does not change the
        // collection being walked.
        std::set<int32_t> live;
        persistent.GetLiveObjectsOfFile(path, live);
        for (int32_t id : live)
            DestroyObjectByInstanceID(id);
        // Undone in reverse: the file is forgotten and closed while its archive is still mounted,
        // then the archive is unmounted, and the reader is released last. The next iteration
        // mounts and opens the same path again.
        persistent.ForgetFileInRemapper(path);
        persistent.CloseFile(path, 0);
        GetAssetBundleFileSystem()->RemoveArchiveStorage(reader);
        reader->Release(kMemFile);
    }
}
} // namespace

BENCHMARK(LoadAssetsOurs)->Name("LoadAssets/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAssetsBaseline)->Name("LoadAssets/baseline")->Unit(benchmark::kMillisecond);
