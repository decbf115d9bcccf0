#pragma once

// OrvexEngine.AnimationCurve: a float curve in a native record the script
// object owns, made by the constructor (empty, or with a copy of the keys)
// and freed when the object is finalized.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/Keyframe.h"

namespace OrvexEngine
{

class AnimationCurve : public ScriptingHandleObject
{
    BRISOL_CLASS(AnimationCurve, brisol::Object)

public:
    void ctor();
    void ctor(brisol::Ref<brisol::ArrayOf<Keyframe>> keys);
    void Finalize();

private:
    void Init(brisol::Array* keys);
    void Cleanup();
};

} // namespace OrvexEngine
