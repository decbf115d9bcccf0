// The analytics client's two readers of outside bytes: the service's answers
// (property lists, binary or XML) and backlog files found on disk. The first
// byte chooses: even, an answer; odd, a backlog file. An answer that reads
// writes back in the binary form, which reads again; a backlog file is always
// deleted once read, and the "analytics" folder is never removed.
#include "FuzzEntry.h"

#include "platform/foundation/PropertyList.h"
#include "publisher/analytics/VKABacklogManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
void UseTemporaryHome()
{
    static const bool set = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-fuzz-analytics-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        setenv("ORVEX_HOME", pattern.c_str(), 1);
        return true;
    }();
    (void)set;
}

void ReadAnswer(const uint8_t* data, size_t size)
{
    const std::optional<foundation::Value> answer = foundation::ReadPropertyList(data, size);
    if (!answer)
        return;
    const std::optional<foundation::Data> written = foundation::WriteBinaryPropertyList(*answer);
    if (!written)
        return;
    if (!foundation::ReadPropertyList(*written))
        std::abort();
}

void ReadBacklogFile(const uint8_t* data, size_t size)
{
    UseTemporaryHome();
    const std::filesystem::path root = analytics::VKABacklogManager::backlogFolder();
    const std::filesystem::path day = root / "2026" / "01" / "01";
    std::filesystem::create_directories(day);
    const std::filesystem::path file = day / "1767225600.backlog";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    analytics::VKABacklogManager& backlog = analytics::VKABacklogManager::sharedBacklogManager();
    while (backlog.restoreQueueFromBacklog())
    {
    }
    if (std::filesystem::exists(file) || !std::filesystem::is_directory(root) || std::filesystem::exists(day))
        std::abort();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        ReadAnswer(data + 1, size - 1);
    else
        ReadBacklogFile(data + 1, size - 1);
    return 0;
}
