// A procedural-texture kit package of arbitrary text: parsed, written and
// parsed again (the text written must read back to the same text), then
// every graph output linked through a shuffle and computed, its image inputs
// given small pictures, when the package asks for small pictures. Nothing may
// crash, read out of bounds or leak.
#include "FuzzSupport.h"

#include "platform/texkit/KitEngine.h"
#include "platform/texkit/KitLinker.h"
#include "platform/texkit/KitPackage.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
void* Allocate(size_t size, size_t alignment)
{
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void Completed(texkit::EngineHandle*, const texkit::OutputResult& result, void*)
{
    std::free(result.buffer);
}

// Large pictures only cost time: the size is a logarithm of at most 5 here.
bool SmallEnough(const texkit::Package& package)
{
    for (const texkit::Graph& graph : package.graphs)
    {
        bool sized = false;
        for (const texkit::Input& input : graph.inputs)
            if (input.name == "$outputsize")
            {
                sized = true;
                if (input.type != texkit::kInputInt2 || input.value[0] > 5 || input.value[1] > 5)
                    return false;
            }
        if (!sized)
            return false;
    }
    return true;
}

// Every image input takes a picture of at most 4 x 4 made of the text's own
// bytes, its rows padded by the text's length.
void PushPictures(texkit::EngineHandle* engine, const std::string& text)
{
    if (text.empty())
        return;
    const uint16_t width = uint16_t(1 + uint8_t(text.front()) % 4);
    const uint16_t height = uint16_t(1 + uint8_t(text.back()) % 4);
    const uint32_t rowBytes = width * 4u + uint32_t(text.size() % 3);
    std::vector<uint8_t> pixels(size_t(rowBytes) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(text[i % text.size()]);
    texkit::ImageDescriptor picture;
    picture.width = width;
    picture.height = height;
    picture.rowBytes = rowBytes;
    picture.pixels = pixels.data();
    texkit::InputDescription input;
    for (uint32_t index = 0; texkit::EngineHandleGetInputDesc(engine, index, &input) == 0; ++index)
        if (input.type == texkit::kInputImage &&
            texkit::EngineHandlePushInput(engine, texkit::kPushValue, index, input.type, &picture, 0) != 0)
            std::abort();
}

void LinkAndCompute(const std::string& text, const texkit::Package& package)
{
    texkit::LinkerContext* context = nullptr;
    texkit::LinkerHandle* linker = nullptr;
    if (texkit::LinkerContextCreate(texkit::kLinkerApiVersion, 27, &context) != 0)
        std::abort();
    texkit::LinkerHandleCreate(context, &linker);
    // Linked data's own lines are refused from a package; anything else that parsed is taken.
    if (texkit::LinkerHandlePushAssemblyMemory(linker, text.data(), text.size()) != 0)
    {
        if (package.shuffles.empty() && package.selected.empty())
            std::abort();
        texkit::LinkerHandleRelease(linker);
        texkit::LinkerContextRelease(context);
        return;
    }
    for (const texkit::Graph& graph : package.graphs)
        for (const texkit::Output& output : graph.outputs)
        {
            texkit::ChannelDescription description{};
            for (uint32_t c = 0; c < 4; ++c)
                description.channels[c] = {output.id, 3 - c, 0.25f, 1.0f};
            description.levels = 1;
            uint32_t shuffled = 0;
            if (texkit::LinkerHandleCreateShuffledOutput(linker, description, 0, 1, 2, &shuffled) == 0)
                texkit::LinkerHandleSelectOutputs(linker, texkit::kSelectOne, shuffled);
        }
    const void* bytes = nullptr;
    size_t count = 0;
    texkit::EngineCallbacks callbacks;
    callbacks.allocate = &Allocate;
    callbacks.outputCompleted = &Completed;
    texkit::EngineContext* engineContext = nullptr;
    texkit::EngineContextCreate(callbacks, &engineContext);
    texkit::EngineHandle* engine = nullptr;
    if (texkit::LinkerHandleLink(linker, &bytes, &count) == 0 &&
        texkit::EngineHandleInit(engineContext, bytes, count, &engine) == 0)
    {
        texkit::Package linked;
        texkit::PackageError error;
        if (!texkit::ParsePackage(std::string(static_cast<const char*>(bytes), count), linked, error))
            std::abort();
        PushPictures(engine, text);
        texkit::EngineHandlePushOutputs(engine, texkit::kOutputsByIdentifier, linked.selected.data(),
                                        linked.selected.size(), 0);
        texkit::EngineHandleStart(engine, 0);
        texkit::EngineHandleRelease(engine);
    }
    texkit::EngineContextRelease(engineContext);
    texkit::LinkerHandleRelease(linker);
    texkit::LinkerContextRelease(context);
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    texkit::Package package;
    texkit::PackageError error;
    if (!texkit::ParsePackage(text, package, error))
    {
        if (error.line <= 0 || error.text.empty())
            std::abort();
        return 0;
    }
    const std::string written = texkit::WritePackage(package);
    texkit::Package again;
    if (!texkit::ParsePackage(written, again, error) || texkit::WritePackage(again) != written)
        std::abort();
    if (SmallEnough(package))
        LinkAndCompute(text, package);
    return 0;
}
