/*
 * Links the usable records of a pass into one data set and opens one engine handle that they
 * share. PushRecord prepares each record: it seeds the linked identifiers, pushes the package,
 * shuffles the outputs and fixes inputs. PackSubstances then selects outputs, links or reuses
 * saved bytes, opens the engine and looks up each input's index in it. The order matters, since
 * the push reports new identifiers through a callback that writes to s_Current, and later steps
 * read them. A failure of one record mostly drops that record alone, while a failure of the shared
 * steps breaks the batch.
 */
#include "Runtime/Textures/Procedural/SubstanceLinking.h"

#include "Runtime/Textures/Procedural/ProceduralLog.h"
#include "Runtime/Textures/Procedural/SubstanceLinkedData.h"
#include "Runtime/Textures/Procedural/SubstancePackageData.h"
#include "platform/texkit/KitEngine.h"
#include "platform/texkit/KitLinker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr uint32_t kEngineCode = 27;
// Marks an input whose index was not found; IndexInputs tests for it.
constexpr uint32_t kUnknownIndex = std::numeric_limits<uint32_t>::max();

// The record being pushed, for the renumbering callback.
ProceduralMaterialData* s_Current = nullptr;

// Matches on the graph's own identifiers, which stay unchanged, and writes to the linked ones. So
// with 5 becoming 6 and then 6 becoming 7, the item that began as 5 stays at 6.
void Renumbered(uint32_t kind, uint32_t previous, uint32_t renumbered)
{
    if (s_Current == nullptr)
        return;
    if (kind == texkit::kRenumberedOutput)
    {
        // No early exit: several textures may use the same graph output or alpha source, and one
        // texture may match on both.
        for (SubstanceTextureOutput& output : s_Current->outputs)
        {
            if (output.graphOutputIdentifier == previous)
                output.linkedOutputIdentifier = renumbered;
            if (output.graphAlphaSourceIdentifier == previous)
                output.linkedAlphaSourceIdentifier = renumbered;
        }
    }
    else if (kind == texkit::kRenumberedInput)
    {
        for (SubstanceInput& input : s_Current->inputs)
            if (input.internalIdentifier == previous)
            {
                input.linkedIdentifier = renumbered;
                break;
            }
    }
}

// A linker context and handle, released together.
class Linker
{
public:
    Linker()
    {
        // The chain stops at the first failure and Release clears what was made, so a null
        // Handle() is how callers learn of it.
        if (texkit::LinkerContextCreate(texkit::kLinkerApiVersion, kEngineCode, &m_Context) != 0 ||
            texkit::LinkerContextSetCallback(m_Context, texkit::kLinkerCallbackRenumber, &Renumbered) != 0 ||
            texkit::LinkerHandleCreate(m_Context, &m_Handle) != 0)
            Release();
    }
    ~Linker() { Release(); }
    Linker(const Linker&) = delete;
    Linker& operator=(const Linker&) = delete;

    texkit::LinkerHandle* Handle() const { return m_Handle; }
    // May run twice: PackSubstances calls it early and the destructor calls it again, which the
    // nulled pointers make harmless. The handle goes before the context it was created from.
    void Release()
    {
        if (m_Handle != nullptr)
            texkit::LinkerHandleRelease(m_Handle);
        if (m_Context != nullptr)
            texkit::LinkerContextRelease(m_Context);
        m_Handle = nullptr;
        m_Context = nullptr;
    }

private:
    texkit::LinkerContext* m_Context = nullptr;
    texkit::LinkerHandle* m_Handle = nullptr;
};

int Push(texkit::LinkerHandle* handle, const SubstancePackageData& package)
{
    return texkit::LinkerHandlePushAssemblyMemory(handle, package.assembly.data(), package.assembly.size());
}

bool IsSizeOrSeed(const SubstanceInput& input)
{
    return input.name == "$outputsize" || input.name == "$randomseed";
}

// PackSubstances passes over records with this flag, so a broken record stays out of later passes
// too.
void Break(ProceduralMaterialData& record)
{
    record.flags |= kProceduralBroken;
}

void BreakAll(const std::vector<ProceduralMaterialData*>& records)
{
    for (ProceduralMaterialData* record : records)
        Break(*record);
}

// Asks the package alone for the identifiers of the record's inputs.
bool LearnInputIdentifiers(ProceduralMaterialData& record, texkit::EngineContext* engineContext)
{
    // Uses a linker of its own so that the batch's linker is not touched. Declared before the
    // engine handle is opened, it also outlives that handle, which reads the linked bytes.
    Linker linker;
    const void* bytes = nullptr;
    size_t size = 0;
    if (linker.Handle() == nullptr || Push(linker.Handle(), *record.packageData) != 0 ||
        texkit::LinkerHandleLink(linker.Handle(), &bytes, &size) != 0)
        return false;
    texkit::EngineHandle* engine = nullptr;
    if (texkit::EngineHandleInit(engineContext, bytes, size, &engine) != 0)
        return true;
    // Here internalIndex still counts within the package alone; IndexInputs later replaces it with
    // the index in the shared handle.
    for (SubstanceInput& input : record.inputs)
    {
        texkit::InputDescription description;
        if (texkit::EngineHandleGetInputDesc(engine, input.internalIndex, &description) == 0)
            input.internalIdentifier = description.identifier;
    }
    texkit::EngineHandleRelease(engine);
    return true;
}

