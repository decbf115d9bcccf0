#pragma once
// Keeps unconfirmed analytics requests on disk between launches: each save
// writes the queue's field dictionaries, as sent, to binary property-list
// files under <Library>/analytics/<year>/<month>/<day>/ (the local date),
// named by the save time in seconds: "<time>.backlog" for up to 625
// requests, else pieces "<time>_1.backlog", "<time>_2.backlog" ... of 625.
// A save in a second that already has files takes "<time>-2" (then "-3" ...)
// as its name, so no save overwrites another.
//
// Reading takes the next file of the last scan of the tree (scanning again
// when that list is used up), deletes it, and removes the day, month and
// year folders it leaves empty; never "analytics" itself. Main thread only.

#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace analytics
{
class VKABackendResponse;

class VKABacklogManager
{
public:
    static constexpr size_t kRequestsPerFile = 625;

    static VKABacklogManager& sharedBacklogManager();

    // True when stored, or when there is nothing to store.
    bool saveQueueToBacklog(const std::vector<std::shared_ptr<VKABackendResponse>>& queue);
    bool saveQueue(const std::vector<std::shared_ptr<VKABackendResponse>>& queue, size_t first, size_t count,
                   const std::string& path);
    // The field dictionaries of the next file; nothing when there is no file.
    // An unreadable file is deleted and gives an empty list.
    std::optional<std::vector<foundation::Dictionary>> restoreQueueFromBacklog();

    // "<Library>/analytics"; empty when there is no home.
    static std::string backlogFolder();
    int splitCounter() const { return m_SplitCounter; }

private:
    std::string freeBaseName(const std::string& folder, const std::string& time) const;
    void prune(const std::string& file) const;

    std::vector<std::string> m_BacklogFilePaths;
    size_t m_BacklogFilePathsIdx = 0;
    int m_SplitCounter = 1;
};
} // namespace analytics
