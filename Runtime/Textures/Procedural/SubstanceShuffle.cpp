/*
 * Makes one shuffled output per texture, with channels picked from the graph's outputs in the
 * order and range the texture needs. DescribeChannels builds the channel table from the linked
 * identifiers, so the package must have been pushed before. ShuffleOutputs passes the table to the
 * linker and stores the new identifier.
 */
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/Procedural/GeneratedTexture.h"
#include "Runtime/Textures/Procedural/SubstanceLinking.h"
#include "platform/texkit/KitLinker.h"

namespace
{
enum : uint32_t
{
    kRed = 0,
    kGreen = 1,
    kBlue = 2,
    kAlpha = 3,
};

// The two normal-map usages.
constexpr int32_t kUsageNormalSwizzled = 3;
constexpr int32_t kUsageNormal = 4;

uint32_t KitFormatFor(int32_t generationFormat)
{
    switch (generationFormat)
    {
    case kTexFormatDXT1:
        return kKitFormatDXT1;
    case kTexFormatPVRTC4RGB:
    case kTexFormatPVRTC4RGBA:
        return kKitFormatETC;
    case kTexFormatDXT16B:
        return kKitFormatDXT5;
    case kTexFormatETC1:
        return kKitFormatASTC;
    default:
        return kKitFormatRGBA8;
    }
}

texkit::ChannelDescription DescribeChannels(const SubstanceTextureOutput& output)
{
    // Destination slots of the source's red, green, blue and alpha.
    uint32_t slots[4] = {0, 1, 2, 3};
    // ARGB keeps alpha first, so each colour moves up one slot: red goes to slot 1 and alpha to
    // slot 0.
    if (output.generationFormat == kTexFormatARGB32)
    {
        slots[0] = 1;
        slots[1] = 2;
        slots[2] = 3;
        slots[3] = 0;
    }
    texkit::ChannelDescription description{};
    const uint32_t self = output.linkedOutputIdentifier;
    // Channels are named by their RGBA meaning and `slots` finds their place, so the cases below
    // need not know the layout.
    auto put = [&](uint32_t channelOfSlot, uint32_t source, uint32_t channel, float low, float high) {
        description.channels[slots[channelOfSlot]] = {source, channel, low, high};
    };
    // Colour slots all carry the flipped green and alpha carries red. A range from 1 to 0 is what
    // flips a channel, and `levels` is 1 just where a range is flipped.
    if (output.usage == kUsageNormalSwizzled)
    {
        description.levels = 1;
        for (uint32_t c = kRed; c <= kBlue; ++c)
            put(c, self, kGreen, 1.0f, 0.0f);
        put(kAlpha, self, kRed, 0.0f, 1.0f);
    }
    else if (output.usage == kUsageNormal)
    {
        description.levels = 1;
        put(kRed, self, kRed, 0.0f, 1.0f);
        put(kGreen, self, kGreen, 1.0f, 0.0f);
        put(kBlue, self, kBlue, 0.0f, 1.0f);
        put(kAlpha, self, kAlpha, 0.0f, 1.0f);
    }
    else
    {
        const bool inverted = output.alphaSourceIsInverted;
        description.levels = inverted ? 1 : 0;
        for (uint32_t c = kRed; c <= kBlue; ++c)
            put(c, self, c, 0.0f, 1.0f);
        // Without a linked alpha source the texture's own output supplies alpha.
        const bool fromAlphaSource = output.alphaSource != 0 && output.linkedAlphaSourceIdentifier != 0;
        // An inverted grayscale source, for example, gives alpha its red channel with the range 1
        // to 0.
        put(kAlpha, fromAlphaSource ? output.linkedAlphaSourceIdentifier : self,
            output.alphaSourceIsGrayscale ? kRed : kAlpha, inverted ? 1.0f : 0.0f, inverted ? 0.0f : 1.0f);
    }
    return description;
}
} // namespace

int ShuffleOutputs(texkit::LinkerHandle* linker, std::vector<SubstanceTextureOutput>& outputs,
                   std::vector<SubstanceInput>& inputs)
{
    for (SubstanceTextureOutput& output : outputs)
    {
        // Kept before linkedOutputIdentifier is replaced below; DescribeChannels also has to see
        // the old value.
        output.sourceIdentifier = output.linkedOutputIdentifier;
        const texkit::ChannelDescription description = DescribeChannels(output);
        uint32_t shuffled = 0;
        const int code = texkit::LinkerHandleCreateShuffledOutput(
            linker, description, KitFormatFor(output.generationFormat), static_cast<uint32_t>(output.mipmaps),
            2, &shuffled);
        // Outputs handled before the failure keep their shuffled identifiers; PushRecord then
        // breaks the record.
        if (code != 0)
            return code;
        output.linkedOutputIdentifier = shuffled;
        // An input that alters the alpha source now alters this texture too, so it must list it.
        // The sets hold graph identifiers, not linked ones.
        if (output.alphaSource != 0)
            for (SubstanceInput& input : inputs)
                if (input.alteredTexturesUID.count(output.graphAlphaSourceIdentifier) != 0)
                    input.alteredTexturesUID.insert(output.graphOutputIdentifier);
    }
    return 0;
}
