#pragma once

namespace OrvexEngine
{
// The physics classes of the scripting API, registered with the others.
void RegisterPhysicsScriptClasses();
} // namespace OrvexEngine
