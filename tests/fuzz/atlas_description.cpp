// The atlas tool's description parser over arbitrary text: every line is
// taken or reported with its line number, numbers of any length and unclosed
// quotes never crash it; what it takes is then packed (without files, which
// the entries name inside a folder that does not exist), so sizes and
// borders of any value are checked before pixels are made.
#include "FuzzSupport.h"

#include "tools/orvex-atlas/AtlasPacker.h"

#include <sstream>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    atlas::Description description;
    std::ostringstream messages;
    if (!atlas::ParseDescription(std::string(reinterpret_cast<const char*>(data), size), "fuzz.atlas", description,
                                 messages))
        return 0;
    // Generated fills only: a handful of small ones keeps each run quick.
    int64_t pixels = 0;
    for (const atlas::Entry& entry : description.entries)
        pixels += int64_t{entry.width} * entry.height;
    if (description.entries.size() > 64 || pixels > 256 * 256)
        return 0;
    atlas::PackedAtlas packed;
    atlas::PackAtlas(description, "/nonexistent-fuzz-folder", "fuzz.atlas", packed, messages);
    return 0;
}
