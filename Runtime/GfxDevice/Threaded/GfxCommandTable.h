#pragma once

#include <cstddef>
#include <cstdint>

// The wire format of the threaded device, one entry per command: the client
// writes a command and the worker reads it group by group from the same
// entry, so their reservations cannot drift apart.

// When the client writes the command instead of calling the real device.
enum class GfxCommandGate : uint8_t
{
    kRecord,           // the record flag: threaded, or a display list being recorded
    kThreaded,         // the threaded flag alone
    kRecordOrThreaded, // either flag
    kMain,             // threaded; always the main stream; the caller waits
    kOwner,            // threaded, from a thread that does not own the real device
    kRecordingOnly,    // written only to close a recorded list
    kWorkerOnly,       // never written by the client
};

enum GfxCommandEffect : uint8_t
{
    kGfxCommandPublishes = 1 << 0, // the client publishes after the last group
    kGfxCommandWaits = 1 << 1,     // then waits for the worker's reply
    kGfxCommandOneOff = 1 << 2,    // a display list holding it plays only once
    kGfxCommandReleases = 1 << 3,  // the worker releases its read position after the call
    kGfxCommandReplies = 1 << 4,   // the worker signals the reply semaphore after the call
};

// One reservation of a payload, or a run of reservations whose count and
// sizes the stream itself carries.
enum class GfxGroupKind : uint8_t
{
    kFixed,       // `bytes` bytes
    kFixedIfFlag, // `bytes` bytes, present when the preceding group says so
    kRecords,     // count (an earlier word) records of `bytes` each, one reservation
    kEachRecord,  // count records of `bytes` each, one reservation per record
    kSized,       // an earlier word's byte count, rounded up to words
    kData,        // a data block (by address, inline or chunked)
    kDataIfFlag,  // a data block present when the preceding group says so
    kStream,      // a data block always chunked on the main stream
    kString,      // a length word, then the characters padded to words
    kVariable,    // a sequence the command's own code describes
};

struct GfxPayloadGroup
{
    GfxGroupKind kind;
    uint16_t bytes;
};

struct GfxCommandSpec
{
    static constexpr int kMaxGroups = 6;

    uint32_t id;
    const char* operation;
    GfxCommandGate gate;
    uint8_t effects;
    uint8_t groupCount;
    GfxPayloadGroup groups[kMaxGroups];

    bool Has(GfxCommandEffect effect) const { return (effects & effect) != 0; }
};

// The entry of a command id, null for an id with no command.
const GfxCommandSpec* FindGfxCommand(uint32_t id);
// Every entry, in id order.
const GfxCommandSpec* GetGfxCommandTable(size_t& count);
