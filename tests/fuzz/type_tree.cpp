// The type-tree reader on arbitrary bytes in both stored forms and both byte
// orders. The first byte picks the byte order (low bit) and the file version,
// which decides the form; the tree follows. A tree that reads must have moved
// the cursor forward and no further than the end.
#include "FuzzSupport.h"

#include "Runtime/Serialize/TypeTreeFormat.h"

#include <cstdlib>

namespace
{
// File versions of each stored form the reader tells apart.
constexpr int32_t kVersions[] = {6, 7, 8, 9, 10, 11, 12, 13, 15, 17, 19, 21, 22};
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    fuzz::InputBytes input(data, size);
    const uint8_t control = input.TakeByte();
    const bool swap = (control & 1) != 0;
    const int32_t version = kVersions[(control >> 1) % std::size(kVersions)];
    TypeTree tree;
    const uint8_t* cursor = input.Rest();
    const uint8_t* end = cursor + input.RestSize();
    if (!ReadTypeTree(tree, cursor, end, version, swap))
        return 0;
    if (cursor < input.Rest() || cursor > end)
        std::abort();
    return 0;
}
