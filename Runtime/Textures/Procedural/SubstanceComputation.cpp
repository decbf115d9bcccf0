// The worker's side of generation: one snapshot's inputs and outputs pushed
// to the kit, the kit run, the results handed to the main thread.
#include "Runtime/Caching/Cache.h"
#include "Runtime/Textures/Procedural/ProceduralLog.h"
#include "Runtime/Textures/Procedural/SubstanceLinkedData.h"
#include "Runtime/Textures/Procedural/SubstanceSystem.h"
#include "platform/texkit/KitEngine.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace
{
// With the flag set, these two inputs never have a value pushed. A pending push still marks the
// outputs they alter as changed.
bool IsFixed(const ProceduralMaterialData& snapshot, const SubstanceInput& input)
{
    return snapshot.Has(kProceduralFixedSizeAndSeed) &&
           (input.name == "$outputsize" || input.name == "$randomseed");
}

// Levels 0 to 2 give 64, 128 and 256 MiB. A level outside 0 to 3 gives 1, the value SetBudget
// tests for.
uint32_t BudgetBytes(int level)
{
    switch (level)
    {
    case 0:
        return 64u << 20;
    case 1:
        return 128u << 20;
    case 2:
        return 256u << 20;
    case 3:
        return 0;
    default:
        return 1;
    }
}
} // namespace

void SubstanceSystem::SetBudget(SubstanceLinkedData& linked, int level)
{
    if (linked.engine == nullptr)
        return;
    uint8_t record[texkit::kResourceRecordSize] = {};
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one. At half
    // use, 8 cores allow 4 entries, and a single core still allows 1 rather than 0.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    int allowed = 32;
    if (m_Settings.processorUse == 1)
        allowed = 1;
    else if (m_Settings.processorUse == 2)
        allowed = static_cast<int>(std::max(1u, cores / 2));
    for (int cpu = 0; cpu < 32; ++cpu)
        record[4 + cpu] = cpu < allowed ? 9 : 1;
    uint32_t bytes = BudgetBytes(level);
    // An unlisted level becomes 64 MiB if it is the data's own budgetLevel, as in the second call
    // of ActivateBudget. If a different level is passed in, the 1 stays.
    if (level == linked.budgetLevel && bytes == 1)
        bytes = 64u << 20;
    std::memcpy(record + 68, &bytes, sizeof(bytes));
    if (texkit::EngineHandleSwitchResources(linked.engine, true, record) != 0)
        ReportProceduralError(0, "Failed to set substance memory budget");
    else if (texkit::EngineHandleStart(linked.engine, 0) != 0)
        ReportProceduralError(0, "Failed to update substance memory budget");
}

// Puts the previously active data back to its base level before the new one gets its budget. Data
// on the same engine is skipped, as both calls would set that one engine.
void SubstanceSystem::ActivateBudget(SubstanceLinkedData* linked)
{
    SubstanceLinkedData* previous = m_ActiveLinkedData;
    m_ActiveLinkedData = nullptr;
    if (previous != nullptr && previous != linked && previous->engine != linked->engine)
        SetBudget(*previous, previous->baseBudgetLevel);
    SetBudget(*linked, linked->budgetLevel);
    m_ActiveLinkedData = linked;
}

// Takes ownership of the snapshot: it is deleted here when generation is off, and otherwise handed
// to the main thread with the integrate command.
void SubstanceSystem::Generate(ProceduralMaterialData* snapshot)
{
    if (m_GenerationEnabled.load() == 0)
    {
        delete snapshot;
        return;
    }
    m_Results.clear();
    std::set<uint32_t> loaded;
    const bool ran = Compute(*snapshot, loaded);
    // Read before the snapshot is pushed, because from then on the main thread may change or
    // delete it.
    const int32_t owner = snapshot->owner;
    Command integrate{kIntegrate};
    integrate.snapshot = snapshot;
    PushMain(std::move(integrate));
    // A broken or unlinked material also counts as run: it has no results, so only the integrate
    // command goes out.
    if (ran)
        for (const auto& [textureID, result] : m_Results)
        {
            Command command{kResult};
            command.materialID = owner;
            command.textureID = textureID;
            command.result = result;
            PushMain(std::move(command));
        }
    else
    {
        Command command{kNothingGenerated};
        command.materialID = owner;
        PushMain(std::move(command));
    }
    m_Results.clear();
    m_OutputTextures.clear();
}

