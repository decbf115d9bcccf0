#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include "publisher/AdnexaSDK/Internal/MPIdentityProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogProvider.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <vector>

namespace adnexa
{
namespace
{
std::atomic<int> g_Level{MPLogLevelWarn};

struct Mask
{
    std::string text;
    std::string replacement;
};

// Every identity handed out or logged since the process began. Kept, not replaced:
// a line may still quote an identifier the device had before it changed.
std::mutex g_MaskLock;
std::vector<Mask> g_Masks;

// Finds `text` in `line` from `from` on, ignoring letter case.
size_t FindIgnoringCase(const std::string& line, const std::string& text, size_t from)
{
    const auto same = [](char a, char b)
    { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); };
    const auto found = std::search(line.begin() + static_cast<std::ptrdiff_t>(from), line.end(), text.begin(),
                                   text.end(), same);
    return found == line.end() ? std::string::npos : static_cast<size_t>(found - line.begin());
}
} // namespace

int MPLogGetLevel()
{
    return g_Level.load();
}

void MPLogSetLevel(int level)
{
    g_Level.store(level);
}

void MPNoteIdentifierForMasking(const std::string& identifier, const std::string& obfuscated)
{
    std::lock_guard<std::mutex> lock(g_MaskLock);
    const auto seen = [&](const Mask& mask) { return mask.text == identifier; };
    if (identifier.empty() || std::any_of(g_Masks.begin(), g_Masks.end(), seen))
        return;
    g_Masks.push_back(Mask{identifier, obfuscated});
    const size_t colon = identifier.find(':');
    const std::string bare = colon == std::string::npos ? identifier : identifier.substr(colon + 1);
    if (!bare.empty())
        g_Masks.push_back(Mask{bare, "XXXX"});
}

std::string MPMaskedIdentifiers(std::string line)
{
    // Asking for the identifier notes the current one.
    MPIdentityProvider::identifier();
    std::lock_guard<std::mutex> lock(g_MaskLock);
    for (const Mask& mask : g_Masks)
    {
        for (size_t at = FindIgnoringCase(line, mask.text, 0); at != std::string::npos;
             at = FindIgnoringCase(line, mask.text, at + mask.replacement.size()))
            line.replace(at, mask.text.size(), mask.replacement);
    }
    return line;
}

void MPLogAtLevel(int level, const std::string& text)
{
    MPLogProvider::sharedLogProvider().logMessage(MPMaskedIdentifiers(text), level);
}
} // namespace adnexa
