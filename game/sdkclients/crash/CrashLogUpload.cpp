// The component's uploads: each log file as one multipart form to the crash
// server, deleted once the server took it.

#include "game/sdkclients/crash/CrashHubComponent.h"

#include "platform/brisol/ByteArray.h"
#include "platform/brisol/Encoding.h"
#include "platform/brisol/File.h"
#include "platform/brisol/FileStream.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/WWW.h"

#include <string>

namespace Game
{
namespace
{
// What closes the form's boundary parameter, which the server does not take.
constexpr char kBoundaryCloser[] = "\"";
constexpr char kContentTypeHeader[] = "Content-Type";

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// `length` is the end position, not a count: the array holds the bytes from `start` up to it.
Ref<brisol::Array> ReadFrom(const Ref<brisol::FileStream>& file, int64_t start, int64_t length)
{
    file->set_Position(start);
    Ref<brisol::Array> bytes =
        brisol::NewArray(brisol::ClassOf<uint8_t>(), static_cast<size_t>(length - start));
    // One Read may deliver less than asked, so the loop goes on from where it stopped. Zero means
    // the file ended early; the array keeps its full size.
    for (int32_t read = 0; read < static_cast<int32_t>(bytes->GetLength());)
    {
        const int32_t got = file->Read(bytes, read, static_cast<int32_t>(bytes->GetLength()) - read);
        if (got == 0)
            break;
        read += got;
    }
    return bytes;
}
} // namespace

// A log within the limit goes up byte for byte. A longer one is rebuilt from headers, separator
// and its tail, so the result is somewhat larger than kUploadLimit, which bounds the tail alone.
Ref<brisol::Array> CrashHubComponent::LogBytes(Ref<brisol::String> path)
{
    Ref<brisol::FileStream> file =
        brisol::New<brisol::FileStream>(path, brisol::FileMode::Open, brisol::FileAccess::Read);
    const int64_t length = file->get_Length();
    if (length <= kUploadLimit)
    {
        Ref<brisol::Array> whole = ReadFrom(file, 0, length);
        file->Close();
        return whole;
    }
    // For a file of 250,000 bytes the read starts at 50,200 and takes the last 199,800.
    const Ref<brisol::Array> newest = ReadFrom(file, length - kUploadLimit, length);
    file->Close();
    std::string text;
    const Ref<CrashLogPaths> headers = BuildLogHeaders();
    for (const Ref<brisol::String>& header : *headers)
        text += brisol::StringToUTF8(header.Get()) + "\n";
    text += kTruncationSeparator;
    // Read back as text, so a character the cut split becomes one
    // replacement character rather than a broken sequence.
    text += brisol::StringToUTF8(brisol::Encoding::get_UTF8()->GetString(newest).Get());
    return brisol::NewByteArray(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The full path also serves as the file name in the form. A failure to read the log passes through
// to UploadLogs.
Ref<OrvexEngine::WWWForm> CrashHubComponent::BuildUploadForm(Ref<brisol::String> path)
{
    Ref<OrvexEngine::WWWForm> form = brisol::New<OrvexEngine::WWWForm>();
    form->AddFileField(Text(kUploadField), LogBytes(path), path, Text(kUploadMimeType));
    return form;
}

// Application id "abc" gives "apps/abc/crashlogs" behind the base address. Nothing is put between
// the two, so the base has to bring its own closing slash.
Ref<brisol::String> CrashHubComponent::UploadAddress()
{
    return brisol::Concat(
        GetServerBaseUrl().Get(),
        brisol::Replace(Text(kUploadPath).Get(), Text(kUploadPathPlaceholder).Get(), applicationId.Get())
            .Get());
}

// Sends the files one after another, in the order of the list, to an address worked out once at
// the start. Nothing here catches a log that cannot be read, so that ends the run and leaves the
// remaining files on disk.
Ref<brisol::IEnumerator> CrashHubComponent::UploadLogs(Ref<CrashLogPaths> paths)
{
    const Ref<brisol::String> address = UploadAddress();
    for (int32_t index = 0; index < paths->get_Count(); ++index)
    {
        const Ref<brisol::String> path = paths->get_Item(index);
        const Ref<OrvexEngine::WWWForm> form = BuildUploadForm(path);
        Ref<OrvexEngine::WWW::HeaderTable> headers = brisol::New<OrvexEngine::WWW::HeaderTable>();
        headers->Add(Text(kClientHeader), Text(kClientHeaderValue));
        // The type has to come from this very form, since it names the boundary that separates the
        // parts in get_data(). With the quotes removed, boundary="abc" becomes boundary=abc.
        headers->Add(Text(kContentTypeHeader),
                     brisol::Replace(form->get_headers()->get_Item(Text(kContentTypeHeader)).Get(),
                                     Text(kBoundaryCloser).Get(), nullptr));
        brisol::FrameRef<OrvexEngine::WWW> request =
            brisol::New<OrvexEngine::WWW>(address, form->get_data(), headers);
        // Hands control back until the request is done, so one upload is under way at a time and
        // the game keeps running.
        while (!request->get_isDone())
            co_yield nullptr;
        // An error keeps the file for the next start.
        if (brisol::IsNullOrEmpty(request->get_error().Get()))
            brisol::File::Delete(path);
        // Comes last because the error is still read from the request above.
        request->Dispose();
    }
}
} // namespace Game
