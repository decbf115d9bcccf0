/*
 * Gathers parsed packages in a handle and writes the part of them that is selected as one text.
 * Pushing, shuffling and fixing edit the handle's single Package; two maps beside it turn an
 * output or shuffle identifier into an index, so code that adds to the package has to add to them
 * too. Linking copies what the selection reaches into a second Package and hands that to
 * WritePackage. A context carries the renumbering callback for its handles and has to outlive
 * their pushes, because a handle keeps just a pointer to it.
 */
#include "platform/texkit/KitLinker.h"

#include "platform/texkit/KitErrors.h"
#include "platform/texkit/KitPackage.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace texkit
{
struct LinkerContext
{
    // While this is null, KeepApart still renumbers but tells nobody.
    RenumberCallback renumber = nullptr;
};

struct LinkerHandle
{
    LinkerContext* context = nullptr;
    Package package; // every graph pushed, identifiers apart
    // Outputs, inputs and shuffles share this one number space; it is ordered so that its last
    // member gives the next free number.
    std::set<uint32_t> used;
    // Kept in order of selection, which the select lines of the linked text follow; selectedIds
    // holds the same identifiers for lookup, and the two change together.
    std::vector<uint32_t> selected;
    std::string linked;
    // Looked up by name and identifier: a package may hold many thousands of graphs.
    std::set<std::string> graphNames;
    // Indexes instead of pointers, since the graphs move when their vector grows.
    std::map<uint32_t, size_t> outputGraphs; // output -> index of its graph
    std::map<uint32_t, size_t> shuffleIndex;
    std::set<uint32_t> selectedIds;
};

namespace
{
constexpr uint32_t kKitFormats[] = {0, 1, 17, 7, 11};

uint32_t NextIdentifier(const LinkerHandle& handle)
{
    // Gaps are not filled: with 1, 2 and 9 in use the next is 10. An empty handle starts at 1, as
    // packages refuse identifier 0.
    return handle.used.empty() ? 1 : *handle.used.rbegin() + 1;
}

// A renumbered identifier is above every one in use and every one still to
// come from the same push, so it never clashes again.
void KeepApart(LinkerHandle& handle, uint32_t pushedMaximum, uint32_t& id, uint32_t kind)
{
    if (handle.used.count(id) != 0)
    {
        const uint32_t previous = id;
        // With 1, 2 and 5 in use, a push of 2 and 7 finds 2 taken: the larger of 5 + 1 and 7 + 1
        // makes it 8, and 7 then goes in unchanged.
        id = std::max(NextIdentifier(handle), pushedMaximum + 1);
        // The callback runs in the middle of the push, before the graph concerned is part of the
        // handle.
        if (handle.context->renumber != nullptr)
            handle.context->renumber(kind, previous, id);
    }
    handle.used.insert(id);
}

// A package pushed twice keeps both copies apart by name as well.
std::string FreeGraphName(const LinkerHandle& handle, const std::string& name)
{
    // ParsePackage refuses a graph defined twice, so the linked text needs distinct names: "wood"
    // pushed three times becomes "wood", "wood~2" and "wood~3".
    std::string candidate = name;
    for (int copy = 2; handle.graphNames.count(candidate) != 0; ++copy)
        candidate = name + "~" + std::to_string(copy);
    return candidate;
}

// Null for anything but a graph output, so also for inputs and shuffles. The pointer holds until
// the next push, which may move the graphs.
const Graph* GraphOfOutput(const LinkerHandle& handle, uint32_t id)
{
    const auto graph = handle.outputGraphs.find(id);
    return graph != handle.outputGraphs.end() ? &handle.package.graphs[graph->second] : nullptr;
}

const Shuffle* FindShuffle(const LinkerHandle& handle, uint32_t id)
{
    const auto shuffle = handle.shuffleIndex.find(id);
    return shuffle != handle.shuffleIndex.end() ? &handle.package.shuffles[shuffle->second] : nullptr;
}
} // namespace

int LinkerContextCreate(uint32_t apiVersion, uint32_t, LinkerContext** context)
{
    if (context == nullptr)
        return kKitBadArgument;
    if (apiVersion != kLinkerApiVersion)
        return kKitBadVersion;
    *context = new LinkerContext;
    return kKitOk;
}

int LinkerContextSetCallback(LinkerContext* context, uint32_t kind, RenumberCallback callback)
{
    if (context == nullptr || kind != kLinkerCallbackRenumber)
        return kKitBadArgument;
    context->renumber = callback;
    return kKitOk;
}

int LinkerHandleCreate(LinkerContext* context, LinkerHandle** handle)
{
    if (context == nullptr || handle == nullptr)
        return kKitBadArgument;
    *handle = new LinkerHandle;
    (*handle)->context = context;
    return kKitOk;
}

int LinkerHandlePushAssemblyMemory(LinkerHandle* handle, const void* bytes, size_t count)
{
    if (handle == nullptr || (bytes == nullptr && count != 0))
        return kKitBadArgument;
    // Parsed apart from the handle, so text that fails leaves the handle as it was.
    Package pushed;
    PackageError error;
    // Text with shuffle or select lines is refused even though it parses; constant lines pass. A
    // count of 0 gives no graphs and answers kKitOk.
    if (!ParsePackage(std::string_view(static_cast<const char*>(bytes), count), pushed, error) ||
        !pushed.shuffles.empty() || !pushed.selected.empty())
        return kKitBadPackage;
    // Needed before the first renumbering: otherwise a new number could land on one that a later
    // graph of this push brings along.
    uint32_t pushedMaximum = 0;
    for (const Graph& graph : pushed.graphs)
    {
        for (const Output& output : graph.outputs)
            pushedMaximum = std::max(pushedMaximum, output.id);
        for (const Input& input : graph.inputs)
            pushedMaximum = std::max(pushedMaximum, input.id);
    }
    for (Graph& graph : pushed.graphs)
    {
        graph.name = FreeGraphName(*handle, graph.name);
        handle->graphNames.insert(graph.name);
        for (Output& output : graph.outputs)
        {
            // The layers need no change when an input is renumbered, because operands refer to
            // inputs by name.
            KeepApart(*handle, pushedMaximum, output.id, kRenumberedOutput);
            // The graph is appended after its identifiers are done, so the present size is the
            // index it will get.
            handle->outputGraphs.emplace(output.id, handle->package.graphs.size());
        }
        for (Input& input : graph.inputs)
            KeepApart(*handle, pushedMaximum, input.id, kRenumberedInput);
        handle->package.graphs.push_back(std::move(graph));
    }
    return kKitOk;
}

int LinkerHandleCreateShuffledOutput(LinkerHandle* handle, const ChannelDescription& description,
                                     uint32_t kitFormat, uint32_t mipmaps, uint32_t, uint32_t* identifier)
{
    if (handle == nullptr || identifier == nullptr ||
        std::find(std::begin(kKitFormats), std::end(kKitFormats), kitFormat) == std::end(kKitFormats))
        return kKitBadArgument;
    // Filled locally, so that a bad channel returns before an identifier is taken or the handle
    // changes.
    Shuffle shuffle;
    shuffle.format = kitFormat;
    shuffle.mipmaps = mipmaps != 0 ? 1 : 0;
    shuffle.levels = description.levels != 0;
    for (int c = 0; c < 4; ++c)
    {
        const ChannelDescription::Channel& channel = description.channels[c];
        if (channel.channel > 3)
            return kKitBadArgument;
        // Shuffles are not in outputGraphs, so a shuffle cannot be the source of another.
        if (GraphOfOutput(*handle, channel.source) == nullptr)
            return kKitUnknownIdentifier;
        shuffle.channels[c] = {channel.source, channel.channel, channel.low, channel.high};
    }
    shuffle.id = NextIdentifier(*handle);
    handle->used.insert(shuffle.id);
    handle->shuffleIndex.emplace(shuffle.id, handle->package.shuffles.size());
    handle->package.shuffles.push_back(shuffle);
    *identifier = shuffle.id;
    return kKitOk;
}

int LinkerHandleFixInput(LinkerHandle* handle, uint32_t id, const int32_t values[4])
{
    if (handle == nullptr || values == nullptr)
        return kKitBadArgument;
    // Inputs already constant are passed over, so fixing the same identifier again answers
    // kKitUnknownIdentifier. All four values are stored; the writer uses as many as the type has
    // components.
    for (Graph& graph : handle->package.graphs)
        for (Input& input : graph.inputs)
            if (input.id == id && !input.constant)
            {
                input.constant = true;
                for (int i = 0; i < 4; ++i)
                    input.value[i] = static_cast<float>(values[i]);
                return kKitOk;
            }
    return kKitUnknownIdentifier;
}

int LinkerHandleSelectOutputs(LinkerHandle* handle, uint32_t kind, uint32_t id)
{
    if (handle == nullptr)
        return kKitBadArgument;
    if (kind == kUnselectAll)
    {
        // Linking after this takes every graph output again, as an empty selection stands for all
        // of them.
        handle->selected.clear();
        handle->selectedIds.clear();
        return kKitOk;
    }
    if (kind != kSelectOne)
        return kKitBadArgument;
    if (FindShuffle(*handle, id) == nullptr && GraphOfOutput(*handle, id) == nullptr)
        return kKitUnknownIdentifier;
    // Selecting an identifier twice succeeds and lists it once.
    if (handle->selectedIds.insert(id).second)
        handle->selected.push_back(id);
    return kKitOk;
}

int LinkerHandleLink(LinkerHandle* handle, const void** bytes, size_t* count)
{
    if (handle == nullptr || bytes == nullptr || count == nullptr)
        return kKitBadArgument;
    if (handle->package.graphs.empty())
        return kKitNothingSelected;
    // A selected output brings the shuffles made of it alone; only the graphs
    // and shuffles the selection reaches are linked.
    std::vector<uint32_t> selected = handle->selected;
    // Only the local list is filled here. selectedIds stays empty, so no shuffle qualifies in the
    // next loop and the default links graph outputs alone.
    if (selected.empty())
        for (const Graph& graph : handle->package.graphs)
            for (const Output& output : graph.outputs)
                selected.push_back(output.id);
    for (const Shuffle& shuffle : handle->package.shuffles)
    {
        const auto isSelected = [&](uint32_t id) { return handle->selectedIds.count(id) != 0; };
        // A shuffle selected by itself is in the list already and must not appear twice. With 3
        // and 4 selected, a shuffle of 3, 3, 3, 4 joins them and one of 3, 3, 3, 5 does not.
        if (!isSelected(shuffle.id) &&
            std::all_of(std::begin(shuffle.channels), std::end(shuffle.channels),
                        [&](const ShuffleChannel& channel) { return isSelected(channel.source); }))
            selected.push_back(shuffle.id);
    }
    std::set<const Graph*> graphs;
    Package linked;
    for (uint32_t id : selected)
    {
        if (const Shuffle* shuffle = FindShuffle(*handle, id))
        {
            // A shuffle needs the graphs of all its sources, selected or not. The set keeps a
            // graph reached several times from being linked twice.
            linked.shuffles.push_back(*shuffle);
            for (const ShuffleChannel& channel : shuffle->channels)
                graphs.insert(GraphOfOutput(*handle, channel.source));
        }
        else
            graphs.insert(GraphOfOutput(*handle, id));
    }
    // Walking the package keeps push order, where the set would order graphs by address. Each
    // graph is copied whole, including outputs nobody selected.
    for (const Graph& graph : handle->package.graphs)
        if (graphs.count(&graph) != 0)
            linked.graphs.push_back(graph);
    linked.selected = selected;
    handle->linked = WritePackage(linked);
    *bytes = handle->linked.data();
    *count = handle->linked.size();
    return kKitOk;
}

int LinkerHandleRelease(LinkerHandle* handle)
{
    if (handle == nullptr)
        return kKitBadArgument;
    // The linked text goes with the handle; the context stays for the caller to release.
    delete handle;
    return kKitOk;
}

int LinkerContextRelease(LinkerContext* context)
{
    if (context == nullptr)
        return kKitBadArgument;
    delete context;
    return kKitOk;
}
} // namespace texkit
