/*
 * Saves and restores the device's view, world and projection matrices, each on a stack of its own
 * that lasts for the whole run. A push copies the device's current values, and a pop exposes the
 * saved values as the tops and writes them back. Pushes and pops must pair up.
 */
#include "Runtime/Camera/MatrixStack.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/LogAssert.h"

#include <cstring>

MatrixStack::MatrixStack()
{
    // Zeroing comes first, as it would wipe out the identity set in slot 0.
    std::memset(static_cast<void*>(m_Matrices), 0, sizeof(m_Matrices));
    m_Matrices[0].SetIdentity();
}

void MatrixStack::Push(const Matrix4x4f& matrix)
{
    // The depth starts at 1, so fifteen pushes bring it to 16 and the sixteenth is refused.
    if (m_Depth >= kMaxDepth)
    {
        ReportLogMessage("Matrix stack full depth reached", 0, "", 0, kLogModeError);
        return;
    }
    m_Matrices[m_Depth - 1] = matrix;
    ++m_Depth;
}

void MatrixStack::Pop()
{
    if (m_Depth <= 1)
    {
        ReportLogMessage("Matrix stack empty", 0, "", 0, kLogModeError);
        return;
    }
    // The matrix of the latest push is now the top again, since it was written one slot below.
    --m_Depth;
}

MatrixStack& GetWorldMatrixStack()
{
    static MatrixStack stack;
    return stack;
}

MatrixStack& GetViewMatrixStack()
{
    static MatrixStack stack;
    return stack;
}

MatrixStack& GetProjectionMatrixStack()
{
    static MatrixStack stack;
    return stack;
}

namespace
{
Matrix4x4f FromDevice(const float* elements)
{
    Matrix4x4f matrix;
    std::memcpy(matrix.GetPtr(), elements, sizeof(float) * 16);
    return matrix;
}
} // namespace

void PushDeviceMatrices()
{
    GfxDevice& device = GetGfxDevice();
    GetViewMatrixStack().Push(FromDevice(device.GetViewMatrix()));
    GetWorldMatrixStack().Push(FromDevice(device.GetWorldMatrix()));
    GetProjectionMatrixStack().Push(FromDevice(device.GetProjectionMatrix()));
}

void PopDeviceMatrices()
{
    GetWorldMatrixStack().Pop();
    GetViewMatrixStack().Pop();
    GetProjectionMatrixStack().Pop();
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(GetViewMatrixStack().GetTop().GetPtr());
    device.SetWorldMatrix(GetWorldMatrixStack().GetTop().GetPtr());
    device.SetProjectionMatrix(GetProjectionMatrixStack().GetTop().GetPtr());
}
