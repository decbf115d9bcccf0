/*
 * Checks a render pass and carries out what happens to its attachments at its start and end.
 * CheckRenderPass has to succeed first, because the load and store steps use levels, slices and
 * resolve textures without testing them again. ApplyLoadActions then prepares the texels before
 * drawing, and ApplyStoreActions resolves or discards them afterwards. Contents that a pass does
 * not promise to keep are overwritten with poison, so that a later read of them shows.
 */
#include "platform/metal/PassActions.h"

#include "platform/metal/TexelMath.h"
#include "platform/metal/Texture.h"
#include "platform/metal/ValidationLog.h"

#include <string>
#include <vector>

namespace metalkit
{
namespace
{
// Visits color attachments by index, then depth, then stencil, including those without a texture,
// which the visitor has to skip itself.
template <typename Visit>
void ForEachAttachment(const RenderPassDescriptor& pass, Visit visit)
{
    for (std::size_t i = 0; i < pass.colorAttachments.size(); ++i)
        visit(pass.colorAttachments[i], "color attachment " + std::to_string(i));
    visit(pass.depthAttachment, std::string("depth attachment"));
    visit(pass.stencilAttachment, std::string("stencil attachment"));
}

// Fills one plane of one level and slice, in all its samples, with the texel given, or with poison
// when it is null.
void FillLevel(Texture& texture, NSUInteger level, NSUInteger slice, NSUInteger plane,
               const std::vector<unsigned char>* texel)
{
    std::lock_guard<std::mutex> guard(texture.Texels().lock);
    const std::size_t image = texture.LevelImageBytes(level);
    for (NSUInteger sample = 0; sample < texture.sampleCount(); ++sample)
    {
        // One plane takes image bytes, so with 64-byte planes, plane 2 starts 128 bytes after the
        // level's start. The plane must exist, as CheckAttachment has established.
        unsigned char* bytes = texture.Texels().bytes.data() + texture.ImageOffset(slice, level, sample) + plane * image;
        if (texel)
            FillWithTexel(bytes, image, *texel);
        else
            FillWithPoison(bytes, image);
    }
}

// Averages the samples of each texel into a tightly packed image, then writes that image to the
// resolve texture. CheckAttachment has made sure that both have the same format and size.
void Resolve(const RenderPassAttachmentDescriptor& a)
{
    Texture& source = *a.texture;
    Texture& target = *a.resolveTexture;
    const Size size = source.LevelSize(a.level);
    const std::size_t texel = LayoutOf(source.pixelFormat()).bytesPerBlock;
    std::vector<unsigned char> resolved(source.LevelImageBytes(a.level));
    {
        // Held only while the samples are read; the block ends before the target is written, so
        // the two textures' locks are not held together here.
        std::lock_guard<std::mutex> guard(source.Texels().lock);
        std::vector<const unsigned char*> samples(source.sampleCount());
        // Steps by whole texels: a 2x2 level of 4-byte texels has 16 bytes and is visited at
        // offsets 0, 4, 8 and 12.
        for (std::size_t offset = 0; offset < resolved.size(); offset += texel)
        {
            for (NSUInteger s = 0; s < source.sampleCount(); ++s)
                samples[s] = source.Texels().bytes.data() + source.ImageOffset(a.slice, a.level, s) + offset;
            AverageTexels(source.pixelFormat(), samples.data(), samples.size(), resolved.data() + offset);
        }
    }
    target.TransferRegion(true, RegionMake2D(0, 0, size.width, size.height), a.resolveLevel, a.resolveSlice,
                          resolved.data(), RowBytes(target.pixelFormat(), size.width), resolved.size());
}

bool CheckAttachment(ValidationLog& log, const RenderPassAttachmentDescriptor& a, const std::string& name)
{
    Texture& texture = *a.texture;
    const Size size = texture.LevelSize(a.level);
    // Asks for the level's full area at the chosen depth plane, so a level, slice or plane that
    // does not exist is caught before anything is filled.
    if (!texture.CheckRegion(("renderCommandEncoderWithDescriptor: " + name).c_str(),
                             Region{Origin{0, 0, a.depthPlane}, Size{size.width, size.height, 1}}, a.level, a.slice))
        return false;
    std::string fault;
    if (a.storeAction == StoreAction::MultisampleResolve)
    {
        // The first fault found is the one reported. The order matters, since the resolve texture
        // must be known to exist before its format is read.
        if (texture.sampleCount() < 2)
            fault = "MultisampleResolve on a texture of one sample";
        else if (!a.resolveTexture)
            fault = "MultisampleResolve without a resolve texture";
        else if (a.resolveTexture->pixelFormat() != texture.pixelFormat() || a.resolveTexture->sampleCount() != 1)
            fault = "resolve texture of another format or multisampled";
        else if (!CanAverage(texture.pixelFormat()))
            fault = "format cannot be resolved";
        else
        {
            const Size target = a.resolveTexture->LevelSize(a.resolveLevel);
            if (!a.resolveTexture->CheckRegion(("renderCommandEncoderWithDescriptor: " + name + " resolve").c_str(),
                                               RegionMake2D(0, 0, size.width, size.height), a.resolveLevel,
                                               a.resolveSlice))
                return false;
            // The region check alone would let a larger target through: a 64x64 attachment fits in
            // a 128x128 level, but its resolve must cover the level exactly.
            if (target.width != size.width || target.height != size.height)
                fault = "resolve texture of another size";
        }
    }
    if (fault.empty())
        return true;
    log.Report("renderCommandEncoderWithDescriptor: " + name + ": " + fault);
    return false;
}
} // namespace

bool CheckRenderPass(ValidationLog& log, const RenderPassDescriptor& pass)
{
    // Attachments without a texture are skipped, and after the first failure the rest are too. A
    // pass with no textures at all is valid.
    bool valid = true;
    bool first = true;
    Size common;
    ForEachAttachment(pass, [&](const RenderPassAttachmentDescriptor& a, const std::string& name) {
        if (!a.texture || !valid)
            return;
        valid = CheckAttachment(log, a, name);
        const Size size = a.texture->LevelSize(a.level);
        if (valid && !first && (size.width != common.width || size.height != common.height))
        {
            log.Report("renderCommandEncoderWithDescriptor: " + name + ": attachments of different sizes");
            valid = false;
        }
        first = false;
        // Each size is compared with the one before it, which is enough to make them all equal.
        common = size;
    });
    return valid;
}

void ApplyLoadActions(const RenderPassDescriptor& pass)
{
    for (const auto& color : pass.colorAttachments)
    {
        // Load means the old texels stay, so nothing is written.
        if (!color.texture || color.loadAction == LoadAction::Load)
            continue;
        const auto texel = ClearColorTexel(color.texture->pixelFormat(), color.clearColor);
        // A null texel asks FillLevel for poison, which is what DontCare gets.
        FillLevel(*color.texture, color.level, color.slice, color.depthPlane,
                  color.loadAction == LoadAction::Clear ? &texel : nullptr);
    }
    const auto loadDepth = [](const RenderPassAttachmentDescriptor& a, double clearValue) {
        if (!a.texture || a.loadAction == LoadAction::Load)
            return;
        const auto texel = ClearDepthTexel(a.texture->pixelFormat(), clearValue);
        FillLevel(*a.texture, a.level, a.slice, a.depthPlane, a.loadAction == LoadAction::Clear ? &texel : nullptr);
    };
    loadDepth(pass.depthAttachment, pass.depthAttachment.clearDepth);
    loadDepth(pass.stencilAttachment, pass.stencilAttachment.clearStencil);
}

void ApplyStoreActions(const RenderPassDescriptor& pass)
{
    ForEachAttachment(pass, [](const RenderPassAttachmentDescriptor& a, const std::string&) {
        if (!a.texture)
            return;
        // The resolve has to come first: the fill below overwrites the samples it reads. After
        // MultisampleResolve the target holds the averages and the attachment itself holds poison.
        if (a.storeAction == StoreAction::MultisampleResolve)
            Resolve(a);
        // A multisampled texture's own samples are never kept past the pass on
        // tile memory, so they too read as poison unless stored.
        if (a.storeAction != StoreAction::Store)
            FillLevel(*a.texture, a.level, a.slice, a.depthPlane, nullptr);
    });
}
} // namespace metalkit
