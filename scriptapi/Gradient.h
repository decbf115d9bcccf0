#pragma once

// OrvexEngine.Gradient: a colour gradient in a native record the script
// object owns, made white (two keys of each kind) by the constructor and
// freed when the object is finalized.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Registration.h"

namespace OrvexEngine
{

class Gradient : public ScriptingHandleObject
{
    BRISOL_CLASS(Gradient, brisol::Object)

public:
    void ctor();
    void Finalize();

private:
    void Init();
    void Cleanup();
};

} // namespace OrvexEngine
