// The ".materials" generator over arbitrary text: targets, lists, names and
// colours of any shape are expanded or reported at their line, never
// crashing; the generated objects then pass through the link check.
#include "FuzzSupport.h"

#include "tools/orvex-bundle/HierarchyLinks.h"
#include "tools/orvex-bundle/MaterialGenerator.h"

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    ContentDescription content;
    BuildMessages messages;
    ExpandMaterialText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.materials", content, messages);
    CheckHierarchyLinks(content, messages);
    return 0;
}
