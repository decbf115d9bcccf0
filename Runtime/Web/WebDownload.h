#pragma once

#include "Runtime/Files/AsyncOperation.h"

#include <cstdint>
#include <string>
#include <vector>

// What a script's WWW holds: one download, read on the main thread. A plain
// request gives its body; a cached download gives only its asset bundle.
class WebDownload : public AsyncOperation
{
public:
    // Empty when there is none.
    virtual std::string GetError() const = 0;
    // False (the reason logged) when the body is not for reading.
    virtual bool CanReadBody() const = 0;
    // Whether the body's server allows scripts to see it; a body seen
    // without that allowance makes an unreadable texture and forbids screen
    // reads from then on.
    virtual bool HasAccessPolicy() const { return true; }
    // The body received so far.
    virtual std::vector<uint8_t> CopyBytes() const = 0;
    virtual std::string GetResponseHeaders() const = 0;
    // Ends the transfer in flight; the download then reads as done.
    virtual void Abort() = 0;
    // Returns once the download is done.
    virtual void WaitUntilDone() = 0;
    // Main thread, once done: the instance id of the bundle loaded from the
    // body, 0 for none.
    virtual int32_t TakeAssetBundleInstanceID() = 0;
};
