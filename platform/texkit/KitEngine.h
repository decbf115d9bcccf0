#pragma once
// The engine: linked data (KitLinker.h) with its inputs set and its outputs
// pushed, computed in the calling thread by EngineHandleStart. Every output is
// 8-bit RGBA (kit format 0), with the full mip chain when its shuffle asked for
// mipmaps; its pixels come from the context's allocation callback and pass to
// whoever receives the output callback. Every call answers a KitError.

#include <cstddef>
#include <cstdint>

namespace texkit
{
struct EngineContext;
struct EngineHandle;

// One computed output; the eight bytes from `width` to `reserved` are the
// output's description.
struct OutputResult
{
    uint32_t output = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t format = 0;
    uint8_t channelOrder = 0;
    uint8_t mipCount = 0;
    uint8_t reserved = 0;
    void* buffer = nullptr;
    size_t size = 0;
};

struct EngineCallbacks
{
    void* (*allocate)(size_t size, size_t alignment) = nullptr;
    void (*outputCompleted)(EngineHandle* handle, const OutputResult& result, void* user) = nullptr;
    void* user = nullptr;
};

struct InputDescription
{
    uint32_t identifier = 0;
    int32_t type = 0;
    float value[4] = {0, 0, 0, 0};
};

// The value of an image input (type 5): 8-bit RGBA rows from the top,
// `rowBytes` apart. The kit copies the pixels when the input is pushed.
struct ImageDescriptor
{
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t format = 0; // 0: 8-bit RGBA, the only one taken
    uint8_t reserved[3] = {0, 0, 0};
    uint32_t rowBytes = 0;
    uint32_t reservedWord = 0;
    const void* pixels = nullptr;
};
static_assert(sizeof(ImageDescriptor) == 24);

constexpr uint32_t kPushValue = 0;
constexpr uint32_t kPushHint = 0x800;
constexpr uint32_t kOutputsByIdentifier = 2;
constexpr uint32_t kSyncIdle = 9;
constexpr uint32_t kSyncPending = 1;
constexpr uint32_t kSyncComputed = 13;
constexpr size_t kResourceRecordSize = 88;

int EngineContextCreate(const EngineCallbacks& callbacks, EngineContext** context);
int EngineContextRelease(EngineContext* context);
int EngineHandleInit(EngineContext* context, const void* linked, size_t count, EngineHandle** handle);
int EngineHandleGetInputDesc(EngineHandle* handle, uint32_t index, InputDescription* description);
// `value`: as many floats (or 32-bit integers for integer types) as the type
// has components; an ImageDescriptor for an image input.
int EngineHandlePushInput(EngineHandle* handle, uint32_t flags, uint32_t index, int32_t type,
                          const void* value, uint32_t reserved);
int EngineHandlePushOutputs(EngineHandle* handle, uint32_t flags, const uint32_t* identifiers, size_t count,
                            uint32_t reserved);
// kSyncPending while outputs wait, kSyncComputed once after a computation, else kSyncIdle.
int EngineHandleSync(EngineHandle* handle, uint32_t flags, uint32_t* state);
int EngineHandleStart(EngineHandle* handle, uint32_t flags);
// Bytes 4 to 35 say for each processor whether the kit may use it (9) or not
// (1), bytes 68 to 71 the memory budget; this kit computes on the caller's
// thread only and keeps them for GetProcessorsInUse.
int EngineHandleSwitchResources(EngineHandle* handle, bool synchronous, const uint8_t* record);
int EngineHandleGetProcessorsInUse(const EngineHandle* handle, int* processors);
int EngineHandleRelease(EngineHandle* handle);
} // namespace texkit
