#include "Runtime/Input/InputAxis.h"

#include "Runtime/Input/InputManager.h"
#include "Runtime/Utilities/MurmurHash.h"

#include <algorithm>

uint32_t HashAxisName(const std::string& name)
{
    return MurmurHash2A(name.data(), name.size(), 0);
}

void InputAxis::SetName(const std::string& name)
{
    m_Name = name;
    m_NameHash = HashAxisName(name);
}

void InputAxis::Update(const InputManager& input, float deltaTime)
{
    // The value is kept inverted between updates.
    if (invert)
        value = -value;
    switch (type)
    {
    case kJoystickAxis:
        value = input.GetJoystickAxis(joyNum, axis) * sensitivity;
        if (value > 1.0f)
            value = 1.0f;
        else if (value < -1.0f)
            value = -1.0f;
        else if ((-dead < value && value < dead) || dead >= 1.0f)
            // A dead zone of 1 or more covers the whole range; rescaling out of
            // it would divide by zero.
            value = 0.0f;
        else if (value > 0.0f)
            value = (value - dead) / (1.0f - dead);
        else
            value = -((-value - dead) / (1.0f - dead));
        break;
    case kMouseMovement:
        value = input.GetMouseDelta(axis) * sensitivity;
        break;
    case kKeyOrMouseButton:
        UpdateKeys(input, deltaTime);
        break;
    default:
        break;
    }
    if (invert)
    {
        value = -value;
        rawValue = -rawValue;
    }
}

void InputAxis::UpdateKeys(const InputManager& input, float deltaTime)
{
    const bool positive = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
    const bool negative = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
    rawValue = 0.0f;
    if (positive && negative)
        return;
    if (positive)
    {
        if (snap && value < 0.0f)
            value = 0.0f;
        else
        {
            value += deltaTime * sensitivity;
            if (value < 0.0f)
                value += deltaTime * gravity;
        }
        value = std::min(value, 1.0f);
        rawValue = 1.0f;
    }
    else if (negative)
    {
        if (snap && value > 0.0f)
            value = 0.0f;
        else
        {
            value -= deltaTime * sensitivity;
            if (value > 0.0f)
                value -= deltaTime * gravity;
        }
        value = std::max(value, -1.0f);
        rawValue = -1.0f;
    }
    else if (gravity != 0.0f)
    {
        if (value > 0.0f)
            value = std::max(0.0f, value - deltaTime * gravity);
        else if (value < 0.0f)
            value = std::min(0.0f, value + deltaTime * gravity);
    }
}
