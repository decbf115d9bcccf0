/*
 * Loads a movie's header from a local file or over the network and tells callers when the values
 * they asked for are ready. LoadValuesAsynchronously queues each request and starts the load once;
 * both routes end in FinishLoading, which settles the outcome and replays the queued requests.
 * Over the network, Fetch gathers bytes until header and frame table can be read, ends the load
 * there, and from then on only reports how many bytes have come. GetLoadedSeconds turns that count
 * into playable time, and observers are notified as it grows or when the transfer breaks off.
 */
#include "platform/media/Asset.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/LoopConnection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace media
{
namespace
{
const char* const kKnownKeys[] = {"tracks", "playable", "duration"};
// A fetched movie is held whole in memory while its header is read.
constexpr size_t kMaxFetchedMovieBytes = size_t(1) << 30;

bool IsKnownKey(const std::string& key)
{
    return std::find(std::begin(kKnownKeys), std::end(kKnownKeys), key) != std::end(kKnownKeys);
}

std::optional<std::string> SchemeOf(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::nullopt;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

// Returns 0 to 15, or -1 for a character that is no hex digit: 'C' gives 12.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The path of "file://[localhost]/path", percent escapes decoded.
std::optional<std::string> FilePathOf(const std::string& url)
{
    const std::string prefix = "file://";
    if (url.size() < prefix.size())
        return std::nullopt;
    std::string rest = url.substr(prefix.size());
    // Only the host name is removed; the slash after it stays as the start of the path. Another
    // host leaves text that does not begin with a slash and is refused below.
    if (rest.rfind("localhost/", 0) == 0)
        rest.erase(0, std::strlen("localhost"));
    if (rest.empty() || rest[0] != '/')
        return std::nullopt;
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i)
    {
        // "%20" becomes 2 * 16 + 0 = 32, a space. A percent sign without two hex digits after it
        // is copied as it stands.
        if (rest[i] == '%' && i + 2 < rest.size() && HexDigit(rest[i + 1]) >= 0 && HexDigit(rest[i + 2]) >= 0)
        {
            path += static_cast<char>(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
            i += 2;
        }
        else
            path += rest[i];
    }
    return path;
}

MediaError NotFound(const std::string& reason)
{
    MediaError error;
    error.failureReason = reason;
    return error;
}
} // namespace

// Collects a fetched movie's header and counts its frames' bytes; the
// connection keeps it alive until it ends, and it ends the connection once
// nobody holds the asset. The values load as soon as the header and frame
// table are in, so playback can start while frames arrive.
class Asset::Fetch : public net::LoopConnectionDelegate
{
public:
    explicit Fetch(const std::shared_ptr<Asset>& asset) : m_Owner(asset) {}

    void DidReceiveResponse(net::LoopConnection& connection, const net::Response& response) override
    {
        if (!Hold(connection))
            return;
        // A further response on the same connection starts the collection over, dropping what an
        // earlier one brought.
        m_Status = response.statusCode;
        m_Head.clear();
        m_Received = 0;
        m_HeaderRead = false;
    }
    void DidReceiveData(net::LoopConnection& connection, const uint8_t* bytes, size_t length) override
    {
        const std::shared_ptr<Asset> asset = Hold(connection);
        if (!asset)
            return;
        // Checked before the bytes are stored, so the header buffer cannot grow past the bound
        // either.
        if (m_Received + length > kMaxFetchedMovieBytes)
        {
            connection.Cancel();
            End(*asset, NotFound("the movie is too large"));
            return;
        }
        m_Received += length;
        if (!m_HeaderRead)
        {
            m_Head.insert(m_Head.end(), bytes, bytes + length);
            if (ClaimsMoreThanAFetchBrings())
            {
                connection.Cancel();
                asset->FinishLoading(NotFound("the movie is too large"), nullptr, 0);
                return;
            }
            TryHeader(*asset);
        }
        // Runs after TryHeader, so the chunk that completes the header already finds the asset
        // playable and notifies its observers.
        asset->DidReceiveBytes(m_Received);
    }
    void DidFailWithError(net::LoopConnection& connection, const net::Error& error) override
    {
        if (const std::shared_ptr<Asset> asset = Hold(connection))
            End(*asset, NotFound(error.description));
    }
    void DidFinishLoading(net::LoopConnection& connection) override
    {
        const std::shared_ptr<Asset> asset = Hold(connection);
        if (!asset)
            return;
        // Status is judged before content, so an error page is reported as a failure and not read
        // as a movie. A good response whose header was never accepted is tried once more against
        // the bytes that really came. With the header already read, a value from GetLoadedSeconds
        // means some frames are still incomplete.
        if (!Succeeded())
            asset->FinishLoading(NotFound("HTTP status " + std::to_string(m_Status)), nullptr, 0);
        else if (!m_HeaderRead)
            asset->FinishLoading(std::nullopt, HeadReader(), m_Head.size());
        else if (asset->GetLoadedSeconds())
            asset->DidBreakOff(NotFound("the transfer ended before the movie's last frame"));
        m_Head = {};
    }

private:
    // Before the header a failed transfer fails the load; after it, the
    // movie plays as far as its bytes came.
    void End(Asset& asset, MediaError reason)
    {
        if (m_HeaderRead)
            asset.DidBreakOff(std::move(reason));
        else
            asset.FinishLoading(std::move(reason), nullptr, 0);
    }

    // The asset, or the connection's end once nobody holds it.
    std::shared_ptr<Asset> Hold(net::LoopConnection& connection)
    {
        // The locked pointer also keeps the asset alive for the rest of the callback that asked
        // for it.
        std::shared_ptr<Asset> asset = m_Owner.lock();
        if (!asset)
            connection.Cancel();
        return asset;
    }

    bool Succeeded() const { return m_Status >= 200 && m_Status <= 299; }

    // The reader looks into m_Head through `this`, so it must be used before m_Head is emptied or
    // the Fetch goes away.
    MovieByteReader HeadReader() const
    {
        return [this](uint64_t offset, void* into, size_t length) {
            // The length is compared with what remains after the offset, because offset + length
            // could wrap around.
            if (offset > m_Head.size() || length > m_Head.size() - offset)
                return false;
            std::memcpy(into, m_Head.data() + offset, length);
            return true;
        };
    }

    // A fixed header announcing a frame table or frames past the fetch's
    // bound names a movie that can never arrive whole; waiting for its table
    // would hold every byte the server sends.
    bool ClaimsMoreThanAFetchBrings() const
    {
        if (!Succeeded() || m_Head.size() < kMovieFixedHeaderSize)
            return false;
        uint32_t width = 0, height = 0, frames = 0;
        std::memcpy(&width, m_Head.data() + 8, 4);
        std::memcpy(&height, m_Head.data() + 12, 4);
        std::memcpy(&frames, m_Head.data() + 60, 4);
        // Each frame has an 8 byte entry in the table that follows the fixed header.
        const uint64_t tableEnd = kMovieFixedHeaderSize + 8 * uint64_t(frames);
        if (tableEnd > kMaxFetchedMovieBytes)
            return true;
        // Width times height fits in 64 bits; the frames' bytes are checked
        // against what is left without multiplying past it.
        const uint64_t frameBytes = uint64_t(width) * height * 4;
        // Dividing the remaining room by the frame count gives the largest frame that fits. At
        // 1920 x 1080 a frame takes 8294400 bytes, so 129 frames stay within the bound of
        // 1073741824 and 130 do not. The test for zero frames guards the division.
        return frames > 0 && frameBytes > (kMaxFetchedMovieBytes - tableEnd) / frames;
    }

    // Once the fixed header and the frame table are in, the header reads
    // against the size it announces; the frames are not kept.
    void TryHeader(Asset& asset)
    {
        if (!Succeeded() || m_Head.size() < kMovieFixedHeaderSize)
            return;
        uint32_t width = 0, height = 0, frames = 0;
        std::memcpy(&width, m_Head.data() + 8, 4);
        std::memcpy(&height, m_Head.data() + 12, 4);
        std::memcpy(&frames, m_Head.data() + 60, 4);
        const uint64_t tableEnd = kMovieFixedHeaderSize + 8 * uint64_t(frames);
        // Too early: a later chunk calls this again with more bytes in m_Head.
        if (m_Head.size() < tableEnd)
            return;
        // The size the complete movie would have, passed in place of the few bytes received so
        // that frames still to come do not make the header look cut short.
        const uint64_t announced = tableEnd + uint64_t(width) * height * 4 * frames;
        MovieHeader header;
        std::string problem;
        // What is no movie of ours waits for the end, to load as nothing playable.
        if (!ReadMovieHeader(HeadReader(), announced, header, problem))
            return;
        m_HeaderRead = true;
        // FinishLoading reads the header again from m_Head, so the buffer is released only
        // afterwards. With m_HeaderRead set, later chunks are counted but not stored.
        asset.FinishLoading(std::nullopt, HeadReader(), announced);
        m_Head = {};
    }

    std::weak_ptr<Asset> m_Owner;
    // Stays 0 until a response arrives, which Succeeded treats as a failure.
    int m_Status = 0;
    std::vector<uint8_t> m_Head;
    uint64_t m_Received = 0;
    bool m_HeaderRead = false;
};

// Whether a file path is present decides the route later: StartLoading reads from disk with one
// and goes to the network without.
Asset::Asset(std::string url, std::optional<std::string> filePath) : m_URL(std::move(url)), m_FilePath(std::move(filePath))
{
}

std::shared_ptr<Asset> Asset::CreateWithURL(const std::string& url)
{
    const std::optional<std::string> scheme = SchemeOf(url);
    if (!scheme)
        return nullptr;
    std::optional<std::string> path;
    if (*scheme == "file")
    {
        path = FilePathOf(url);
        if (!path)
            return nullptr;
    }
    return std::shared_ptr<Asset>(new Asset(url, std::move(path)));
}

// Loading is one shared step whatever the keys, so a key only selects which status is recorded.
// Requests made before the end wait in m_Waiting; later ones are answered from the settled
// outcome. A failed load fails known keys too, while after a good one only unknown keys fail.
void Asset::LoadValuesAsynchronously(const std::vector<std::string>& keys, std::function<void()> completion)
{
    if (m_LoadEnded)
    {
        for (const std::string& key : keys)
            m_KeyStatus[key] = m_Failure || !IsKnownKey(key) ? KeyValueStatus::Failed : KeyValueStatus::Loaded;
        foundation::RunLoop::Main().PerformOnMainQueue(std::move(completion));
        return;
    }
    for (const std::string& key : keys)
        m_KeyStatus[key] = KeyValueStatus::Loading;
    m_Waiting.emplace_back(keys, std::move(completion));
    if (!m_LoadStarted)
        StartLoading();
}

// A key that was not asked for is Unknown, even after the load has ended. `error` is written only
// for Failed: the load's own failure if there is one, otherwise the unknown key.
KeyValueStatus Asset::StatusOfValue(const std::string& key, MediaError* error) const
{
    const auto found = m_KeyStatus.find(key);
    const KeyValueStatus status = found != m_KeyStatus.end() ? found->second : KeyValueStatus::Unknown;
    if (status == KeyValueStatus::Failed && error != nullptr)
        *error = m_Failure ? *m_Failure : NotFound("no such key: " + key);
    return status;
}

std::vector<AssetTrack> Asset::TracksWithMediaType(const std::string& mediaType) const
{
    std::vector<AssetTrack> found;
    for (const AssetTrack& track : m_Tracks)
        if (track.mediaType == mediaType)
            found.push_back(track);
    return found;
}

void Asset::StartLoading()
{
    m_LoadStarted = true;
    if (m_FilePath)
    {
        // The queued task holds the asset weakly, so one released before its turn is not loaded.
        std::weak_ptr<Asset> self = weak_from_this();
        foundation::RunLoop::Main().PerformOnMainQueue([self] {
            if (const std::shared_ptr<Asset> asset = self.lock())
                asset->LoadFile();
        });
    }
    else
        LoadOverNetwork();
}

void Asset::LoadFile()
{
    const int fd = ::open(m_FilePath->c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info = {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        if (fd >= 0)
            ::close(fd);
        FinishLoading(NotFound("no movie file at " + *m_FilePath), nullptr, 0);
        return;
    }
    // A short read counts as failure, so a header cut off by the end of the file is not accepted.
    // The descriptor stays open until FinishLoading has read through it.
    const MovieByteReader read = [fd](uint64_t offset, void* into, size_t length) {
        return ::pread(fd, into, length, static_cast<off_t>(offset)) == static_cast<ssize_t>(length);
    };
    FinishLoading(std::nullopt, read, static_cast<uint64_t>(info.st_size));
    ::close(fd);
}

void Asset::LoadOverNetwork()
{
    net::Request request;
    request.url = m_URL;
    // A movie streams for as long as it plays: no bound on the transfer.
    request.timeoutInterval = 0.0;
    net::LoopConnection::Start(std::move(request), std::make_shared<Fetch>(shared_from_this()));
}

void Asset::DidBreakOff(MediaError reason)
{
    // The first reason is kept and observers hear of the break only once.
    if (m_BrokenOff)
        return;
    m_BrokenOff = std::move(reason);
    m_LoadedObservers.Notify();
}

void Asset::DidReceiveBytes(uint64_t received)
{
    m_ReceivedBytes = received;
    if (m_Playable)
        m_LoadedObservers.Notify();
}

// No value means nothing is left to wait for: a local file, or a fetch with its frames complete.
// Before the header is read the answer is 0.
std::optional<double> Asset::GetLoadedSeconds() const
{
    if (m_FilePath)
        return std::nullopt;
    if (!m_Playable)
        return 0.0;
    const size_t frames = m_Header.frameTimes.size();
    const uint64_t frameBytes = m_Header.FrameBytes();
    const uint64_t tableEnd = m_Header.FrameOffset(0);
    // Only complete frames count. With the table ending at byte 1000, frames of 400 bytes and 2300
    // bytes received, 1300 / 400 gives 3, so frames 0 to 2 are whole and the result is the time of
    // frame 3.
    const uint64_t whole = m_ReceivedBytes <= tableEnd || frameBytes == 0 ? 0 : (m_ReceivedBytes - tableEnd) / frameBytes;
    if (whole >= frames)
        return std::nullopt;
    return double(m_Header.frameTimes[whole]) / m_Header.duration.timescale;
}

void Asset::FinishLoading(std::optional<MediaError> failure, const MovieByteReader& read, uint64_t size)
{
    // The first ending stands; a later call changes nothing.
    if (m_LoadEnded)
        return;
    m_LoadEnded = true;
    m_Failure = std::move(failure);
    std::string problem;
    // A file that is no movie of ours loads, but holds nothing to play.
    if (!m_Failure && ReadMovieHeader(read, size, m_Header, problem))
    {
        m_Playable = true;
        m_Tracks.push_back({1, kMediaTypeVideo, float(m_Header.width), float(m_Header.height), m_Header.transform});
        if (m_Header.hasAudio)
            m_Tracks.push_back({2, kMediaTypeAudio, 0, 0, {1, 0, 0, 1, 0, 0}});
    }
    std::vector<std::pair<std::vector<std::string>, std::function<void()>>> waiting;
    // The queue is emptied before the replay, and m_LoadEnded is already set, so each request
    // takes the finished branch of LoadValuesAsynchronously instead of being queued again.
    waiting.swap(m_Waiting);
    for (auto& [keys, completion] : waiting)
        LoadValuesAsynchronously(keys, std::move(completion));
}
} // namespace media
