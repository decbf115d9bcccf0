/*
 * Expands the header's class list into one RegisterEngineClassOf call per class; a class added
 * there needs its header included here.
 */
#include "Runtime/Mono/MonoClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/TextAsset.h"

void RegisterMonoClasses()
{
#define ORVEX_REGISTER_MONO_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_MONO_CLASSES(ORVEX_REGISTER_MONO_CLASS)
#undef ORVEX_REGISTER_MONO_CLASS
}
