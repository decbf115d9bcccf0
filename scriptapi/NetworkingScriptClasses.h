#pragma once

namespace OrvexEngine
{
// The legacy networking classes of the scripting API, registered with the
// others.
void RegisterNetworkingScriptClasses();
} // namespace OrvexEngine