// Needs the linked identifiers, so it runs after the push. Values are cut to integers: a scalar of
// 10.7 is fixed as 10.
void FixSizeAndSeed(texkit::LinkerHandle* handle, ProceduralMaterialData& record)
{
    for (const SubstanceInput& input : record.inputs)
    {
        if (!IsSizeOrSeed(input))
            continue;
        int32_t values[4];
        for (int c = 0; c < 4; ++c)
            values[c] = SaturateToInt32(input.value.scalar[c]);
        if (texkit::LinkerHandleFixInput(handle, input.linkedIdentifier, values) != 0)
            return;
    }
}

// Steps a record goes through before it joins the batch; false drops it.
bool PushRecord(texkit::LinkerHandle* handle, ProceduralMaterialData& record,
                texkit::EngineContext* engineContext)
{
    s_Current = &record;
    // Starts from the graph's identifiers, which also undoes the shuffled identifiers of an
    // earlier pass. The push below then overwrites those that the kit renumbers.
    for (SubstanceTextureOutput& output : record.outputs)
    {
        output.linkedOutputIdentifier = output.graphOutputIdentifier;
        output.linkedAlphaSourceIdentifier = output.graphAlphaSourceIdentifier;
    }
    // Only the first input is tested: a zero identifier there means that the identifiers were not
    // yet learned.
    if (!record.inputs.empty() && record.inputs[0].internalIdentifier == 0 &&
        !LearnInputIdentifiers(record, engineContext))
    {
        ReportProceduralError(record.owner, "Failed to initialize substance linker");
        Break(record);
        return false;
    }
    // Must follow the learning, which may have just set internalIdentifier, and precede the push,
    // whose callback writes linkedIdentifier.
    for (SubstanceInput& input : record.inputs)
        input.linkedIdentifier = input.internalIdentifier;

    SubstancePackageData& package = *record.packageData;
    // A package goes in once for its different prototypes and again when a prototype repeats. With
    // records of prototypes A, B and A from one package, the first pushes, the second does not,
    // and the third pushes a further copy, whose renumbering reaches that third record.
    if (!package.pushed || package.pushedPrototypes.count(record.prototypeName) != 0)
    {
        if (Push(handle, package) != 0)
        {
            ReportProceduralError(record.owner,
                                  "Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)");
            Break(record);
            return false;
        }
        package.pushed = true;
    }
    package.pushedPrototypes.insert(record.prototypeName);

    // Comes after the push because the shuffled outputs are built from the linked identifiers.
    if (const int code = ShuffleOutputs(handle, record.outputs, record.inputs); code != 0)
    {
        ReportProceduralError(0, "Failed to pack substance (ShuffleOutputs, %d)", code);
        Break(record);
        return false;
    }
    if (record.Has(kProceduralFixedSizeAndSeed))
        FixSizeAndSeed(handle, record);
    return true;
}

bool SelectOutputs(texkit::LinkerHandle* handle, std::vector<ProceduralMaterialData*>& batch)
{
    if (texkit::LinkerHandleSelectOutputs(handle, texkit::kUnselectAll, 0) != 0)
    {
        ReportProceduralError(0, "Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        BreakAll(batch);
        return false;
    }
    // Walks backwards so that erasing entry i leaves the entries still to be visited in place. The
    // batch may end up empty although the result is true.
    for (size_t i = batch.size(); i-- > 0;)
        for (const SubstanceTextureOutput& output : batch[i]->outputs)
            if (const int code =
                    texkit::LinkerHandleSelectOutputs(handle, texkit::kSelectOne, output.sourceIdentifier);
                code != 0)
            {
                ReportProceduralError(0, "Failed to pack substance (Substance_Linker_Select_Select, %d)",
                                      code);
                Break(*batch[i]);
                batch.erase(batch.begin() + static_cast<long>(i));
                // Needed after the erase: batch[i] is now another record or past the end.
                break;
            }
    return true;
}

// The linked bytes: a lone record that keeps them in its package uses the
// package's copy, any other batch a block of the linked data's own.
bool KeepBytes(SubstanceLinkedData& linked, std::vector<ProceduralMaterialData*>& batch, const void* bytes,
               size_t size)
{
    if (batch.size() == 1 && batch[0]->Has(kProceduralKeepLinkedData))
    {
        const auto* first = static_cast<const uint8_t*>(bytes);
        // The linked data will point into this vector and holds no reference to the package, so
        // the vector must stay unchanged, and the package alive, as long as the data is used.
        // Adding other prototypes to the map does not move it.
        std::vector<uint8_t>& saved = batch[0]->packageData->savedLinkedData[batch[0]->prototypeName];
        saved.assign(first, first + size);
        linked.UsePackageBytes(saved.data(), saved.size());
        return true;
    }
    if (!linked.CopyBytes(bytes, size))
    {
        ReportProceduralError(0, "Could not allocate memory for Substance linked data");
        return false;
    }
    return true;
}

// Finds each input's index in the engine handle; false when one is missing.
bool IndexInputs(texkit::EngineHandle* engine, ProceduralMaterialData& record)
{
    // Searches by identifier until the handle has no further description. If the handle lists 70,
    // 12 and 55, an input linked as 55 gets index 2.
    for (SubstanceInput& input : record.inputs)
    {
        input.internalIndex = kUnknownIndex;
        texkit::InputDescription description;
        for (uint32_t index = 0; texkit::EngineHandleGetInputDesc(engine, index, &description) == 0; ++index)
            if (description.identifier == input.linkedIdentifier)
            {
                input.internalIndex = index;
                break;
            }
        // A size or seed input that was fixed before linking may be missing from the handle; any
        // other missing input fails the record.
        if (input.internalIndex == kUnknownIndex &&
            !(record.Has(kProceduralFixedSizeAndSeed) && IsSizeOrSeed(input)))
            return false;
    }
    return true;
}
} // namespace

