#pragma once

#include "Runtime/Math/Matrix4x4.h"

// A fixed-depth stack of saved matrices for immediate-mode drawing. A push
// saves into the current top slot and moves the top above it, so the last
// slot is never written: at most kMaxDepth - 1 matrices are saved.
class MatrixStack
{
public:
    static constexpr int kMaxDepth = 16;

    MatrixStack();

    // "Matrix stack full depth reached" when no slot is left.
    void Push(const Matrix4x4f& matrix);
    // "Matrix stack empty" at depth 1, which it keeps.
    void Pop();
    const Matrix4x4f& GetTop() const { return m_Matrices[m_Depth - 1]; }
    int GetDepth() const { return m_Depth; }

private:
    Matrix4x4f m_Matrices[kMaxDepth];
    int m_Depth = 1;
};

// The three stacks behind the scripts' push and pop of the device matrices.
MatrixStack& GetWorldMatrixStack();
MatrixStack& GetViewMatrixStack();
MatrixStack& GetProjectionMatrixStack();

// Saves the device's view, world and projection matrices on their stacks.
void PushDeviceMatrices();
// Pops world, view and projection, then gives the device the three tops
// (view, world, projection), whether a pop succeeded or not.
void PopDeviceMatrices();
