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
    // Generated fills only: a handful keeps each run quick, and their pixels
    // may outgrow the largest texture twice over, so packing must stop
    // before holding them all.
    int64_t pixels = 0;
    for (const atlas::Entry& entry : description.entries)
        pixels += int64_t{entry.width} * entry.height;
    if (description.entries.size() > 64 || pixels > 2 * int64_t{atlas::kMaxSide} * atlas::kMaxSide)
        return 0;
    atlas::PackedAtlas packed;
    atlas::PackAtlas(description, "/nonexistent-fuzz-folder", "fuzz.atlas", packed, messages);
    return 0;
}
