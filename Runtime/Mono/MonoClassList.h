#pragma once

// The classes of the scripting bridge (text assets, scripts, script
// components and the manager of the script assemblies), registered after the
// engine's own list.
#define ORVEX_REGISTERED_MONO_CLASSES(X) X(TextAsset) X(MonoScript) X(MonoBehaviour) X(MonoManager)

void RegisterMonoClasses();
