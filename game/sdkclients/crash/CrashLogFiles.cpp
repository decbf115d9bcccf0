// The component's log files: what a capture appends and how the folder is
// listed at start.

#include "game/sdkclients/crash/CrashHubComponent.h"

#include "platform/brisol/ByteArray.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/FileStream.h"
#include "platform/brisol/StringFunctions.h"
#include "platform/sdk/crash/CrashHubOrvex.h"
#include "publisher/bridges/BridgeText.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "scriptapi/SystemInfo.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace Game
{
namespace
{
constexpr char kBundleLabel[] = "Package: ";
constexpr char kVersionLabel[] = "Version: ";
constexpr char kSystemLabel[] = "OS: ";
constexpr char kModelLabel[] = "Model: ";
constexpr char kDateLabel[] = "Date: ";
// The system's name goes; its version stays.
constexpr char kSystemNameToDrop[] = "iPhone OS ";
constexpr char kDateSeparator[] = "/";
constexpr char kDateSeparatorAs[] = "-";
// Line feeds in a message become spaces, which keeps the message of an entry on one line and
// leaves the lines below it to the trace.
constexpr char kMessageLineFeedAs[] = " ";
constexpr char kTracePrefix[] = "  at ";
constexpr char kListingFailed[] = "Crash logs could not be listed: ";

// The main thread's log entries and another thread's unhandled exceptions
// append to the same files: one at a time, whole.
std::mutex& AppendMutex()
{
    static std::mutex mutex;
    return mutex;
}

// A missing native text becomes an empty string, so its header still goes out, as the bare label.
std::string NativeCopy(char* copy)
{
    return publisher::TakeHeapText(copy).value_or(std::string());
}

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

std::string Utf8(const Ref<brisol::String>& text)
{
    return brisol::StringToUTF8(text.Get());
}

// Replaces every `from` in `text`.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty: an empty one is found at every position and the
    // loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// "20261231-190724": captures of the same second share a file.
std::string FileStamp(const brisol::DateTime& time)
{
    // A four-digit year gives 15 characters. The zero padding makes text order equal time order,
    // which the sort in ListLogFiles relies on.
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "%04d%02d%02d-%02d%02d%02d", time.get_Year(), time.get_Month(),
                  time.get_Day(), time.get_Hour(), time.get_Minute(), time.get_Second());
    return stamp;
}

// One entry: a blank line, the message, then the trace's lines with a prefix, its empty lines
// dropped. Message "a\nb" with trace "f\n\ng" gives "\na b\n  at f\n  at g\n".
std::string Entry(const Ref<brisol::String>& message, const Ref<brisol::String>& stackTrace)
{
    std::string entry = "\n" + Replaced(Utf8(message), "\n", kMessageLineFeedAs) + "\n";
    const std::string trace = Utf8(stackTrace);
    for (size_t start = 0; start < trace.size();)
    {
        // A last line without a line feed makes find return npos, which min turns into the trace's
        // size; `start` then passes the end and the loop stops.
        const size_t end = std::min(trace.find('\n', start), trace.size());
        if (end > start)
            entry += kTracePrefix + trace.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return entry;
}
} // namespace

// The first caller, on whichever thread, fills the facts while others wait; afterwards they are
// not written again and can be read without a lock. If reading them throws, the flag stays unset
// and the next call tries again.
const CrashHubComponent::CaptureFacts& CrashHubComponent::Facts()
{
    std::call_once(m_FactsRead,
                   [this]
                   {
                       // The order here is the order of the lines in the log. A system text of
                       // "iPhone OS 17.2" is kept as "17.2".
                       m_Facts.fixedHeaders = {
                           kBundleLabel + NativeCopy(CrashHubCopyBundleIdentifier()),
                           kVersionLabel + NativeCopy(CrashHubCopyAppVersion()),
                           kSystemLabel + Replaced(Utf8(OrvexEngine::SystemInfo::get_operatingSystem()),
                                                   kSystemNameToDrop, ""),
                           kModelLabel + Utf8(OrvexEngine::SystemInfo::get_deviceModel())};
                       // An empty path is remembered too, and WriteLogFile then writes nothing for
                       // as long as this component lives.
                       m_Facts.home = Utf8(OrvexEngine::Application::get_persistentDataPath());
                   });
    return m_Facts;
}

// The four fixed lines, then the date of this call in UTC, while file names use local time.
// LogBytes calls this as well, so the headers it puts before a shortened log carry the time of the
// upload, not of the capture.
Ref<CrashLogPaths> CrashHubComponent::BuildLogHeaders()
{
    Ref<CrashLogPaths> headers = brisol::New<CrashLogPaths>();
    for (const std::string& header : Facts().fixedHeaders)
        headers->Add(Text(header));
    headers->Add(Text(kDateLabel +
                      Replaced(brisol::DateTime::get_UtcNow().ToString(), kDateSeparator, kDateSeparatorAs)));
    return headers;
}

// The whole text is put together before the lock is taken, so a capture on another thread waits
// just for the file work. Each capture brings its own headers, also when it lands in a file that
// already has some.
void CrashHubComponent::WriteLogFile(Ref<brisol::String> message, Ref<brisol::String> stackTrace)
{
    const std::string& home = Facts().home;
    if (home.empty())
        return;
    std::string text;
    const Ref<CrashLogPaths> headers = BuildLogHeaders();
    for (const Ref<brisol::String>& header : *headers)
        text += Utf8(header) + "\n";
    text += Entry(message, stackTrace) + "\n";
    const std::string path = home + kLogFilePrefix + FileStamp(brisol::DateTime::get_Now()) + kLogExtension;
    const Ref<brisol::Array> bytes =
        brisol::NewByteArray(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));

    // Held over the retry below as well. The mutex is not recursive, so a log entry raised in this
    // scope that came back here as a capture would block its own thread.
    std::lock_guard<std::mutex> lock(AppendMutex());
    try
    {
        AppendToLog(path, bytes);
    }
    catch (const brisol::ScriptException&)
    {
        // A first capture, before any start listed the folder, makes it.
        std::error_code error;
        // False means that the folder was already there or could not be made. A missing folder was
        // then not the cause, or cannot be helped, and the first failure goes on to the caller.
        if (!std::filesystem::create_directories(home + kLogFolder, error))
            throw;
        AppendToLog(path, bytes);
    }
}

