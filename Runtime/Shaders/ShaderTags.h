#pragma once

// Shader tag names and values interned to small ids, so that tag maps compare
// integers. The same text always gives the same id for the life of the process;
// ids are handed out 0, 1, 2, ... in order of first use. Guarded by the shared
// name-table mutex (materials are read on the loading thread too).
int GetShaderTagID(const char* name);
// The text of an id, or the empty string for an id never handed out.
const char* GetShaderTagName(int id);
