/*
 * Computes one output of one graph from a package text and leaves its pixels in the caller's
 * result. RenderGraph parses the text, picks graph and output, writes that graph alone as a new
 * package, links it with a shuffled form of the output, then sets the inputs and starts an engine
 * on the linked data. The pixels come back through the Completed callback, not through a return
 * value. Each kit object is given to an owner as soon as it exists, so a return at any step
 * releases them in reverse order, engine before linker.
 */
#include "tools/orvex-texkit/GraphRender.h"

#include "platform/texkit/KitEngine.h"
#include "platform/texkit/KitErrors.h"
#include "platform/texkit/KitLinker.h"
#include "platform/texkit/KitPackage.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace texkit
{
namespace
{
void* Allocate(size_t size, size_t alignment)
{
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
    // bytes at alignment 16 become 112.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

// The engine's callback; `user` is the GraphRenderResult that RenderGraph put into the callbacks.
void Completed(EngineHandle*, const OutputResult& output, void* user)
{
    auto& result = *static_cast<GraphRenderResult*>(user);
    const auto* bytes = static_cast<const uint8_t*>(output.buffer);
    result.width = output.width;
    result.height = output.height;
    result.mipCount = output.mipCount;
    // Copied before the buffer is freed below; free is the counterpart of the aligned_alloc in
    // Allocate.
    result.pixels.assign(bytes, bytes + output.size);
    std::free(output.buffer);
}

// One deleter for all four kit types: the pointer's type picks the release call.
struct Released
{
    void operator()(LinkerContext* context) const { LinkerContextRelease(context); }
    void operator()(LinkerHandle* handle) const { LinkerHandleRelease(handle); }
    void operator()(EngineContext* context) const { EngineContextRelease(context); }
    void operator()(EngineHandle* handle) const { EngineHandleRelease(handle); }
};

// True means failure, so that calls chained with || stop at the first one that fails. The message
// reads like "linking failed (3)"; on success `error` is left alone.
bool Failed(int code, const char* call, std::string& error)
{
    if (code == kKitOk)
        return false;
    error = std::string(call) + " failed (" + std::to_string(code) + ")";
    return true;
}

// Pushes the request's values; the engine's input indices follow its descriptions.
bool PushInputs(EngineHandle* engine, const Graph& graph, const GraphRenderRequest& request,
                std::string& error)
{
    // Unknown names are looked for first, because the loop below walks the engine's inputs and
    // would pass over them in silence.
    for (const auto& [name, values] : request.inputs)
    {
        bool known = false;
        for (const Input& input : graph.inputs)
            known = known || input.name == name;
        if (!known)
        {
            error = "graph \"" + graph.name + "\" has no input \"" + name + "\"";
            return false;
        }
    }
    for (uint32_t index = 0;; ++index)
    {
        InputDescription description;
        // The engine gives no count here: the first index without a description ends the loop, and
        // this is the way to success.
        if (EngineHandleGetInputDesc(engine, index, &description) != kKitOk)
            return true;
        const Input* input = nullptr;
        for (const Input& candidate : graph.inputs)
            if (candidate.id == description.identifier)
                input = &candidate;
        if (input == nullptr)
            continue;
        std::vector<float> values;
        // A size of 256 pixels arrives as 8 and is set for both sides. It goes in first, so an
        // explicit "$outputsize" among the request's inputs replaces it.
        if (input->name == "$outputsize" && request.sizeLog2 >= 0)
            values = {static_cast<float>(request.sizeLog2), static_cast<float>(request.sizeLog2)};
        const auto set = request.inputs.find(input->name);
        if (set != request.inputs.end())
            values = set->second;
        // Neither the size nor the request names this input, so nothing is pushed for it.
        if (values.empty())
            continue;
        const int count = InputComponentCount(input->type);
        if (static_cast<int>(values.size()) != count)
        {
            error = "input \"" + input->name + "\" takes " + std::to_string(count) + " values";
            return false;
        }
        int32_t words[4] = {};
        float floats[4] = {};
        for (int i = 0; i < count; ++i)
        {
            // The range test below is negated as a whole so that NaN, which fails every
            // comparison, is refused too. Its upper bound is exclusive because 2147483648 is one
            // past the largest int32_t; 2.5 fails as trunc gives 2.
            floats[i] = values[static_cast<size_t>(i)];
            // Whole numbers within 32 bits only: a conversion past them is undefined.
            if (IsIntegerInput(input->type) && !(floats[i] >= -2147483648.0f && floats[i] < 2147483648.0f &&
                                                 floats[i] == std::trunc(floats[i])))
            {
                error = "input \"" + input->name + "\" takes whole numbers";
                return false;
            }
            words[i] = IsIntegerInput(input->type) ? static_cast<int32_t>(floats[i]) : 0;
        }
        // Both arrays are filled, but the engine is handed the one that fits the type pushed with
        // it.
        const void* value = IsIntegerInput(input->type) ? static_cast<const void*>(words) : floats;
        if (Failed(EngineHandlePushInput(engine, kPushValue, index, input->type, value, 0),
                   "setting an input", error))
            return false;
    }
}
} // namespace

// `result` is written by the callback alone, so a failure before the engine starts leaves it as it
// was.
bool RenderGraph(const std::string& text, const GraphRenderRequest& request, GraphRenderResult& result,
                 std::string& error)
{
    Package package;
    PackageError parseError;
    if (!ParsePackage(text, package, parseError))
    {
        // The leading line number is a signal: the command line front tells package faults by a
        // first digit, so the other messages here must begin with a letter.
        error = std::to_string(parseError.line) + ": " + parseError.text;
        return false;
    }
    const Graph* graph = FindGraph(package, request.graph);
    if (graph == nullptr)
    {
        error = "no graph \"" + request.graph + "\"";
        return false;
    }
    const Output* output = graph->outputs.empty() ? nullptr : &graph->outputs[0];
    if (!request.output.empty())
    {
        // Cleared so that an unknown name ends in the error below and not in the first output.
        output = nullptr;
        for (const Output& candidate : graph->outputs)
            if (candidate.name == request.output)
                output = &candidate;
    }
    if (output == nullptr)
    {
        error = "graph \"" + graph->name + "\" has no output \"" + request.output + "\"";
        return false;
    }

    // Only this graph goes to the linker, so its identifiers are its own.
    Package alone;
    alone.graphs.push_back(*graph);
    const std::string pushed = WritePackage(alone);
    LinkerContext* linkerContext = nullptr;
    if (Failed(LinkerContextCreate(kLinkerApiVersion, 27, &linkerContext), "creating the linker", error))
        return false;
    const std::unique_ptr<LinkerContext, Released> linkerContextOwner(linkerContext);
    LinkerHandle* linker = nullptr;
    if (Failed(LinkerHandleCreate(linkerContext, &linker), "creating a link", error))
        return false;
    const std::unique_ptr<LinkerHandle, Released> linkerOwner(linker);
    ChannelDescription channels{};
    // Channel c of the new output takes channel c of the chosen one, so the order of the channels
    // stays.
    for (uint32_t c = 0; c < 4; ++c)
        channels.channels[c] = {output->id, c, 0.0f, 1.0f};
    uint32_t shuffled = 0;
    const void* linked = nullptr;
    size_t linkedCount = 0;
    // The order counts: `shuffled` is set by the second call and read by the third, which || runs
    // only once the second has succeeded.
    if (Failed(LinkerHandlePushAssemblyMemory(linker, pushed.data(), pushed.size()), "pushing the package",
               error) ||
        Failed(LinkerHandleCreateShuffledOutput(linker, channels, 0, request.mipmaps ? 1 : 0, 2, &shuffled),
               "shuffling the output", error) ||
        Failed(LinkerHandleSelectOutputs(linker, kSelectOne, shuffled), "selecting the output", error) ||
        Failed(LinkerHandleLink(linker, &linked, &linkedCount), "linking", error))
        return false;

    EngineCallbacks callbacks;
    callbacks.allocate = &Allocate;
    callbacks.outputCompleted = &Completed;
    callbacks.user = &result;
    EngineContext* engineContext = nullptr;
    if (Failed(EngineContextCreate(callbacks, &engineContext), "creating the engine", error))
        return false;
    const std::unique_ptr<EngineContext, Released> engineContextOwner(engineContext);
    EngineHandle* engine = nullptr;
    if (Failed(EngineHandleInit(engineContext, linked, linkedCount, &engine), "starting the engine", error))
        return false;
    const std::unique_ptr<EngineHandle, Released> engineOwner(engine);
    if (!PushInputs(engine, *graph, request, error))
        return false;
    // Inputs and output have to be pushed before the start. The caller reads `result` right after
    // a true, so Completed must have run by the time the start call returns.
    return !Failed(EngineHandlePushOutputs(engine, kOutputsByIdentifier, &shuffled, 1, 0),
                   "pushing the output", error) &&
           !Failed(EngineHandleStart(engine, 0), "computing", error);
}
} // namespace texkit
