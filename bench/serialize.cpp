// Reading many small objects' fields from a memory stream, against copying the
// same bytes with memcpy; and loading a whole serialized file of small objects
// through the persistent manager, against producing and stream-reading the
// same objects from one buffer without it; and reading a legacy type tree of
// 80,017 named fields, against reading the same tree in its blob form; and
// stream-reading 10,000 script instances of a 12-field class through the
// class's cached field plan, against a hand-written transfer of the same
// fields from the same stream.
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeFormat.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

#include "platform/brisol/Registration.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Times four pairs of serializer paths, with the input of each pair built outside the timed loops.
// Three inputs sit behind function-local statics that are made on first use and shared by both
// sides of a pair, so the two read the same bytes; the type tree pair instead stores one shared
// tree in two file versions. The whole-file and script setups also bring up global engine state,
// and their steps depend on their order. Objects loaded from the file are destroyed while the
// clock is paused, so the next pass starts without them.
constexpr size_t kObjectCount = 100000;

// A component-sized record: flags, numbers, a vector and a reference.
struct SmallObject
{
    bool enabled = true;
    uint8_t layer = 3;
    int16_t order = -1;
    int32_t count = 42;
    float weight = 0.5f;
    Vector3f position{1, 2, 3};
    PPtr<Object> target;

    static const char* GetTypeString() { return "SmallObject"; }
    // Writing and reading both run through this one method, so the order of these lines is the
    // stored layout. Up to position the values take 1 + 1 + 2 + 4 + 4 + 12 = 24 bytes, and the
    // three small ones come first, which puts count four bytes into the record without an Align
    // call.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(enabled);
        TRANSFER(layer);
        TRANSFER(order);
        TRANSFER(count);
        TRANSFER(weight);
        TRANSFER(position);
        TRANSFER(target);
    }
};

const dynamic_array<uint8_t>& Stream()
{
    // Filled on the first call and kept, so the cost of writing stays out of the timed loops
    // however often the library reruns a benchmark.
    static const dynamic_array<uint8_t> data = []
    {
        dynamic_array<uint8_t> bytes;
        MemoryCacheWriter provider(bytes);
        StreamWriteTransfer transfer;
        transfer.GetCachedWriter().InitWrite(provider);
        SmallObject object;
        for (size_t i = 0; i < kObjectCount; ++i)
        {
            object.count = static_cast<int32_t>(i);
            // Gives each record a different reference: i = 0 stores -12, i = 1 stores -14 and the
            // last, i = 99,999, stores -200,010.
            object.target.SetInstanceID(-12 - 2 * static_cast<int32_t>(i));
            transfer.Transfer(object, "Base");
        }
        // The writer caches its output, so the write has to be completed before bytes is returned,
        // or the end of the stream could be missing.
        transfer.GetCachedWriter().CompleteWriting();
        return bytes;
    }();
    return data;
}

