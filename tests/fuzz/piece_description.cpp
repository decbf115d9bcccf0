// The ".pieces" generator over arbitrary text: templates, parameters and
// relative ids of any shape are expanded or reported at their line, never
// crashing; the generated objects then pass through the link check.
#include "FuzzSupport.h"

#include "tools/orvex-bundle/HierarchyLinks.h"
#include "tools/orvex-bundle/PieceGenerator.h"

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    ContentDescription content;
    BuildMessages messages;
    ExpandPieceText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.pieces", content, messages);
    CheckHierarchyLinks(content, messages);
    return 0;
}
