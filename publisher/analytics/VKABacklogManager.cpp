/*
 * Stores queued requests as property-list files in a folder per day and hands them back one file
 * at a time. A save picks a free base name once, then cuts the queue into slices that saveQueue
 * serialises and WriteNewFile puts on disk. A restore walks a list of paths held between calls and
 * gives up each path after one attempt, whether its content could be read or not. The path list,
 * its index and the split counter are plain members without a lock, so calls must not overlap.
 */
#include "publisher/analytics/VKABacklogManager.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SearchPaths.h"
#include "platform/foundation/SystemLog.h"
#include "publisher/analytics/VKABackendResponse.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace analytics
{
namespace
{
// A backlog file beyond this size is none of ours: 625 requests stay far below.
constexpr uintmax_t kMaximumBacklogFileBytes = 64u << 20;

std::string TodaysFolder(const std::string& root)
{
    // The offset is added to the UTC seconds and gmtime_r splits the sum, so the process's own
    // time zone plays no part. With an offset of 120 minutes, 23:30 UTC on 31 December becomes
    // 01:30 on 1 January and gives the new year's folder.
    const int offsetMinutes = foundation::GetDeviceProfile().timeZoneOffsetMinutes;
    const time_t local = static_cast<time_t>(std::floor(foundation::GetWallClockTime())) + offsetMinutes * 60;
    tm parts{};
    gmtime_r(&local, &parts);
    char folder[32];
    std::snprintf(folder, sizeof(folder), "/%04d/%02d/%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    return root + folder;
}

bool ReadFile(const std::string& path, foundation::Data& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// Creates the file, failing when it exists: a save never replaces another.
bool WriteNewFile(const std::string& path, const foundation::Data& bytes)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    size_t written = 0;
    while (written < bytes.size())
    {
        // write may take fewer bytes than asked, so the loop goes on from where the last step
        // ended.
        const ssize_t step = write(file, bytes.data() + written, bytes.size() - written);
        if (step <= 0)
        {
            close(file);
            // A half-written file would later be found by the scan, so it is removed before the
            // failure is reported.
            unlink(path.c_str());
            return false;
        }
        written += static_cast<size_t>(step);
    }
    return close(file) == 0;
}
} // namespace

VKABacklogManager& VKABacklogManager::sharedBacklogManager()
{
    static VKABacklogManager manager;
    return manager;
}

std::string VKABacklogManager::backlogFolder()
{
    const std::string library = foundation::SearchPathForDirectory(foundation::SearchPathDirectory::Library);
    return library.empty() ? std::string() : library + "/analytics";
}

std::string VKABacklogManager::freeBaseName(const std::string& folder, const std::string& time) const
{
    // Both forms are checked, since a split save leaves no plain "<time>.backlog", only pieces
    // that start at "_1".
    const auto taken = [&folder](const std::string& base) {
        std::error_code ignored;
        return std::filesystem::exists(folder + "/" + base + ".backlog", ignored) ||
               std::filesystem::exists(folder + "/" + base + "_1.backlog", ignored);
    };
    // If 1700000000 is taken, the next tries are 1700000000-2 and 1700000000-3.
    std::string base = time;
    for (int suffix = 2; taken(base); ++suffix)
        base = time + "-" + std::to_string(suffix);
    return base;
}

bool VKABacklogManager::saveQueueToBacklog(const std::vector<std::shared_ptr<VKABackendResponse>>& queue)
{
    if (queue.empty())
        return true;
    const std::string root = backlogFolder();
    const std::string folder = root.empty() ? std::string() : TodaysFolder(root);
    if (folder.empty() || !foundation::CreateFolderWithParents(folder))
    {
        foundation::SystemLog("Could not create backlog directories: %s", folder.empty() ? "no home" : folder.c_str());
        return false;
    }
    char time[32];
    std::snprintf(time, sizeof(time), "%.0f", std::round(foundation::GetWallClockTime()));
    const std::string base = folder + "/" + freeBaseName(folder, time);
    if (queue.size() <= kRequestsPerFile)
        return saveQueue(queue, 0, queue.size(), base + ".backlog");
    bool allWritten = true;
    // With 1300 requests the slices hold 625, 625 and 50, written as "_1", "_2" and "_3".
    for (size_t first = 0; first < queue.size(); first += kRequestsPerFile)
    {
        const size_t count = std::min(kRequestsPerFile, queue.size() - first);
        // saveQueue stands to the left of &&, so a failed piece does not keep the later ones from
        // being tried.
        allWritten = saveQueue(queue, first, count, base + "_" + std::to_string(m_SplitCounter) + ".backlog") && allWritten;
        ++m_SplitCounter;
    }
    // Back to 1 for the next save: freeBaseName looks for "_1" to recognise a split one.
    m_SplitCounter = 1;
    return allWritten;
}

bool VKABacklogManager::saveQueue(const std::vector<std::shared_ptr<VKABackendResponse>>& queue, size_t first,
                                  size_t count, const std::string& path)
{
    foundation::Array entries;
    entries.reserve(count);
    for (size_t i = first; i < first + count && i < queue.size(); ++i)
        entries.emplace_back(queue[i]->params());
    const std::optional<foundation::Data> bytes = foundation::WriteBinaryPropertyList(foundation::Value(std::move(entries)));
    if (!bytes || !WriteNewFile(path, *bytes))
    {
        foundation::SystemLog("Could not create backlog file at path: %s", path.c_str());
        return false;
    }
    return true;
}

std::optional<std::vector<foundation::Dictionary>> VKABacklogManager::restoreQueueFromBacklog()
{
    // A new scan happens only when the list is used up, so files saved in the meantime wait for
    // the next one.
    if (m_BacklogFilePathsIdx >= m_BacklogFilePaths.size())
    {
        m_BacklogFilePathsIdx = 0;
        m_BacklogFilePaths.clear();
        const std::string root = backlogFolder();
        std::error_code error;
        if (!root.empty() && std::filesystem::is_directory(root, error))
        {
            // The iterator's order is unspecified, so files need not come back in order of time.
            // An error while stepping ends the scan with the paths found so far.
            for (auto entry = std::filesystem::recursive_directory_iterator(root, error);
                 !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
            {
                // Only files: a folder of that name could never be read or deleted.
                if (entry->path().extension() == ".backlog" && entry->is_regular_file(error))
                    m_BacklogFilePaths.push_back(entry->path().string());
            }
        }
        if (m_BacklogFilePaths.empty())
            return std::nullopt;
    }
    const std::string path = m_BacklogFilePaths[m_BacklogFilePathsIdx++];
    std::vector<foundation::Dictionary> requests;
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    foundation::Data bytes;
    // A file that is missing, too large or not a list leaves requests empty; the caller then gets
    // an empty list, not nullopt, which is kept for a scan that finds no files.
    if (!error && size <= kMaximumBacklogFileBytes && ReadFile(path, bytes))
    {
        const std::optional<foundation::Value> list = foundation::ReadPropertyList(bytes);
        if (const foundation::Array* entries = list ? list->As<foundation::Array>() : nullptr)
        {
            for (const foundation::Value& entry : *entries)
            {
                if (const foundation::Dictionary* fields = entry.As<foundation::Dictionary>())
                    requests.push_back(*fields);
            }
        }
    }
    // From here the returned dictionaries are the only copy of the file's content.
    std::filesystem::remove(path, error);
    prune(path);
    return requests;
}

void VKABacklogManager::prune(const std::string& file) const
{
    const std::filesystem::path root = backlogFolder();
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // At most three steps up, for day, month and year; meeting the root ends the loop earlier. The
    // first folder that still holds something stops it, since its parents cannot be empty either.
    for (int level = 0; level < 3 && folder != root && folder.has_relative_path(); ++level)
    {
        std::error_code error;
        if (!std::filesystem::is_empty(folder, error) || error || !std::filesystem::remove(folder, error))
            return;
        folder = folder.parent_path();
    }
}
} // namespace analytics
