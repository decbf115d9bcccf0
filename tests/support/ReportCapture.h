#pragma once

#include "tests/support/LogCapture.h"

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

// Records each report's message, log type and the engine object it names
// (the instance id, 0 for none) while it lives, through the log's
// preprocessing hook; the console text stays off standard output. One
// capture at a time, and none beside another user of the hook.
class ReportCapture
{
public:
    struct Report
    {
        std::string message;
        LogType type;
        int32_t instanceID;

        friend bool operator==(const Report&, const Report&) = default;
    };

    ReportCapture()
    {
        Take();
        SetLogPreprocessCallback(&Record);
    }
    ~ReportCapture() { SetLogPreprocessCallback(nullptr); }
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    // What was reported since the last call.
    std::vector<Report> Take()
    {
        std::lock_guard<std::mutex> lock(Lock());
        std::vector<Report> taken;
        taken.swap(Reports());
        return taken;
    }

private:
    static void Record(const std::string& message, std::string*, std::string*, int32_t, std::string*, int32_t*,
                       int32_t mode, int32_t instanceID)
    {
        std::lock_guard<std::mutex> lock(Lock());
        Reports().push_back({message, LogTypeFromMode(mode), instanceID});
    }
    static std::mutex& Lock()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<Report>& Reports()
    {
        static std::vector<Report> reports;
        return reports;
    }

    LogCapture m_Quiet;
};

inline void PrintTo(const ReportCapture::Report& report, std::ostream* out)
{
    *out << "{\"" << report.message << "\", type " << report.type << ", instance " << report.instanceID << "}";
}
