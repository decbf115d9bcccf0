/*
 * Supplies the base cache with Metal declarations: one override allocates with new, the other
 * frees with delete.
 */
#include "Runtime/GfxDevice/Metal/VertexDeclarationCacheMetal.h"

VertexDeclaration* VertexDeclarationCacheMetal::CreateVertexDeclaration(const VertexChannelLayout& layout)
{
    return new VertexDeclarationMetal(layout);
}

void VertexDeclarationCacheMetal::DestroyVertexDeclaration(VertexDeclaration* declaration)
{
    delete declaration;
}