// The caller holds the append lock. A failure to open or write goes up to WriteLogFile, which
// repeats the append just when it had to make the folder.
void CrashHubComponent::AppendToLog(const std::string& path, const Ref<brisol::Array>& bytes)
{
    Ref<brisol::FileStream> file = brisol::New<brisol::FileStream>(Text(path), brisol::FileMode::Append);
    try
    {
        file->Write(bytes, 0, static_cast<int32_t>(bytes->GetLength()));
    }
    catch (...)
    {
        file->Close();
        throw;
    }
    file->Close();
}

Ref<CrashLogPaths> CrashHubComponent::ListLogFiles()
{
    Ref<CrashLogPaths> paths = brisol::New<CrashLogPaths>();
    const std::string home = Utf8(OrvexEngine::Application::get_persistentDataPath());
    if (home.empty())
        return paths;
    // Declared outside the try, so a failure halfway through the folder still returns the logs
    // found before it.
    std::vector<std::string> found;
    try
    {
        const std::filesystem::path folder = home + kLogFolder;
        std::filesystem::create_directories(folder);
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        {
            // extension() includes the dot, as kLogExtension does. A directory is neither listed
            // nor removed, even one whose name ends in ".log".
            if (entry.path().extension() == kLogExtension && entry.is_regular_file())
                found.push_back(entry.path().string());
            else if (!entry.is_directory())
                std::filesystem::remove(entry.path());
        }
    }
    catch (const std::filesystem::filesystem_error& error)
    {
        if (OrvexEngine::Debug::get_isDebugBuild())
            OrvexEngine::Debug::Log(Ref<brisol::Object>(Text(kListingFailed + std::string(error.what()))));
    }
    // Oldest first: the names are the times they were written.
    std::sort(found.begin(), found.end());
    for (const std::string& path : found)
        paths->Add(Text(path));
    return paths;
}
} // namespace Game
