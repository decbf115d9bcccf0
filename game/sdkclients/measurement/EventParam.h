#pragma once

// One key/value pair of a measurement event, and the list of them that a
// request carries and the queue file keeps.

#include "platform/brisol/List.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace Game
{
class EventParam : public brisol::Object
{
    BRISOL_CLASS(EventParam, brisol::Object)

public:
    void ctor(brisol::Ref<brisol::String> key, brisol::Ref<brisol::String> value, int32_t retryCount);

    brisol::Ref<brisol::String> get_Key() const { return key; }
    void set_Key(brisol::Ref<brisol::String> text) { key = std::move(text); }
    brisol::Ref<brisol::String> get_Value() const { return value; }
    void set_Value(brisol::Ref<brisol::String> text) { value = std::move(text); }
    int32_t get_RetryCount() const { return retryCount; }
    void set_RetryCount(int32_t count) { retryCount = count; }
    bool get_InFlight() const { return inFlight; }
    void set_InFlight(bool flag) { inFlight = flag; }

    brisol::Ref<brisol::String> key;
    brisol::Ref<brisol::String> value;
    int32_t retryCount = 0;
    // Memory only: a request carrying the entry has not answered yet.
    bool inFlight = false;
};

class EventParamList : public brisol::ListStorage<brisol::Ref<EventParam>>
{
    BRISOL_CLASS(EventParamList, brisol::Object)

public:
    // "keys: [a], [b]" for a log line.
    brisol::Ref<brisol::String> KeysToString();
};
} // namespace Game
