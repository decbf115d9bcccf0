#include "Runtime/Camera/BaseRenderer.h"

void BaseRenderer::RefreshTransformInfoIfDirty()
{
    if (!IsTransformInfoDirty())
        return;
    UpdateTransformInfo();
    m_TransformDirty = 0;
    m_BoundsDirty = 0;
}

const AABB& BaseRenderer::GetWorldAABB()
{
    RefreshTransformInfoIfDirty();
    return m_WorldAABB;
}

const AABB& BaseRenderer::GetLocalAABB()
{
    RefreshTransformInfoIfDirty();
    return m_LocalAABB;
}

const Matrix4x4f& BaseRenderer::GetWorldMatrix()
{
    RefreshTransformInfoIfDirty();
    return m_WorldMatrix;
}
