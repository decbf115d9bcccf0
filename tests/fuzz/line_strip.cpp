// A line or trail record as a strip job gets it: the colour mode, start and
// end colours, five gradient keys, the two widths, a camera turned and placed
// by the input, then points (three floats each, any bit pattern) to the end.
// The strip is written into a block of exactly 2 vertices per point and the
// bounds into six floats of their own, so a write past either is seen.
#include "FuzzSupport.h"

#include "Runtime/Lines/LineStripBuilder.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
float TakeFloat(fuzz::InputBytes& input)
{
    const uint32_t bits = input.TakeU32();
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

ColorRGBA32 TakeColor(fuzz::InputBytes& input)
{
    return ColorRGBA32(input.TakeU32());
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    fuzz::InputBytes input(data, size);
    LineParameters parameters;
    parameters.gradientFlag = input.TakeByte();
    parameters.m_StartColor = TakeColor(input);
    parameters.m_EndColor = TakeColor(input);
    for (ColorRGBA32& key : parameters.gradient)
        key = TakeColor(input);
    parameters.startWidth = TakeFloat(input);
    parameters.endWidth = TakeFloat(input);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 3; ++row)
            parameters.worldToCamera.Get(row, column) = TakeFloat(input);
    InvertMatrix4x4Affine(parameters.worldToCamera, parameters.cameraToWorld);

    const int count = static_cast<int>(input.RestSize() / 12);
    Vector3f* points = static_cast<Vector3f*>(std::malloc(sizeof(Vector3f) * (count > 0 ? count : 1)));
    for (int i = 0; i < count; ++i)
        points[i] = Vector3f(TakeFloat(input), TakeFloat(input), TakeFloat(input));
    auto* vertices = static_cast<LineStripVertex*>(std::malloc(sizeof(LineStripVertex) * 2 * (count > 0 ? count : 1)));
    float* bounds = static_cast<float*>(std::malloc(sizeof(float) * 6));
    const float infinity = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis)
    {
        bounds[axis] = infinity;
        bounds[axis + 3] = -infinity;
    }
    parameters.output = vertices;
    parameters.bounds = bounds;
    BuildLineStrip(parameters, points, count);
    std::free(bounds);
    std::free(vertices);
    std::free(points);
    return 0;
}
