#pragma once

#include <string>

// Splits a combined GLSL source at its "#ifdef <define>" blocks: inside gets
// the text of every such block (without the directive and its matching
// "#endif"), outside the text around them. A nested conditional stays whole
// inside its block. Without a block outside is the whole source; outside may
// be null.
void ExtractIfdefBlocks(const std::string& source, const char* define, std::string& inside,
                        std::string* outside);
