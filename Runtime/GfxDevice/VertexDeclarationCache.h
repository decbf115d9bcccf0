#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Utilities/LabelledAllocator.h"

#include <map>

// A device's vertex declarations, one per channel layout (compared as bytes),
// made on first use and kept until Clear.
class VertexDeclarationCache
{
public:
    VertexDeclarationCache() = default;
    virtual ~VertexDeclarationCache() = default;
    VertexDeclarationCache(const VertexDeclarationCache&) = delete;
    VertexDeclarationCache& operator=(const VertexDeclarationCache&) = delete;

    VertexDeclaration* GetVertexDecl(const VertexChannelLayout& layout);
    // Destroys every declaration; devices call it before they go away.
    void Clear();
    size_t Size() const { return m_Declarations.size(); }

protected:
    virtual VertexDeclaration* CreateVertexDeclaration(const VertexChannelLayout& layout) = 0;
    virtual void DestroyVertexDeclaration(VertexDeclaration* declaration) = 0;

private:
    using Entry = std::pair<const VertexChannelLayout, VertexDeclaration*>;
    std::map<VertexChannelLayout, VertexDeclaration*, RecordLess<VertexChannelLayout>, LabelledAllocator<Entry>>
        m_Declarations{LabelledAllocator<Entry>(kMemVertexData)};
};
