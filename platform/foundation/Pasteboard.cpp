/*
 * Keeps a process-wide map of named pasteboards, with one mutex guarding both the map and the text
 * in each of them. The general pasteboard is an ordinary entry under a fixed name, made on first
 * use by WithName.
 */
#include "platform/foundation/Pasteboard.h"

#include <map>
#include <mutex>

namespace foundation
{
namespace
{
std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::string, std::shared_ptr<Pasteboard>>& Named()
{
    static std::map<std::string, std::shared_ptr<Pasteboard>> pasteboards;
    return pasteboards;
}
} // namespace

std::shared_ptr<Pasteboard> Pasteboard::General()
{
    return WithName("com.apple.UIKit.pboard.general", true);
}

std::shared_ptr<Pasteboard> Pasteboard::WithName(const std::string& name, bool create)
{
    std::lock_guard<std::mutex> lock(Lock());
    auto found = Named().find(name);
    if (found != Named().end())
        return found->second;
    if (!create)
        return nullptr;
    auto pasteboard = std::make_shared<Pasteboard>(name);
    Named().emplace(name, pasteboard);
    return pasteboard;
}

void Pasteboard::Remove(const std::string& name)
{
    std::lock_guard<std::mutex> lock(Lock());
    // Drops only the map's reference: a holder keeps the old object and its text, while a later
    // creating WithName makes a separate, empty one.
    Named().erase(name);
}

std::optional<std::string> Pasteboard::GetString() const
{
    std::lock_guard<std::mutex> lock(Lock());
    return m_String;
}

void Pasteboard::SetString(std::optional<std::string> text)
{
    std::lock_guard<std::mutex> lock(Lock());
    m_String = std::move(text);
}
} // namespace foundation
