/*
 * Answers a class name with a pointer into a fixed table, or with null if the name is not there or
 * is listed in the fault settings.
 */
#include "platform/metal/ClassLookup.h"

#include "platform/metal/Faults.h"

#include <array>
#include <string>

namespace metalkit
{
const ClassHandle* ClassNamed(std::string_view name)
{
    // Static, so returned pointers stay valid and repeated lookups give the same address.
    static const std::array<ClassHandle, 14> classes{{
        {"MTLDepthStencilDescriptor"},
        {"MTLStencilDescriptor"},
        {"MTLRenderPipelineDescriptor"},
        {"MTLRenderPipelineColorAttachmentDescriptor"},
        {"MTLRenderPassDescriptor"},
        {"MTLRenderPassAttachmentDescriptor"},
        {"MTLRenderPassColorAttachmentDescriptor"},
        {"MTLRenderPassDepthAttachmentDescriptor"},
        {"MTLRenderPassStencilAttachmentDescriptor"},
        {"MTLSamplerDescriptor"},
        {"MTLVertexDescriptor"},
        {"MTLVertexAttributeDescriptor"},
        {"MTLVertexBufferLayoutDescriptor"},
        {"MTLTextureDescriptor"},
    }};
    // Tested before the table, so a listed name is missing even though it has an entry.
    if (Faults().missingClasses.count(std::string(name)))
        return nullptr;
    for (const ClassHandle& entry : classes)
        if (entry.name == name)
            return &entry;
    return nullptr;
}
} // namespace metalkit