void ReadObjectsOurs(benchmark::State& state)
{
    const dynamic_array<uint8_t>& data = Stream();
    // Allocated once, before the loop; every pass then reads over the same objects, so the time
    // holds field reads and no allocation.
    std::vector<SmallObject> objects(kObjectCount);
    for (auto _ : state)
    {
        // A new provider and transfer on each pass put the read position back at byte 0.
        MemoryCacheReader provider(data);
        StreamReadTransfer transfer;
        transfer.GetCachedReader().InitRead(provider, 0, data.size());
        for (SmallObject& object : objects)
            transfer.Transfer(object, "Base");
        transfer.GetCachedReader().End();
        benchmark::DoNotOptimize(objects.data());
        benchmark::ClobberMemory();
    }
    // Both sides count the size of the stored stream, so their bytes per second can be compared
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

void ReadObjectsBaseline(benchmark::State& state)
{
    const dynamic_array<uint8_t>& data = Stream();
    // The vector zeroes its memory here, so the first touch of the pages is paid before timing.
    std::vector<uint8_t> out(data.size());
    for (auto _ : state)
    {
        std::memcpy(out.data(), data.data(), data.size());
        // Nothing reads out, so without this line and the clobber after it the compiler could drop
        // the copy.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
} // namespace

namespace
{
constexpr int32_t kFileObjectCount = 10000;

// A small asset: a few numbers and a reference to the next one.
class BenchAsset : public EditorExtension
{
    ORVEX_DECLARE_CLASS(BenchAsset, EditorExtension, 230, false)
    ORVEX_DECLARE_SERIALIZE(BenchAsset)
public:
    BenchAsset(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    int32_t count = 0;
    float weight = 0.5f;
    Vector3f position{1, 2, 3};
    PPtr<Object> next;
};

template <class TransferFunction>
void BenchAsset::Transfer(TransferFunction& transfer)
{
    // The base class's data comes first in the stream. Since the same method serves the writer and
    // both loaders, a change of order here changes the file and its readers together.
    Super::Transfer(transfer);
    TRANSFER(count);
    TRANSFER(weight);
    TRANSFER(position);
    TRANSFER(next);
}

ORVEX_IMPLEMENT_SERIALIZE(BenchAsset)

// The engine's object model with a persistent manager, and one file of
// kFileObjectCount assets (local ids 1 on, each referring to the next).
struct LoadWholeFileSetup
{
    std::string path;
    dynamic_array<uint8_t> bytes;

    // Registration has to precede BuildClassDerivationMatrix, so that BenchAsset is already known
    // when the matrix is built. The file system, read manager and persistent manager follow, and
    // only then are assets produced and written.
    LoadWholeFileSetup()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterEngineClassOf<BenchAsset>();
        BuildClassDerivationMatrix();
        CreateFileSystem();
        CreateAsyncReadManager();
        InitPersistentManager();
        // The process id in the name keeps two runs at the same time from writing over each
        // other's file.
        path = (std::filesystem::temp_directory_path() / ("orvex-bench-" + std::to_string(getpid()))).string();

        std::vector<BenchAsset*> assets;
        for (int32_t i = 0; i < kFileObjectCount; ++i)
        {
            assets.push_back(static_cast<BenchAsset*>(
                Object::Produce(BenchAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
            assets.back()->count = i;
        }
        SerializedFileWriter writer(GetPersistentManager());
        // Runs as a second loop because next needs an asset that already exists. The remainder
        // closes the chain: i = 0 gets local id 1 and points to asset 1, while i = 9,999 gets
        // local id 10,000 and points back to asset 0.
        for (int32_t i = 0; i < kFileObjectCount; ++i)
        {
            assets[static_cast<size_t>(i)]->next = assets[static_cast<size_t>((i + 1) % kFileObjectCount)];
            writer.AddObject(i + 1, *assets[static_cast<size_t>(i)]);
        }
        // The bytes are kept as well as written to disk: the manager reads the file, and the
        // baseline reads this buffer with the same contents.
        writer.WriteToMemory(path.c_str(), bytes);
        WriteBytesToFile(bytes.data(), bytes.size(), path.c_str());
        // The writer was given references to the assets, so they are destroyed only once the bytes
        // have been made.
        for (BenchAsset* asset : assets)
            DestroyObjectByInstanceID(asset->GetInstanceID());
    }
    ~LoadWholeFileSetup() { std::filesystem::remove(path); }
};

// The static runs the whole setup once, at the first benchmark that asks for it, and its
// destructor removes the file at program exit. Call it before the timing loop.
LoadWholeFileSetup& Setup()
{
    static LoadWholeFileSetup setup;
    return setup;
}

void DestroyLoaded(const std::vector<int32_t>& instanceIDs)
{
    for (int32_t instanceID : instanceIDs)
        DestroyObjectByInstanceID(instanceID);
}

// Only ReadWholeFile is timed. The rest of each pass undoes the load: it asks the manager for the
// instance ids, destroys those objects and closes the file, so the next pass has to load
// everything again. The ids are fetched before the close because they come from the manager's
// record of this path.
void LoadWholeFileOurs(benchmark::State& state)
{
    LoadWholeFileSetup& setup = Setup();
    PersistentManager& manager = GetPersistentManager();
    std::vector<int32_t> loaded;
    for (auto _ : state)
    {
        manager.ReadWholeFile(setup.path);
        state.PauseTiming();
        loaded.clear();
        for (int64_t localID = 1; localID <= kFileObjectCount; ++localID)
            loaded.push_back(manager.GetInstanceIDFromPathAndLocalID(setup.path, localID));
        // Local id 10,000 stands for the whole load here. Without a check, a load that did nothing
        // would show up as a very good time.
        if (FindLiveObject(loaded.back()) == nullptr)
            state.SkipWithError("the file did not load");
        DestroyLoaded(loaded);
        manager.CloseFile(setup.path, 1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFileObjectCount);
}

// The same objects produced and stream-read from the file's bytes in memory:
// no manager, no pending table, references left as stored.
void LoadWholeFileBaseline(benchmark::State& state)
{
    LoadWholeFileSetup& setup = Setup();
    // The file is opened this way only to learn where each object lies. The ranges are plain
    // copies, so the file can be released before the loop starts.
    SerializedFile* file = SerializedFile::Create();
    file->OpenFromReader(std::make_unique<MemoryCacheReader>(setup.bytes), setup.path.c_str(), 0, 0, -1);
    std::vector<std::pair<size_t, size_t>> ranges;
    // byteStart is relative to the file's data section, so the read offset is added to get a
    // position in the whole buffer.
    for (const auto& [localID, info] : file->GetObjects())
        ranges.emplace_back(file->GetReadOffset() + info.byteStart, info.byteSize);
    file->Release();
    std::vector<int32_t> loaded;
    for (auto _ : state)
    {
        loaded.clear();
        MemoryCacheReader provider(setup.bytes);
        for (const auto& [position, size] : ranges)
        {
            Object* object = Object::Produce(BenchAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
            StreamReadTransfer transfer(kNoTransferInstructionFlags, kMemBaseObject);
            transfer.GetCachedReader().InitRead(provider, position, size);
            object->Transfer(transfer);
            transfer.GetCachedReader().End();
            object->AwakeFromLoad(kDidLoadFromDisk);
            // This runs on the clock, but clear keeps the vector's capacity, so after the first
            // pass adding an id needs no allocation.
            loaded.push_back(object->GetInstanceID());
        }
        state.PauseTiming();
        DestroyLoaded(loaded);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFileObjectCount);
}
} // namespace

BENCHMARK(LoadWholeFileOurs)->Name("LoadWholeFile/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWholeFileBaseline)->Name("LoadWholeFile/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadObjectsOurs)->Name("ReadObjects/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadObjectsBaseline)->Name("ReadObjects/baseline")->Unit(benchmark::kMicrosecond);

namespace
{
// 80,017 nodes, each field with a name of its own: a root, 16 groups of
// 5,000 fields (the most children a legacy node may have).
const TypeTree& ManyNamedFields()
{
    static const TypeTree tree = []
    {
        TypeTree built;
        built.SetNodeString(0, TypeTreeString::kType, "Many");
        built.SetNodeString(0, TypeTreeString::kName, "Base");
        for (int group = 0; group < 16; ++group)
        {
            // parent is used for all 5,000 additions below, so it must stay usable while the tree
            // grows around it.
            const TypeTreeIterator parent = built.AddChildNode(built.Root());
            built.SetNodeString(parent.GetIndex(), TypeTreeString::kType, "Group");
            built.SetNodeString(parent.GetIndex(), TypeTreeString::kName,
                                ("group" + std::to_string(group)).c_str());
            for (int field = 0; field < 5000; ++field)
            {
                const uint32_t node = built.AddChildNode(parent).GetIndex();
                built.SetNodeString(node, TypeTreeString::kType, "int");
                // Multiplying by the group size keeps the names unique across groups: group 3,
                // field 7 becomes field15007, and the last is field79999. Names that restarted in
                // each group would leave just 5,000 different strings to look up.
                const std::string name = "field" + std::to_string(group * 5000 + field);
                built.SetNodeString(node, TypeTreeString::kName, name.c_str());
            }
        }
        return built;
    }();
    return tree;
}

// Stores the tree once in the given version, then times reading it back. The version must be the
// same in both calls, since it selects the stored form. Each pass takes a fresh tree and a cursor
// at the first byte, and the tree's destruction falls inside the timed body too.
void ReadTree(benchmark::State& state, int32_t fileVersion)
{
    dynamic_array<uint8_t> stored;
    WriteTypeTree(ManyNamedFields(), stored, fileVersion, false);
    for (auto _ : state)
    {
        TypeTree tree;
        const uint8_t* cursor = stored.data();
        const bool read = ReadTypeTree(tree, cursor, stored.data() + stored.size(), fileVersion, false);
        benchmark::DoNotOptimize(read);
    }
}

// The legacy form stores each name as text, so every name is looked up as the
// tree is read; the blob form brings its string buffer whole.
void ReadLegacyTreeOurs(benchmark::State& state)
{
    ReadTree(state, 9);
}

// The baseline is the same reader on a newer file version, not separate code, so a change to what
// the two forms share moves both results.
void ReadLegacyTreeBaseline(benchmark::State& state)
{
    ReadTree(state, 17);
}
} // namespace

BENCHMARK(ReadLegacyTreeOurs)->Name("ReadTypeTree80kNames/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLegacyTreeBaseline)->Name("ReadTypeTree80kNames/baseline")->Unit(benchmark::kMillisecond);

namespace BenchScripts
{
// The engine's vector value type, as the script field planner recognises it.
struct Vector3
{
    BRISOL_CLASS(Vector3, void)
public:
    float x, y, z;
};

// Twelve fields of the plain kinds a component usually has.
class TwelveFields : public brisol::Object
{
    BRISOL_CLASS(TwelveFields, brisol::Object)
public:
    int32_t count = 1;
    int32_t score = 2;
    int32_t lives = 3;
    float speed = 4;
    float height = 5;
    float gravity = 6;
    bool grounded = true;
    uint8_t lane = 2;
    int16_t combo = -3;
    Vector3 position{7, 8, 9};
    int64_t distance = 1000;
    double elapsed = 0.25;

    // The same fields transferred by hand, in the same stored form.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(count);
        TRANSFER(score);
        TRANSFER(lives);
        TRANSFER(speed);
        TRANSFER(height);
        TRANSFER(gravity);
        // The local copy works in both directions: a write sends 1 or 0, and a read replaces it
        // before grounded is set from it. Any nonzero byte reads as true.
        uint8_t stored = grounded ? 1 : 0;
        transfer.Transfer(stored, "grounded");
        grounded = stored != 0;
        transfer.Align();
        TRANSFER(lane);
        transfer.Align();
        TRANSFER(combo);
        transfer.Align();
        transfer.Transfer(position.x, "x");
        transfer.Transfer(position.y, "y");
        transfer.Transfer(position.z, "z");
        TRANSFER(distance);
        TRANSFER(elapsed);
    }
};

BRISOL_REGISTER(Vector3, "OrvexEngine", "OrvexEngine")
void Vector3::Bind(brisol::ClassBuilder<Vector3>& c)
{
    c.Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
}

// The first string is one of the names, without .dll, that ScriptFieldsSetup gives the
// MonoManager; the two have to agree.
BRISOL_REGISTER(TwelveFields, "Bilm", "")
void TwelveFields::Bind(brisol::ClassBuilder<TwelveFields>& c)
{
    // The stream is written from these registered fields, and the baseline reads it with the
    // handwritten Transfer. A field added, removed or moved here needs the same change there, or
    // every later value is read from the wrong place.
    c.Field("count", &TwelveFields::count).Field("score", &TwelveFields::score).Field("lives", &TwelveFields::lives);
    c.Field("speed", &TwelveFields::speed).Field("height", &TwelveFields::height);
    c.Field("gravity", &TwelveFields::gravity).Field("grounded", &TwelveFields::grounded);
    c.Field("lane", &TwelveFields::lane).Field("combo", &TwelveFields::combo);
    c.Field("position", &TwelveFields::position).Field("distance", &TwelveFields::distance);
    c.Field("elapsed", &TwelveFields::elapsed);
}
} // namespace BenchScripts

namespace
{
constexpr size_t kScriptInstanceCount = 10000;

// The runtime, a MonoManager over the engine and game assemblies, the
// instances, their stream, and the class's plan cache.
struct ScriptFieldsSetup
{
    std::vector<brisol::Ref<BenchScripts::TwelveFields>> instances;
    dynamic_array<uint8_t> stream;
    // The setup's 10,000 writes and the timed reads pass this same word, so the class's plan is
    // not first worked out on the clock.
    ScriptFieldPlanCacheWord cache{nullptr};

    // The scripting runtime comes up first, and MonoManager is registered before the derivation
    // matrix is built. The manager is produced by hand rather than loaded, so its assembly names
    // are set before AwakeFromLoad is called on it.
    ScriptFieldsSetup()
    {
        const char* arguments[] = {"bench"};
        InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments);
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterEngineClassOf<MonoManager>();
        BuildClassDerivationMatrix();
        auto* manager = static_cast<MonoManager*>(
            ::Object::Produce(ClassID::MonoManager, 0, kMemBaseObject, kCreateObjectDefault));
        manager->SetAssemblyNames({"OrvexEngine.dll", "Bilm.dll"});
        manager->AwakeFromLoad(kDidLoadFromDisk);
        MemoryCacheWriter provider(stream);
        StreamWriteTransfer transfer;
        transfer.GetCachedWriter().InitWrite(provider);
        for (size_t index = 0; index < kScriptInstanceCount; ++index)
        {
            instances.push_back(brisol::New<BenchScripts::TwelveFields>());
            // Makes the records differ, so a read that lost its place would leave wrong scores
            // behind.
            instances.back()->score = static_cast<int32_t>(index);
            TransferScriptFields(transfer, instances.back().Get(), BenchScripts::TwelveFields::StaticClass(),
                                 &cache);
        }
        transfer.GetCachedWriter().CompleteWriting();
    }
};

ScriptFieldsSetup& GetScriptFieldsSetup()
{
    // Held by pointer and not deleted, so the script references are not released during static
    // destruction at exit.
    static ScriptFieldsSetup* setup = new ScriptFieldsSetup();
    return *setup;
}

void ScriptFieldsOurs(benchmark::State& state)
{
    ScriptFieldsSetup& setup = GetScriptFieldsSetup();
    const brisol::Class* klass = BenchScripts::TwelveFields::StaticClass();
    for (auto _ : state)
    {
        MemoryCacheReader provider(setup.stream);
        StreamReadTransfer transfer;
        transfer.GetCachedReader().InitRead(provider, 0, setup.stream.size());
        // Instances are visited in the order they were written, so each gets its own record back
        // and its values do not change from pass to pass.
        for (const brisol::Ref<BenchScripts::TwelveFields>& instance : setup.instances)
            TransferScriptFields(transfer, instance.Get(), klass, &setup.cache);
        transfer.GetCachedReader().End();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kScriptInstanceCount));
}

// Reads the same stream into the same instances, but the fields are fixed at compile time, so
// there is no class or plan to consult and the compiler is free to inline the calls.
void ScriptFieldsBaseline(benchmark::State& state)
{
    ScriptFieldsSetup& setup = GetScriptFieldsSetup();
    for (auto _ : state)
    {
        MemoryCacheReader provider(setup.stream);
        StreamReadTransfer transfer;
        transfer.GetCachedReader().InitRead(provider, 0, setup.stream.size());
        for (const brisol::Ref<BenchScripts::TwelveFields>& instance : setup.instances)
            instance->Transfer(transfer);
        transfer.GetCachedReader().End();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kScriptInstanceCount));
}
} // namespace

BENCHMARK(ScriptFieldsOurs)->Name("ScriptFields/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(ScriptFieldsBaseline)->Name("ScriptFields/baseline")->Unit(benchmark::kMicrosecond);
