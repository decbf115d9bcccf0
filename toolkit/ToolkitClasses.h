#pragma once

namespace Toolkit
{

// Registers the toolkit's script classes; every scripting start-up calls it
// beside the game's registrations.
void RegisterToolkitClasses();

} // namespace Toolkit
