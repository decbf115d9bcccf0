#pragma once

// IntTripleRecord: three whole numbers read from a record's dictionary form.
// The second one may arrive under an older key, read only; writing the
// record back uses the current key, so the older one is gone after one
// read-write cycle. The third is read but never written.

#include "game/data/JsonTree.h"

#include <cstdint>

namespace Game
{
class IntTripleRecord : public brisol::Object
{
    BRISOL_CLASS(IntTripleRecord, brisol::Object)

public:
    void ctor() {}
    // A value whose text form is no decimal 32-bit integer raises the parse
    // error and ends the construction; a null dictionary raises.
    void ctor(Ref<JsonObject> record);

    Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;

    int32_t First = 0;
    int32_t Second = 0;
    int32_t Third = 0;
};

} // namespace Game
