#pragma once

#include "Runtime/Utilities/ThreadSharedObject.h"

class ShaderPropertySheet;

// A recorded run of device calls that can be played again, each time with
// the shader property values of the sheet it is called with.
class GfxDisplayList : public ThreadSharedObject
{
public:
    virtual void Call(const ShaderPropertySheet* properties) = 0;
};
