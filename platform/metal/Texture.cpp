/*
 * Keeps texels in one flat byte array and copies regions between it and caller memory. The
 * constructor validates the descriptor, lays out the levels of one slice and sizes the storage;
 * the offset arithmetic depends on that layout, so a texture must pass IsValid before use. The
 * public copy calls run CheckRegion, then CheckPitch, and only then TransferRegion, which takes
 * the storage lock. TransferRegion makes no checks itself, so a direct caller has to make them
 * first. A refused copy is reported and leaves both sides untouched.
 */
#include "platform/metal/Texture.h"

#include "platform/metal/ValidationLog.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace metalkit
{
TextureDescriptor TextureDescriptor::texture2DDescriptorWithPixelFormatwidthheightmipmapped(
    PixelFormat format, NSUInteger width, NSUInteger height, bool mipmapped)
{
    TextureDescriptor descriptor;
    descriptor.pixelFormat = format;
    descriptor.width = width;
    descriptor.height = height;
    if (mipmapped)
    {
        // Counts levels by halving the longer side until it reaches 1: 8x4 gives 8, 4, 2, 1 and so
        // 4 levels, while 5x3 gives 5, 2, 1 and so 3. The size itself is not checked here; the
        // Texture constructor does that.
        NSUInteger levels = 1;
        for (NSUInteger side = std::max(width, height); side > 1; side >>= 1)
            ++levels;
        descriptor.mipmapLevelCount = levels;
    }
    return descriptor;
}

namespace
{
// The longest chain the size allows. Depth counts as well, so a 4x4x16 volume may have 5 levels.
NSUInteger FullLevels(const TextureDescriptor& d)
{
    NSUInteger levels = 1;
    for (NSUInteger side = std::max({d.width, d.height, d.depth}); side > 1; side >>= 1)
        ++levels;
    return levels;
}

// Metal's largest sides (a volume's are smaller). Beyond them no device has
// the memory, and the byte counts of a level could wrap to a small number.
constexpr NSUInteger kLargestSide = 16384;
constexpr NSUInteger kLargestVolumeSide = 2048;
constexpr NSUInteger kLargestArrayLength = 2048;
constexpr NSUInteger kLargestSampleCount = 8;

// Guards the layout arithmetic in the constructor, which runs only for descriptors accepted here.
bool DescriptorIsValid(const TextureDescriptor& d)
{
    // LevelSize raises a side of 0 to 1, so a zero side would otherwise pass for one texel.
    if (d.width == 0 || d.height == 0 || d.depth == 0 || d.arrayLength == 0 || d.sampleCount == 0)
        return false;
    const NSUInteger largest = d.textureType == TextureType::Type3D ? kLargestVolumeSide : kLargestSide;
    if (d.width > largest || d.height > largest || d.depth > largest || d.arrayLength > kLargestArrayLength ||
        d.sampleCount > kLargestSampleCount)
        return false;
    // A block of 0 bytes means the format has no layout to address texels with.
    if (LayoutOf(d.pixelFormat).bytesPerBlock == 0)
        return false;
    // A 256x256 texture may have 1 to 9 levels; a longer chain would repeat the 1x1 level.
    if (d.mipmapLevelCount == 0 || d.mipmapLevelCount > FullLevels(d))
        return false;
    if (d.textureType == TextureType::TypeCube && d.width != d.height)
        return false;
    // Type and sample count must agree both ways: a multisample type with 1 sample fails, and so
    // does a plain 2D type with 4. Multisampled textures have a single level.
    const bool multisampled = d.textureType == TextureType::Type2DMultisample;
    if (multisampled != (d.sampleCount > 1) || (multisampled && d.mipmapLevelCount != 1))
        return false;
    if (d.textureType != TextureType::Type3D && d.depth != 1)
        return false;
    return true;
}

std::string Describe(Region r)
{
    return "(" + std::to_string(r.origin.x) + ", " + std::to_string(r.origin.y) + ", " +
           std::to_string(r.origin.z) + ") size (" + std::to_string(r.size.width) + ", " +
           std::to_string(r.size.height) + ", " + std::to_string(r.size.depth) + ")";
}
} // namespace

Texture::Texture(const TextureDescriptor& descriptor, std::shared_ptr<ValidationLog> validation,
                 std::shared_ptr<TexelStorage> storage)
    : m_Descriptor(descriptor), m_Validation(std::move(validation)), m_Storage(std::move(storage))
{
    // When this fails no level is laid out and, if no storage was passed in, m_Storage stays null,
    // so neither Texels() nor ImageOffset may be used.
    m_Valid = DescriptorIsValid(descriptor);
    if (!m_Valid)
        return;
    for (NSUInteger level = 0; level < descriptor.mipmapLevelCount; ++level)
    {
        // The offset is the running total before this level is added. A 4x4 texture with 3 levels
        // at 4 bytes a texel gets offsets 0, 64 and 80, and a slice of 84 bytes.
        m_LevelOffsets.push_back(m_SliceBytes);
        m_SliceBytes += LevelImageBytes(level) * LevelSize(level).depth * descriptor.sampleCount;
    }
    const std::size_t total = m_SliceBytes * SliceCount();
    if (!m_Storage)
    {
        m_Storage = std::make_shared<TexelStorage>();
        m_Storage->bytes.assign(total, 0);
    }
    // Storage passed in may be larger than needed but not smaller; otherwise offsets of the last
    // slices would run past its end.
    m_Valid = m_Storage->bytes.size() >= total;
}

// Cube faces count as slices: a cube array of length 2 has 12, and slice 8 is face 2 of the second
// cube.
NSUInteger Texture::SliceCount() const
{
    const NSUInteger faces =
        (m_Descriptor.textureType == TextureType::TypeCube || m_Descriptor.textureType == TextureType::TypeCubeArray)
            ? 6
            : 1;
    return faces * m_Descriptor.arrayLength;
}

// Each side halves per level, rounding down, but stops at 1: an 8x2 texture is 2x1 at level 2,
// where 2 >> 2 would give 0.
Size Texture::LevelSize(NSUInteger level) const
{
    return Size{std::max<NSUInteger>(m_Descriptor.width >> level, 1),
                std::max<NSUInteger>(m_Descriptor.height >> level, 1),
                std::max<NSUInteger>(m_Descriptor.depth >> level, 1)};
}

std::size_t Texture::LevelImageBytes(NSUInteger level) const
{
    const Size size = LevelSize(level);
    return ImageBytes(m_Descriptor.pixelFormat, size.width, size.height);
}

// Skips whole slices, then the slice's earlier levels, then earlier samples of this level. With
// 84-byte slices and level offsets 0, 64 and 80, slice 1 at level 2 starts at 84 + 80 = 164. The
// level indexes m_LevelOffsets unchecked, so it must be in range.
std::size_t Texture::ImageOffset(NSUInteger slice, NSUInteger level, NSUInteger sample) const
{
    return slice * m_SliceBytes + m_LevelOffsets[level] +
           sample * LevelImageBytes(level) * LevelSize(level).depth;
}

// Reports just the first fault it finds. Level and slice come first because the later tests need
// the size of an existing level. A format with a minimum block count above 1 can be copied only as
// a whole level.
bool Texture::CheckRegion(const char* call, Region region, NSUInteger level, NSUInteger slice) const
{
    std::string fault;
    if (level >= m_Descriptor.mipmapLevelCount)
        fault = "level " + std::to_string(level) + " of " + std::to_string(m_Descriptor.mipmapLevelCount);
    else if (slice >= SliceCount())
        fault = "slice " + std::to_string(slice) + " of " + std::to_string(SliceCount());
    else
    {
        const Size size = LevelSize(level);
        const PixelFormatLayout layout = LayoutOf(m_Descriptor.pixelFormat);
        const auto fits = [](NSUInteger origin, NSUInteger extent, NSUInteger limit) {
            // Subtracts instead of adding so that a huge extent cannot wrap: origin 4 with an
            // extent near the type's maximum would sum to a small number and seem to fit within 8.
            return origin <= limit && extent <= limit - origin;
        };
        const auto aligned = [](NSUInteger origin, NSUInteger extent, NSUInteger block, NSUInteger limit) {
            // A partial block is allowed only at the level's edge: with 4-wide blocks in a level 6
            // wide, origin 4 and extent 2 pass because 4 + 2 = 6, while origin 0 and extent 2
            // fail. The sum cannot wrap, as fits has already passed.
            return origin % block == 0 && (extent % block == 0 || origin + extent == limit);
        };
        if (region.size.width == 0 || region.size.height == 0 || region.size.depth == 0)
            fault = "empty region " + Describe(region);
        else if (!fits(region.origin.x, region.size.width, size.width) ||
                 !fits(region.origin.y, region.size.height, size.height) ||
                 !fits(region.origin.z, region.size.depth, size.depth))
            fault = "region " + Describe(region) + " outside level " + std::to_string(level) + " of " +
                    std::to_string(size.width) + "x" + std::to_string(size.height) + "x" +
                    std::to_string(size.depth);
        else if (!aligned(region.origin.x, region.size.width, layout.blockWidth, size.width) ||
                 !aligned(region.origin.y, region.size.height, layout.blockHeight, size.height))
            fault = "region " + Describe(region) + " not on block boundaries";
        else if (layout.minBlocks > 1 && (region.origin.x != 0 || region.origin.y != 0 ||
                                          region.size.width != size.width || region.size.height != size.height))
            fault = "PVRTC region " + Describe(region) + " is not the whole level";
    }
    if (fault.empty())
        return true;
    m_Validation->Report(std::string(call) + ": " + fault);
    return false;
}

// Copies row by row because the two sides may have different pitches. Texture positions count in
// blocks, so origin and size must have passed CheckRegion, and bytes must cover every row and
// image at the given pitches.
void Texture::TransferRegion(bool upload, Region region, NSUInteger level, NSUInteger slice, unsigned char* bytes,
                         NSUInteger bytesPerRow, NSUInteger bytesPerImage)
{
    const PixelFormatLayout layout = LayoutOf(m_Descriptor.pixelFormat);
    const Size size = LevelSize(level);
    const std::size_t texRowBytes = RowBytes(m_Descriptor.pixelFormat, size.width);
    const std::size_t texImageBytes = LevelImageBytes(level);
    const std::size_t rowCopy = RowBytes(m_Descriptor.pixelFormat, region.size.width);
    // A whole level keeps its rows of blocks, which for PVRTC never drop below two.
    const bool wholeLevel = region.origin.x == 0 && region.origin.y == 0 && region.size.width == size.width &&
                            region.size.height == size.height;
    // A part of a level rounds its height up to whole blocks: 6 texels in 4-high blocks need (6 +
    // 3) / 4 = 2 rows.
    const NSUInteger rows = wholeLevel ? texImageBytes / texRowBytes
                                       : (region.size.height + layout.blockHeight - 1) / layout.blockHeight;
    // Held for the whole copy, so other users of the lock never see a half-written region.
    std::lock_guard<std::mutex> guard(m_Storage->lock);
    unsigned char* base = m_Storage->bytes.data() + ImageOffset(slice, level);
    for (NSUInteger z = 0; z < region.size.depth; ++z)
        for (NSUInteger row = 0; row < rows; ++row)
        {
            // Steps to the image, the row of blocks, then the block. Dividing before multiplying
            // matters: x = 8 in 4-wide blocks of 8 bytes is 8 / 4 * 8 = 16 bytes in.
            unsigned char* texel = base + (region.origin.z + z) * texImageBytes +
                                   (region.origin.y / layout.blockHeight + row) * texRowBytes +
                                   region.origin.x / layout.blockWidth * layout.bytesPerBlock;
            // The caller's memory starts at the region's own first texel, so the origin plays no
            // part here.
            unsigned char* user = bytes + z * bytesPerImage + row * bytesPerRow;
            if (upload)
                std::memcpy(texel, user, rowCopy);
            else
                std::memcpy(user, texel, rowCopy);
        }
}

namespace
{
// Checks the caller's side of a copy, as CheckRegion does the texture's. The image pitch is
// compared only for depths above 1, since a single image never steps by it.
bool CheckPitch(ValidationLog& log, const char* call, PixelFormat format, Region region, NSUInteger bytesPerRow,
                NSUInteger bytesPerImage, bool noCpuAccess, const void* bytes)
{
    std::string fault;
    if (noCpuAccess)
        fault = "multisampled and framebuffer-only textures have no CPU access";
    else if (bytes == nullptr)
        fault = "no bytes";
    else if (LayoutOf(format).minBlocks > 1)
    {
        if (bytesPerRow != 0 || bytesPerImage != 0)
            fault = "PVRTC data takes bytesPerRow and bytesPerImage 0";
    }
    else if (bytesPerRow < RowBytes(format, region.size.width))
        fault = "bytesPerRow " + std::to_string(bytesPerRow) + " below a row of the region";
    else if (region.size.depth > 1 && bytesPerImage < ImageBytes(format, region.size.width, region.size.height))
        fault = "bytesPerImage " + std::to_string(bytesPerImage) + " below an image of the region";
    if (fault.empty())
        return true;
    log.Report(std::string(call) + ": " + fault);
    return false;
}

// PVRTC data comes without pitches (0): its whole level, tightly packed.
NSUInteger PitchOrTight(NSUInteger pitch, NSUInteger tight)
{
    // With other formats a zero image pitch gets past CheckPitch only at depth 1, where the pitch
    // is multiplied by 0 anyway.
    return pitch == 0 ? tight : pitch;
}
} // namespace

void Texture::replaceRegionmipmapLevelwithBytesbytesPerRow(Region region, NSUInteger level, const void* bytes,
                                                           NSUInteger bytesPerRow)
{
    // Works on slice 0. A row pitch of 0 gives an image pitch of 0, which is the pair CheckPitch
    // demands for PVRTC data.
    replaceRegionmipmapLevelslicewithBytesbytesPerRowbytesPerImage(
        region, level, 0, bytes, bytesPerRow, bytesPerRow * region.size.height);
}

void Texture::replaceRegionmipmapLevelslicewithBytesbytesPerRowbytesPerImage(Region region, NSUInteger level,
                                                                             NSUInteger slice, const void* bytes,
                                                                             NSUInteger bytesPerRow,
                                                                             NSUInteger bytesPerImage)
{
    const char* call = "replaceRegion";
    // Short-circuits, so a bad region gives one report and CheckPitch sees only a region inside
    // the level.
    if (!CheckRegion(call, region, level, slice) ||
        !CheckPitch(*m_Validation, call, pixelFormat(), region, bytesPerRow, bytesPerImage,
                    sampleCount() > 1 || m_FramebufferOnly, bytes))
        return;
    // The const is dropped only to share one routine for both directions; with upload set, these
    // bytes are read and not written.
    TransferRegion(true, region, level, slice, static_cast<unsigned char*>(const_cast<void*>(bytes)),
                   PitchOrTight(bytesPerRow, RowBytes(pixelFormat(), region.size.width)),
                   PitchOrTight(bytesPerImage, LevelImageBytes(level)));
}

void Texture::getBytesbytesPerRowfromRegionmipmapLevel(void* bytes, NSUInteger bytesPerRow, Region region,
                                                      NSUInteger level)
{
    // Reads slice 0 and derives the image pitch as the upload shorthand does, so a zero pitch
    // again stays zero.
    getBytesbytesPerRowbytesPerImagefromRegionmipmapLevelslice(bytes, bytesPerRow, bytesPerRow * region.size.height,
                                                               region, level, 0);
}

void Texture::getBytesbytesPerRowbytesPerImagefromRegionmipmapLevelslice(void* bytes, NSUInteger bytesPerRow,
                                                                        NSUInteger bytesPerImage, Region region,
                                                                        NSUInteger level, NSUInteger slice)
{
    const char* call = "getBytes";
    // Runs the same checks as an upload, so a refused read leaves the caller's buffer as it was.
    if (!CheckRegion(call, region, level, slice) ||
        !CheckPitch(*m_Validation, call, pixelFormat(), region, bytesPerRow, bytesPerImage,
                    sampleCount() > 1 || m_FramebufferOnly, bytes))
        return;
    TransferRegion(false, region, level, slice, static_cast<unsigned char*>(bytes),
                   PitchOrTight(bytesPerRow, RowBytes(pixelFormat(), region.size.width)),
                   PitchOrTight(bytesPerImage, LevelImageBytes(level)));
}
} // namespace metalkit