void PackSubstances(const std::vector<ProceduralMaterialData*>& records, texkit::EngineContext* engineContext)
{
    if (records.empty())
        return;
    Linker linker;
    if (linker.Handle() == nullptr)
    {
        ReportProceduralError(0, "Failed to initialize substance linker");
        BreakAll(records);
        return;
    }
    std::vector<ProceduralMaterialData*> batch;
    // Broken, baked and package-less records are left out without a report. PushRecord comes last
    // in the test, so it runs only for records that pass the rest.
    for (ProceduralMaterialData* record : records)
        if (!record->Has(kProceduralBroken) && record->loadingBehavior != kProceduralLoadBaked &&
            record->packageData != nullptr && PushRecord(linker.Handle(), *record, engineContext))
            batch.push_back(record);
    // Callbacks from selecting or linking now find no record and change nothing.
    s_Current = nullptr;
    // The push marks live in the shared package but hold for this linker only. Each way out after
    // the pushes must clear them, or the next pass would take the package as already pushed to its
    // new linker.
    auto forgetPushes = [&]
    {
        for (ProceduralMaterialData* record : records)
            if (record->packageData != nullptr)
            {
                record->packageData->pushed = false;
                record->packageData->pushedPrototypes.clear();
            }
    };
    // The second empty test catches a batch from which SelectOutputs dropped every record.
    if (batch.empty() || !SelectOutputs(linker.Handle(), batch) || batch.empty())
    {
        forgetPushes();
        return;
    }

    SubstanceLinkedData* linked = SubstanceLinkedData::Create();
    if (linked == nullptr)
    {
        ReportProceduralError(batch[0]->owner,
                              "Could not allocate memory for Substance data (PackSubstances)");
        BreakAll(batch);
        forgetPushes();
        return;
    }
    ProceduralMaterialData& first = *batch[0];
    const bool lone = batch.size() == 1 && first.Has(kProceduralKeepLinkedData);
    const auto saved = first.packageData->savedLinkedData.find(first.prototypeName);
    bool kept = false;
    // Saved bytes replace only the link step; the push and shuffle above still ran and set the
    // record's linked identifiers.
    if (lone && saved != first.packageData->savedLinkedData.end())
    {
        linked->UsePackageBytes(saved->second.data(), saved->second.size());
        kept = true;
    }
    else
    {
        const void* bytes = nullptr;
        size_t size = 0;
        if (texkit::LinkerHandleLink(linker.Handle(), &bytes, &size) != 0)
            ReportProceduralError(first.owner, "Failed to pack substances (substanceLinkerHandleLink)");
        else
            kept = KeepBytes(*linked, batch, bytes, size);
        if (!kept && !batch.empty())
            BreakAll(batch);
    }
    forgetPushes();
    // The linked bytes have been copied or saved by now, so nothing below reads the linker's
    // memory.
    linker.Release();
    if (!kept)
    {
        linked->Release();
        return;
    }

    if (texkit::EngineHandleInit(engineContext, linked->GetBytes(), linked->GetSize(), &linked->engine) != 0)
    {
        // Keeps the destructor from releasing a handle that was never opened.
        linked->engine = nullptr;
        ReportProceduralError(first.owner, "Failed to pack substances (substanceHandleInit)");
        BreakAll(batch);
        linked->Release();
        return;
    }
    for (ProceduralMaterialData* record : batch)
    {
        // A record with a missing input is broken alone; the others still get the shared data.
        if (!IndexInputs(linked->engine, *record))
        {
            ReportProceduralError(record->owner, "Failed to pack substances (SubstanceInputDesc)");
            Break(*record);
            continue;
        }
        linked->AddUser();
        record->SetLinkedData(linked);
        record->flags |= kProceduralLinked;
    }
    // Drops the reference from Create. If no record took the data, this frees the handle and any
    // bytes the data owns.
    linked->Release();
}
