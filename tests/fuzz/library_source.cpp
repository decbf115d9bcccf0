// The Metal kit's library compiler on arbitrary shader source. It finds entry
// points, #warning/#error lines and unbalanced brackets; whatever the bytes,
// every function it reports is a word of the source, and a library comes back
// exactly when there is no error.
#include "FuzzEntry.h"

#include "platform/metal/Error.h"
#include "platform/metal/Library.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace
{
bool IsWord(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string source(reinterpret_cast<const char*>(data), size);
    const metalkit::CompiledSource compiled = metalkit::ScanLibrarySource(source);
    for (const auto& [name, type] : compiled.functions)
        if (!IsWord(name) || source.find(name) == std::string::npos)
            std::abort();
    if (source.find('#') == std::string::npos && !compiled.warnings.empty())
        std::abort();

    metalkit::Error error;
    const std::shared_ptr<metalkit::Library> library = metalkit::CompileLibrary(source, &error);
    if ((library == nullptr) != !compiled.errors.empty())
        std::abort();
    if (library != nullptr && library->functionNames().size() != compiled.functions.size())
        std::abort();
    if (library == nullptr && error.localizedDescription.empty())
        std::abort();
    return 0;
}
