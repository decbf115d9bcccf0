#pragma once
// The ad library's one start-up call, made once at launch on the main thread
// before any ad is requested: it registers the classes the library finds by
// name. Calling it again changes nothing.

namespace adnexa
{
void MPStartAdLibrary();
} // namespace adnexa
