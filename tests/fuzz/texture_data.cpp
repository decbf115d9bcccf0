// Texture data from arbitrary bytes. The first byte picks the target: a
// processor decode of a compressed level (PVRTC, ETC, ASTC; the next four
// bytes give the level and output sizes, 1 to 64, the rest are the blocks), or
// a Texture2D, Cubemap or Texture3D read from the rest and then uploaded to a
// recording device whose NPOT support and maximum size the second byte sets.
// Memory follows the bytes present; decoding stays inside the output.
#include "FuzzSupport.h"
#include "FuzzTextureWorld.h"

#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Decode/DecompressNativeTextureFormat.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/Texture3D.h"

#include <vector>

namespace
{
constexpr int32_t kDecodableFormats[] = {
    kTexFormatPVRTC2RGB,    kTexFormatPVRTC2RGBA,   kTexFormatPVRTC4RGB,     kTexFormatPVRTC4RGBA,
    kTexFormatETC1,         kTexFormatETC2RGB,      kTexFormatETC2RGBA1,     kTexFormatETC2RGBA8,
    kTexFormatASTC4x4RGB,   kTexFormatASTC5x5RGB,   kTexFormatASTC6x6RGB,    kTexFormatASTC8x8RGB,
    kTexFormatASTC10x10RGB, kTexFormatASTC12x12RGB, kTexFormatASTC12x12RGBA, kTexFormatDXT1,
};

void FuzzDecode(fuzz::InputBytes& input)
{
    const int32_t format =
        kDecodableFormats[input.TakeByte() % (sizeof(kDecodableFormats) / sizeof(int32_t))];
    const int width = input.TakeByte() % 64 + 1, height = input.TakeByte() % 64 + 1;
    const int outputWidth = input.TakeByte() % 64 + 1, outputHeight = input.TakeByte() % 64 + 1;
    std::vector<uint8_t> output(size_t(outputWidth) * outputHeight * 4);
    DecompressNativeTextureFormat(format, width, height, input.Rest(), input.RestSize(), outputWidth,
                                  outputHeight, output.data());
}

template <class T>
void FuzzLoad(fuzz::InputBytes& input)
{
    static fuzz::TextureWorld world;
    const uint8_t device = input.TakeByte();
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.npotSupport = device % 3;
    caps.compressedTexturesNeedPOT = (device & 4) != 0;
    caps.maxTextureSize = (device & 8) != 0 ? 16 : 4096;
    caps.has3DTexture = true;
    Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    dynamic_array<uint8_t> bytes;
    bytes.assign(input.Rest(), input.Rest() + input.RestSize());
    ReadObjectFromVector(*object, bytes);
    object->AwakeFromLoad(kDidLoadFromDisk);
    world.device.calls.clear();
    DeleteObjectUnderLock(object);
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    fuzz::InputBytes input(data, size);
    switch (input.TakeByte() % 4)
    {
    case 0:
        FuzzDecode(input);
        break;
    case 1:
        FuzzLoad<Texture2D>(input);
        break;
    case 2:
        FuzzLoad<Cubemap>(input);
        break;
    default:
        FuzzLoad<Texture3D>(input);
        break;
    }
    return 0;
}
