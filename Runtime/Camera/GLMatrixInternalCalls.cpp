/*
 * Passes each script call straight to the device matrix stack, adding nothing.
 */
#include "Runtime/Camera/GLMatrixInternalCalls.h"

#include "Runtime/Camera/MatrixStack.h"

namespace GLMatrixInternalCalls
{
void PushMatrix()
{
    PushDeviceMatrices();
}

void PopMatrix()
{
    PopDeviceMatrices();
}
} // namespace GLMatrixInternalCalls
