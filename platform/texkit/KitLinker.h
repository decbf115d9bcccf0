#pragma once
// The linker: packages pushed into one handle, their identifiers kept apart
// (a clash renumbers the newcomer and tells the renumbering callback), outputs
// shuffled, inputs fixed, outputs selected, then linked into the data the
// engine runs. Every call answers a KitError.

#include <cstddef>
#include <cstdint>

namespace texkit
{
struct LinkerContext;
struct LinkerHandle;

constexpr uint32_t kLinkerApiVersion = 0x10001;
constexpr uint32_t kLinkerCallbackRenumber = 4;
constexpr uint32_t kRenumberedOutput = 0;
constexpr uint32_t kRenumberedInput = 1;
constexpr uint32_t kSelectOne = 1;
constexpr uint32_t kUnselectAll = 2;

using RenumberCallback = void (*)(uint32_t kind, uint32_t previous, uint32_t renumbered);

// Where each of the four channels of a shuffled output comes from.
struct ChannelDescription
{
    struct Channel
    {
        uint32_t source;  // an output identifier of the handle
        uint32_t channel; // 0 to 3
        float low;
        float high;
    } channels[4];
    uint32_t levels; // 1: each channel through low + value * (high - low)
};
static_assert(sizeof(ChannelDescription) == 68);

int LinkerContextCreate(uint32_t apiVersion, uint32_t engineCode, LinkerContext** context);
int LinkerContextSetCallback(LinkerContext* context, uint32_t kind, RenumberCallback callback);
int LinkerHandleCreate(LinkerContext* context, LinkerHandle** handle);
int LinkerHandlePushAssemblyMemory(LinkerHandle* handle, const void* bytes, size_t count);
int LinkerHandleCreateShuffledOutput(LinkerHandle* handle, const ChannelDescription& description,
                                     uint32_t kitFormat, uint32_t mipmaps, uint32_t variant,
                                     uint32_t* identifier);
int LinkerHandleFixInput(LinkerHandle* handle, uint32_t input, const int32_t values[4]);
// Selecting an output also keeps every shuffled output made of selected outputs alone.
int LinkerHandleSelectOutputs(LinkerHandle* handle, uint32_t kind, uint32_t identifier);
// With nothing selected every output of every pushed graph is linked. The
// bytes stay valid until the handle is released or links again.
int LinkerHandleLink(LinkerHandle* handle, const void** bytes, size_t* count);
int LinkerHandleRelease(LinkerHandle* handle);
int LinkerContextRelease(LinkerContext* context);
} // namespace texkit
