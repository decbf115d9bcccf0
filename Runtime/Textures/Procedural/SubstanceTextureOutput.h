#pragma once
// The generation block of one output texture, mirrored by its material: which
// graph output it shows, in what format, where its alpha comes from and what
// the device holds of it.

#include <cstdint>

// Output flags.
enum : int32_t
{
    kSubstanceOutputUploaded = 0x2,
    kSubstanceOutputPutBack = 0x4,
    kSubstanceOutputShared = 0x8,
};

// Upload states.
enum : int32_t
{
    kSubstanceUploadNothing = 0,
    kSubstanceUploadPlaceholder = 1,
    kSubstanceUploadBaked = 3,
    kSubstanceUploadGenerated = 4,
};

// Output `Format` values.
enum : int32_t
{
    kSubstanceFormatCompressed = 0,
    kSubstanceFormatRaw = 1,
    kSubstanceFormatCompressedNoAlpha = 2,
    kSubstanceFormatRawNoAlpha = 3,
};

struct SubstanceTextureOutput
{
    int32_t textureInstanceID = 0;
    int32_t type = 0;
    int32_t outputFlags = 0;
    int32_t alphaSource = 0;
    uint32_t sourceIdentifier = 0;
    int32_t generationFormat = 0;
    int32_t format = kSubstanceFormatCompressed;
    bool alphaSourceIsGrayscale = true;
    bool alphaSourceIsInverted = false;
    int32_t mipmaps = 0;
    uint32_t linkedOutputIdentifier = 0;
    uint32_t graphOutputIdentifier = 0;
    uint32_t linkedAlphaSourceIdentifier = 0;
    uint32_t graphAlphaSourceIdentifier = 0;
    int32_t uploadState = kSubstanceUploadNothing;
    bool holdsData = false;
    int32_t usage = 0;

    uint64_t TextureUID() const
    {
        return static_cast<uint64_t>(graphOutputIdentifier) << 32 | linkedOutputIdentifier;
    }
    uint64_t AlphaSourceUID() const
    {
        return static_cast<uint64_t>(graphAlphaSourceIdentifier) << 32 | linkedAlphaSourceIdentifier;
    }
    void SetTextureUID(uint64_t uid)
    {
        linkedOutputIdentifier = static_cast<uint32_t>(uid);
        graphOutputIdentifier = static_cast<uint32_t>(uid >> 32);
    }
    void SetAlphaSourceUID(uint64_t uid)
    {
        linkedAlphaSourceIdentifier = static_cast<uint32_t>(uid);
        graphAlphaSourceIdentifier = static_cast<uint32_t>(uid >> 32);
    }
};

// The engine texture format the kit is asked for, from the output's `Format`.
int32_t GenerationFormatFor(int32_t format);
