#pragma once

// The native side of OrvexEngine.GL's push and pop of the device matrices
// (Runtime/Camera/MatrixStack.h).
namespace GLMatrixInternalCalls
{
void PushMatrix();
void PopMatrix();
} // namespace GLMatrixInternalCalls
