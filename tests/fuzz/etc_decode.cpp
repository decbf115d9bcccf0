// ETC-family levels from arbitrary bytes: the first byte picks the layout, the
// next four the level and output sizes (1 to 64 each); the rest are the blocks,
// however short. Decoding stays inside the output and the bytes given.
#include "FuzzSupport.h"

#include "Runtime/Textures/Decode/ETCDecode.h"

#include <vector>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    if (size < 5)
        return 0;
    const int width = data[1] % 64 + 1, height = data[2] % 64 + 1;
    const int outputWidth = data[3] % 64 + 1, outputHeight = data[4] % 64 + 1;
    std::vector<uint8_t> output(size_t(outputWidth) * outputHeight * 4);
    const uint8_t* blocks = data + 5;
    const size_t blockBytes = size - 5;
    switch (data[0] % 3)
    {
    case 0:
        DecodeETCImage(output.data(), blocks, blockBytes, width, height, outputWidth, outputHeight);
        break;
    case 1:
        DecodeETC2PunchThroughImage(output.data(), blocks, blockBytes, width, height, outputWidth,
                                    outputHeight);
        break;
    default:
        DecodeETC2RGBA8Image(output.data(), blocks, blockBytes, width, height, outputWidth, outputHeight);
        break;
    }
    return 0;
}
