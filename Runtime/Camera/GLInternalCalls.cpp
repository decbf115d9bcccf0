/*
 * Maps the script-side drawing calls onto the device's immediate mode. Begin translates the
 * script's mode number and opens a primitive, Vertex3 and INTERNAL_CALL_Color feed it, and End
 * closes it. Nothing is kept here between calls: the open primitive lives in the device.
 */
#include "Runtime/Camera/GLInternalCalls.h"

#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Shaders/ImmediateModeSetPassRecord.h"

namespace GLInternalCalls
{
namespace
{
// Scripts number their modes as OpenGL does, which is not the device's order.
enum GLScriptMode : int32_t
{
    kGLScriptLines = 1,
    kGLScriptTriangles = 4,
    kGLScriptTriangleStrip = 5,
    kGLScriptQuads = 7,
};

// On false `primitive` is left unwritten, so a caller may read it only after true.
bool PrimitiveForScriptMode(int32_t mode, GfxPrimitiveType& primitive)
{
    switch (mode)
    {
    case kGLScriptLines:
        primitive = kPrimitiveLines;
        return true;
    case kGLScriptTriangles:
        primitive = kPrimitiveTriangles;
        return true;
    case kGLScriptTriangleStrip:
        primitive = kPrimitiveTriangleStrip;
        return true;
    case kGLScriptQuads:
        // The device's immediate mode turns them into triangles where GL ES has no quads.
        primitive = kPrimitiveQuads;
        return true;
    default:
        return false;
    }
}
} // namespace

void Begin(int32_t mode)
{
    GfxPrimitiveType primitive;
    if (!PrimitiveForScriptMode(mode, primitive))
        RaiseOrvexException("Invalid mode for GL.Begin");
    // The channels are read from the record here, so the material's pass has to be set before
    // Begin.
    GetGfxDevice().ImmediateBegin(primitive, GetImmediateModeSetPassRecord().channels);
}

void Vertex3(float x, float y, float z)
{
    GetGfxDevice().ImmediateVertex(x, y, z);
}

void INTERNAL_CALL_Color(const ColorRGBAf* color)
{
    GetGfxDevice().ImmediateColor(color->r, color->g, color->b, color->a);
}

void End()
{
    GetGfxDevice().ImmediateEnd();
}

void LoadOrtho()
{
    // GraphicsHelper::ClearWithQuad loads the same projection for its quad from 0 to 1.
    LoadOrthoProjection(-1.0f, 100.0f, false, GetGfxDevice());
}

} // namespace GLInternalCalls
