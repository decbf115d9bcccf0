/*
 * Holds either a literal float or a property index, -1 meaning the literal.
 */
#pragma once

namespace Shaderform
{
struct ValueOrProperty
{
    float value = 0.0f;
    int property = -1;

    bool IsConstant(float constant) const { return property == -1 && value == constant; }
};
} // namespace Shaderform