// Returns false only when the kit had nothing to do. The order matters: values go in first and
// yield the changed outputs, those are pushed next, then both are repeated as hints before the
// start. Outputs already in `loaded` are not asked of the kit.
bool SubstanceSystem::Compute(ProceduralMaterialData& snapshot, std::set<uint32_t>& loaded)
{
    if (snapshot.Has(kProceduralBroken) || snapshot.linkedData == nullptr ||
        snapshot.linkedData->engine == nullptr)
        return true;
    // Only cached materials open the cache.
    Cache* cache = !snapshot.UsesCache()         ? nullptr
                   : m_Settings.cache != nullptr ? m_Settings.cache
                                                 : &GetBundleCache();
    const ProceduralPixelAllocator allocator{&OnMalloc,
                                             [](void* pixels) { FreeWithLabel(pixels, kMemSubstance); }};
    if (cache != nullptr && LoadProceduralOutputsFromCache(*cache, snapshot, allocator, m_Results, loaded))
    {
        // The cached results answer the pending pushes, so those flags come off.
        // kSubstanceInputChanged stays, since the kit has not received the values.
        for (SubstanceInput& input : snapshot.inputs)
            input.flags &= ~kSubstanceInputPushNext;
        snapshot.flags &= ~kProceduralInputsChanged;
        return true;
    }
    ActivateBudget(snapshot.linkedData);
    // Remembered because the flag is cleared at once but decides twice more below.
    const bool full = snapshot.Has(kProceduralInputsChanged);
    snapshot.flags &= ~kProceduralInputsChanged;
    std::set<uint32_t> changed;
    bool anyChange = false;
    PushInputs(snapshot, 0, changed, anyChange);
    if (full || snapshot.Has(kProceduralReadable))
        for (const SubstanceTextureOutput& output : snapshot.outputs)
            changed.insert(output.graphOutputIdentifier);
    PushOutputs(snapshot, 0, loaded, changed, anyChange);
    PushInputs(snapshot, 1, changed, anyChange);
    PushOutputs(snapshot, 1, loaded, changed, anyChange);
    // PushOutputs resets anyChange when it has no output to push; a full or readable generation
    // must start all the same.
    if (full || snapshot.Has(kProceduralReadable))
        anyChange = true;
    texkit::EngineHandle* engine = snapshot.linkedData->engine;
    uint32_t state = 0;
    if (!snapshot.Has(kProceduralReadable) && !anyChange)
    {
        texkit::EngineHandleSync(engine, 0, &state);
        return false;
    }
    if (const int code = texkit::EngineHandleStart(engine, 0); code != 0)
        ReportError(snapshot.owner, code, "Failed to start substance computation");
    texkit::EngineHandleSync(engine, 0, &state);
    if (cache != nullptr)
        StoreProceduralOutputsToCache(*cache, snapshot, m_Results, loaded);
    return true;
}

// Has the worker's pixels fetched for the image, then describes them to the kit. The descriptor is
// copied into the snapshot's image because a local one would be gone when the kit runs later in
// Compute; the image must keep its pixels until then.
bool SubstanceSystem::PushInputImage(ProceduralMaterialData& snapshot, const SubstanceInput& input,
                                     SubstanceInputImage& image)
{
    RequestTextureInput(snapshot.owner, image);
    texkit::ImageDescriptor descriptor;
    descriptor.width = static_cast<uint16_t>(image.image->GetWidth());
    descriptor.height = static_cast<uint16_t>(image.image->GetHeight());
    descriptor.rowBytes = static_cast<uint32_t>(image.image->GetRowBytes());
    descriptor.pixels = image.image->GetImageData();
    static_assert(sizeof(descriptor) == sizeof(image.descriptor));
    std::memcpy(image.descriptor.data(), &descriptor, sizeof(descriptor));
    return texkit::EngineHandlePushInput(snapshot.linkedData->engine, texkit::kPushValue, input.internalIndex,
                                         input.internalType, image.descriptor.data(), 0) == 0;
}

