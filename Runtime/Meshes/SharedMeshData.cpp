/*
 * Allocates a mesh's shared geometry and copies it member by member.
 */
#include "Runtime/Meshes/SharedMeshData.h"

#include <new>

SharedMeshData* SharedMeshData::Create()
{
    void* memory = ORVEX_MALLOC_ALIGNED(kMemVertexData, sizeof(SharedMeshData), alignof(SharedMeshData));
    return new (memory) SharedMeshData();
}

SharedMeshData* SharedMeshData::Clone() const
{
    // The copy starts with a reference count of its own. A member added to the class must be
    // copied here too, or clones lack it.
    SharedMeshData* copy = Create();
    copy->m_VertexData = m_VertexData;
    copy->m_IndexBuffer = m_IndexBuffer;
    copy->m_SubMeshes = m_SubMeshes;
    copy->m_BindPoses = m_BindPoses;
    copy->m_Skin = m_Skin;
    copy->m_Skin2 = m_Skin2;
    copy->m_Skin1 = m_Skin1;
    copy->m_Shapes = m_Shapes;
    return copy;
}
