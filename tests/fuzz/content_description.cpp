// The bundle builder's description parser over arbitrary text: every line is
// taken or reported with its line number; nesting, escapes and numbers of any
// length never crash it or recurse without bound. The check of the links
// between the described objects then takes whatever the parser made.
#include "FuzzSupport.h"

#include "tools/orvex-bundle/ContentDescription.h"
#include "tools/orvex-bundle/HierarchyLinks.h"

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    FileDescription file;
    BuildMessages messages;
    ParseDescriptionText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.objects", file, messages);
    ContentDescription content;
    content.files.push_back(std::move(file));
    CheckHierarchyLinks(content, messages);
    return 0;
}