// Pass 0 pushes values and collects the outputs they alter; pass 1 sends hints and clears the
// flags. Clearing them in pass 0 would leave pass 1 with nothing to hint.
void SubstanceSystem::PushInputs(ProceduralMaterialData& snapshot, int pass, std::set<uint32_t>& changed,
                                 bool& anyChange)
{
    texkit::EngineHandle* engine = snapshot.linkedData->engine;
    // Advances for each image input, even one skipped below, so later images keep their place:
    // with image, number, image, the last takes index 1.
    size_t nextImage = 0;
    for (SubstanceInput& input : snapshot.inputs)
    {
        // Image inputs take the input images in order.
        const size_t imageIndex = input.internalType == kSubstanceImage ? nextImage++ : 0;
        const bool fixed = IsFixed(snapshot, input);
        if ((input.flags & kSubstanceInputPushNext) != 0)
            anyChange = true;
        else if (fixed)
            continue;
        if (pass == 0)
        {
            const bool image = input.internalType == kSubstanceImage;
            // Images go on whatever their flags, since a copied snapshot holds no pixels. An
            // unflagged image does not set anyChange, so it starts no generation by itself.
            if ((input.flags & (kSubstanceInputPushNext | kSubstanceInputChanged)) == 0 && !image)
                continue;
            if (!fixed)
            {
                const int components = SubstanceComponentCount(input.internalType);
                if (image && imageIndex < snapshot.inputImages.size())
                {
                    if (!PushInputImage(snapshot, input, snapshot.inputImages[imageIndex]))
                        ReportError(snapshot.owner, 0, "Failed to apply substance input");
                }
                else if (image || components == 0)
                    ReportError(snapshot.owner, 0,
                                image ? "Failed to apply substance input image"
                                      : "Unsupported substance input type");
                else
                {
                    // The kit reads integers or floats depending on the type, so both forms are
                    // prepared. A plain cast of a float outside the int32 range would be
                    // undefined, hence the helper.
                    float floats[4];
                    int32_t integers[4];
                    for (int c = 0; c < 4; ++c)
                    {
                        floats[c] = input.value.scalar[c];
                        integers[c] = SaturateToInt32(input.value.scalar[c]);
                    }
                    const void* value = IsSubstanceIntegerType(input.internalType)
                                            ? static_cast<const void*>(integers)
                                            : static_cast<const void*>(floats);
                    if (texkit::EngineHandlePushInput(engine, texkit::kPushValue, input.internalIndex,
                                                      input.internalType, value, 0) != 0)
                        ReportError(snapshot.owner, 0, "Failed to apply substance input");
                }
            }
            // Reached by fixed inputs with a pending push and after a failed push too, so the
            // altered outputs are still asked for.
            changed.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
            continue;
        }
        if ((input.flags & (kSubstanceInputChanged | kSubstanceInputHintNext)) != 0)
        {
            // A never-hinted input skips the call to the kit but still counts as a change.
            if ((input.flags & kSubstanceInputNeverHinted) == 0)
                if (const int code = texkit::EngineHandlePushInput(
                        engine, texkit::kPushHint, input.internalIndex, input.internalType, nullptr, 0);
                    code != 0)
                    ReportError(snapshot.owner, code, "Failed to apply substance input as hint");
            anyChange = true;
            input.flags &= ~kSubstanceInputChanged;
        }
        if ((input.flags & kSubstanceInputPushNext) != 0)
        {
            anyChange = true;
            input.flags &= ~kSubstanceInputPushNext;
        }
    }
}

// Asks the kit for the shown outputs that changed and were not loaded. `changed` and `loaded` hold
// graph identifiers, whereas the kit and m_OutputTextures use the linked ones; the two must not be
// mixed.
void SubstanceSystem::PushOutputs(ProceduralMaterialData& snapshot, int pass,
                                  const std::set<uint32_t>& loaded, std::set<uint32_t>& changed,
                                  bool& anyChange)
{
    // A shown output without data is wanted even if no input changed.
    if (pass == 0)
        for (const SubstanceTextureOutput& output : snapshot.outputs)
            if (output.textureInstanceID != 0 && !output.holdsData)
            {
                changed.insert(output.graphOutputIdentifier);
                anyChange = true;
            }
    m_OutputTextures.clear();
    std::vector<uint32_t> identifiers;
    for (const SubstanceTextureOutput& output : snapshot.outputs)
        if (output.textureInstanceID != 0 && changed.count(output.graphOutputIdentifier) != 0 &&
            loaded.count(output.graphOutputIdentifier) == 0)
        {
            m_OutputTextures[output.linkedOutputIdentifier] = output.textureInstanceID;
            identifiers.push_back(output.linkedOutputIdentifier);
        }
    // With nothing to ask for, both results are reset. Pass 1 of PushInputs may set anyChange
    // again, but `changed` stays empty, so the second call here ends the same way.
    if (identifiers.empty())
    {
        changed.clear();
        anyChange = false;
        return;
    }
    // The second pass sends the same list again, this time as a hint.
    const uint32_t flags =
        pass == 0 ? texkit::kOutputsByIdentifier : texkit::kOutputsByIdentifier | texkit::kPushHint;
    if (const int code = texkit::EngineHandlePushOutputs(snapshot.linkedData->engine, flags,
                                                         identifiers.data(), identifiers.size(), 0);
        code != 0)
        ReportError(snapshot.owner, code, "Failed to apply substance texture outputs");
}
