/*
 * Turns a linked package into painted four-channel, 8-bit images on request. EngineHandleInit
 * parses the data and indexes its outputs, shuffles and settable inputs. After that,
 * EngineHandlePushInput changes input values, EngineHandlePushOutputs queues identifiers, and
 * EngineHandleStart computes the queue before it returns, giving each finished image to the
 * outputCompleted callback. EngineHandleSync tells whether outputs are waiting or were computed
 * since it was last asked. A handle keeps a bare pointer to its context, so the context must
 * outlive every handle made from it.
 */
#include "platform/texkit/KitEngine.h"

#include "platform/texkit/KitErrors.h"
#include "platform/texkit/KitPackage.h"
#include "platform/texkit/KitRender.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

namespace texkit
{
struct EngineContext
{
    EngineCallbacks callbacks;
};

namespace
{
// An input of the linked data the caller may set: where it lives.
struct InputSlot
{
    // Both members are positions: the graph within the package, then the input within that graph.
    size_t graph;
    size_t input;
};

// What one selected output is painted from.
struct Computable
{
    uint32_t id;
    Shuffle shuffle; // an output selected as it is gets the identity shuffle with mips
};

struct OutputPlace
{
    size_t graph;
    // Points into the handle's own linked package, so the graphs and their outputs must not be
    // moved or resized once indexed.
    const Output* output;
};
} // namespace

struct EngineHandle
{
    EngineContext* context = nullptr;
    Package linked;
    // The index callers pass to the input functions is a position in this list, not an input's
    // identifier.
    std::vector<InputSlot> inputs;
    std::vector<InputValues> values; // one per graph
    std::vector<InputImages> images; // one per graph
    std::vector<Computable> computables;
    // Looked up by identifier: a package may hold many thousands of outputs.
    std::map<uint32_t, OutputPlace> outputs;
    // Maps a selected identifier to its position in computables; only identifiers found here can
    // be queued.
    std::map<uint32_t, size_t> computableIndex;
    std::vector<uint32_t> queued;
    // Mirrors queued so that duplicates are found quickly, while the vector keeps the order in
    // which outputs were asked for.
    std::set<uint32_t> queuedIds;
    bool computedSinceSync = false;
    int processors = 0;
};

namespace
{
bool FindOutput(const EngineHandle& handle, uint32_t id, size_t& graphIndex, const Output*& found)
{
    const auto place = handle.outputs.find(id);
    if (place == handle.outputs.end())
        return false;
    graphIndex = place->second.graph;
    found = place->second.output;
    return true;
}

// Fills the output index first, then makes one computable per selected identifier, from its
// shuffle if there is one and otherwise from the output itself. It fails when a channel names an
// output the package lacks.
bool BuildComputables(EngineHandle& handle)
{
    // The first of outputs or shuffles sharing an identifier is the one used.
    for (size_t g = 0; g < handle.linked.graphs.size(); ++g)
        for (const Output& output : handle.linked.graphs[g].outputs)
            handle.outputs.emplace(output.id, OutputPlace{g, &output});
    std::map<uint32_t, const Shuffle*> shuffles;
    for (const Shuffle& shuffle : handle.linked.shuffles)
        shuffles.emplace(shuffle.id, &shuffle);
    for (uint32_t id : handle.linked.selected)
    {
        Computable computable{id, {}};
        const auto shuffle = shuffles.find(id);
        if (shuffle != shuffles.end())
            computable.shuffle = *shuffle->second;
        else
        {
            computable.shuffle.id = id;
            computable.shuffle.mipmaps = 1;
            // Each channel reads the same channel of the output itself over the range 0 to 1, so
            // channel 2 of the result is channel 2 of the source.
            for (uint32_t c = 0; c < 4; ++c)
                computable.shuffle.channels[c] = {id, c, 0.0f, 1.0f};
        }
        size_t graph = 0;
        const Output* output = nullptr;
        // Checking every source here is what lets Compute ignore FindOutput's result later.
        for (const ShuffleChannel& channel : computable.shuffle.channels)
            if (!FindOutput(handle, channel.source, graph, output))
                return false;
        // For an identifier selected twice, emplace keeps the first position, so the later
        // computable is never reached.
        handle.computableIndex.emplace(id, handle.computables.size());
        handle.computables.push_back(computable);
    }
    return true;
}

int StoreImage(const ImageDescriptor& descriptor, InputImage& stored)
{
    // Four bytes per texel: a 256-wide image needs rowBytes of at least 1024, and any padding
    // beyond that is skipped when copying.
    const size_t row = size_t(descriptor.width) * 4;
    if (descriptor.format != 0 ||
        (descriptor.pixels == nullptr && descriptor.width * descriptor.height != 0) ||
        descriptor.rowBytes < row)
        return kKitBadArgument;
    stored.width = descriptor.width;
    stored.height = descriptor.height;
    stored.pixels.resize(row * descriptor.height);
    // The kit paints from the bottom row up.
    for (size_t y = 0; y < descriptor.height; ++y)
        std::memcpy(&stored.pixels[(descriptor.height - 1 - y) * row],
                    static_cast<const uint8_t*>(descriptor.pixels) + y * descriptor.rowBytes, row);
    return kKitOk;
}

int SideLog2(float value)
{
    // Written as a negated comparison so that NaN gives 0 along with zero and negative values.
    if (!(value > 0.0f))
        return 0;
    // The limit is applied before the cast, which keeps huge floats within int range; a fraction
    // is cut off, so 9.7 gives 9.
    return static_cast<int>(std::min(value, static_cast<float>(kMaximumSizeLog2)));
}

void SizeOf(const InputValues& values, int& width, int& height)
{
    // The value holds base-2 logarithms of the sides: (9, 8) gives 512 by 256. Without it both
    // sides are 512.
    const auto size = values.find("$outputsize");
    if (size == values.end())
    {
        width = height = 1 << 9;
        return;
    }
    width = 1 << SideLog2(size->second[0]);
    height = 1 << SideLog2(size->second[1]);
}

// Paints every source output a computable needs, gathers its four channels into one byte image,
// adds mips if asked and hands over a copy in memory from the caller's allocator.
int Compute(EngineHandle& handle, const Computable& computable)
{
    size_t firstGraph = 0;
    const Output* first = nullptr;
    // The graph behind channel 0 sets the size for the whole image, and sources from other graphs
    // are painted at that size too.
    FindOutput(handle, computable.shuffle.channels[0].source, firstGraph, first);
    int width = 0;
    int height = 0;
    SizeOf(handle.values[firstGraph], width, height);

    // Keyed by source, so an output used by several channels is painted once; an identity shuffle
    // paints once, not four times.
    std::map<uint32_t, std::vector<float>> painted;
    for (const ShuffleChannel& channel : computable.shuffle.channels)
        if (painted.count(channel.source) == 0)
        {
            size_t graph = 0;
            const Output* output = nullptr;
            FindOutput(handle, channel.source, graph, output);
            painted[channel.source] =
                PaintOutput(*output, handle.values[graph], handle.images[graph], width, height);
        }
    const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> pixels(texels * 4);
    for (int c = 0; c < 4; ++c)
    {
        const ShuffleChannel& channel = computable.shuffle.channels[c];
        const std::vector<float>& source = painted[channel.source];
        for (size_t t = 0; t < texels; ++t)
        {
            float value = source[t * 4 + channel.channel];
            // Levels remap 0 to 1 onto low to high: with low 1 and high 0, a value of 0.25 becomes
            // 0.75.
            if (computable.shuffle.levels)
                value = channel.low + value * (channel.high - channel.low);
            pixels[t * 4 + static_cast<size_t>(c)] = QuantizeChannel(value);
        }
    }
    OutputResult result;
    result.output = computable.id;
    result.width = static_cast<uint16_t>(width);
    result.height = static_cast<uint16_t>(height);
    result.mipCount = 1;
    if (computable.shuffle.mipmaps != 0)
    {
        // Done before the allocation below, because the buffer size is taken from pixels with the
        // extra levels included.
        AppendMipChain(pixels, width, height);
        result.mipCount = static_cast<uint8_t>(MipLevelCount(width, height));
    }
    const EngineCallbacks& callbacks = handle.context->callbacks;
    // The engine never frees this buffer; the result carries it to the callback.
    result.buffer = callbacks.allocate != nullptr ? callbacks.allocate(pixels.size(), 16) : nullptr;
    if (result.buffer == nullptr)
        return kKitOutOfMemory;
    std::memcpy(result.buffer, pixels.data(), pixels.size());
    result.size = pixels.size();
    if (callbacks.outputCompleted != nullptr)
        callbacks.outputCompleted(&handle, result, callbacks.user);
    return kKitOk;
}
} // namespace

int EngineContextCreate(const EngineCallbacks& callbacks, EngineContext** context)
{
    if (context == nullptr || callbacks.allocate == nullptr)
        return kKitBadArgument;
    *context = new EngineContext{callbacks};
    return kKitOk;
}

int EngineContextRelease(EngineContext* context)
{
    if (context == nullptr)
        return kKitBadArgument;
    // Handles still using this context would be left with a dangling pointer, so release them
    // first.
    delete context;
    return kKitOk;
}

int EngineHandleInit(EngineContext* context, const void* linked, size_t count, EngineHandle** handle)
{
    if (context == nullptr || handle == nullptr || (linked == nullptr && count != 0))
        return kKitBadArgument;
    auto made = new EngineHandle;
    made->context = context;
    PackageError error;
    // The order matters: BuildComputables reads the package ParsePackage has just filled. On
    // failure the caller's handle pointer is left unwritten.
    if (!ParsePackage(std::string_view(static_cast<const char*>(linked), count), made->linked, error) ||
        made->linked.selected.empty() || !BuildComputables(*made))
    {
        delete made;
        return kKitBadPackage;
    }
    for (size_t g = 0; g < made->linked.graphs.size(); ++g)
    {
        const Graph& graph = made->linked.graphs[g];
        made->values.push_back(DefaultInputValues(graph));
        made->images.emplace_back();
        // Constants are skipped, which shifts the numbering: if a graph's first input is constant,
        // index 0 is its second input.
        for (size_t i = 0; i < graph.inputs.size(); ++i)
            if (!graph.inputs[i].constant)
                made->inputs.push_back({g, i});
    }
    *handle = made;
    return kKitOk;
}

int EngineHandleGetInputDesc(EngineHandle* handle, uint32_t index, InputDescription* description)
{
    if (handle == nullptr || description == nullptr)
        return kKitBadArgument;
    if (index >= handle->inputs.size())
        return kKitUnknownIdentifier;
    const InputSlot& slot = handle->inputs[index];
    const Input& input = handle->linked.graphs[slot.graph].inputs[slot.input];
    description->identifier = input.id;
    description->type = input.type;
    // Values are stored by input name within each graph, and at() throws if the name has no entry.
    const std::array<float, 4>& value = handle->values[slot.graph].at(input.name);
    std::copy(value.begin(), value.end(), description->value);
    return kKitOk;
}

int EngineHandlePushInput(EngineHandle* handle, uint32_t flags, uint32_t index, int32_t type,
                          const void* value, uint32_t)
{
    if (handle == nullptr)
        return kKitBadArgument;
    if (index >= handle->inputs.size())
        return kKitUnknownIdentifier;
    // A hint is accepted after the index check alone; its type and value are not looked at and
    // nothing is stored.
    if ((flags & kPushHint) != 0)
        return kKitOk;
    const InputSlot& slot = handle->inputs[index];
    const Input& input = handle->linked.graphs[slot.graph].inputs[slot.input];
    if (type != input.type)
        return kKitBadInputType;
    if (value == nullptr)
        return kKitBadArgument;
    // Images are kept apart from the numeric values and are copied, so the caller's pixels are
    // needed only during this call.
    if (type == kInputImage)
        return StoreImage(*static_cast<const ImageDescriptor*>(value),
                          handle->images[slot.graph][input.name]);
    std::array<float, 4>& stored = handle->values[slot.graph][input.name];
    // Only the components of this type are overwritten; the rest of the four keep their earlier
    // values.
    for (int i = 0; i < InputComponentCount(type); ++i)
    {
        if (IsIntegerInput(type))
        {
            int32_t whole = 0;
            // Copied bytewise so the caller's data needs no alignment, then converted, since
            // values are kept as floats: integer 3 is stored as 3.0.
            std::memcpy(&whole, static_cast<const char*>(value) + 4 * i, 4);
            stored[static_cast<size_t>(i)] = static_cast<float>(whole);
        }
        else
            std::memcpy(&stored[static_cast<size_t>(i)], static_cast<const char*>(value) + 4 * i, 4);
    }
    return kKitOk;
}

int EngineHandlePushOutputs(EngineHandle* handle, uint32_t flags, const uint32_t* identifiers, size_t count,
                            uint32_t)
{
    if (handle == nullptr || (flags & kOutputsByIdentifier) == 0 || (identifiers == nullptr && count != 0))
        return kKitBadArgument;
    // All identifiers are checked before any is queued, so an unknown one leaves the queue as it
    // was.
    for (size_t i = 0; i < count; ++i)
        if (handle->computableIndex.count(identifiers[i]) == 0)
            return kKitUnknownIdentifier;
    for (size_t i = 0; i < count; ++i)
        if (handle->queuedIds.insert(identifiers[i]).second)
            handle->queued.push_back(identifiers[i]);
    return kKitOk;
}

int EngineHandleSync(EngineHandle* handle, uint32_t, uint32_t* state)
{
    if (handle == nullptr || state == nullptr)
        return kKitBadArgument;
    if (!handle->queued.empty())
        *state = kSyncPending;
    else if (handle->computedSinceSync)
        *state = kSyncComputed;
    else
        *state = kSyncIdle;
    // Asking clears the flag: after a Start that had work, the first call reports computed and the
    // next reports idle.
    handle->computedSinceSync = false;
    return kKitOk;
}

int EngineHandleStart(EngineHandle* handle, uint32_t)
{
    if (handle == nullptr)
        return kKitBadArgument;
    // Taken out before computing, so outputs pushed from the completion callback wait for the next
    // Start. That callback must not release the handle, which is still in use here.
    const std::vector<uint32_t> queued = std::move(handle->queued);
    handle->queued.clear();
    handle->queuedIds.clear();
    int status = kKitOk;
    for (uint32_t id : queued)
    {
        const int code = Compute(*handle, handle->computables[handle->computableIndex.at(id)]);
        // A failure doesn't stop the remaining outputs; when several fail, the last code is
        // returned.
        if (code != kKitOk)
            status = code;
    }
    handle->computedSinceSync = !queued.empty();
    return status;
}

int EngineHandleSwitchResources(EngineHandle* handle, bool, const uint8_t* record)
{
    if (handle == nullptr || record == nullptr)
        return kKitBadArgument;
    int processors = 0;
    // Reads bytes 4 to 35, so the record must hold at least 36 bytes, and the count lies between 0
    // and 32.
    for (size_t cpu = 4; cpu < 36; ++cpu)
        if (record[cpu] == 9)
            ++processors;
    handle->processors = processors;
    return kKitOk;
}

int EngineHandleGetProcessorsInUse(const EngineHandle* handle, int* processors)
{
    if (handle == nullptr || processors == nullptr)
        return kKitBadArgument;
    *processors = handle->processors;
    return kKitOk;
}

int EngineHandleRelease(EngineHandle* handle)
{
    if (handle == nullptr)
        return kKitBadArgument;
    // The context is left alone and has to be released separately.
    delete handle;
    return kKitOk;
}
} // namespace texkit
