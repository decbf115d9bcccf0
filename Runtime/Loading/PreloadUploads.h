#pragma once

#include <cstdint>

class Object;

// A streamed upload an object read by a load still waits for.
struct PendingUpload
{
    const void* request = nullptr;
    uint32_t generation = 0;
};

// How loads see the streamed uploads of the objects they read. The uploads
// live in libraries above loading, which installs these at start-up; loads
// without them integrate every object as soon as it is read.
struct PreloadUploadHooks
{
    // The upload an object just read needs before it is integrated; false
    // when it has none. Loading thread.
    bool (*pendingUpload)(Object& object, PendingUpload& upload) = nullptr;
    bool (*isDone)(const PendingUpload& upload) = nullptr;
    // Gives the uploads a step; each single integration step runs it first.
    void (*update)() = nullptr;
};

PreloadUploadHooks& GetPreloadUploadHooks();
