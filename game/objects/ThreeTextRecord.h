#pragma once

// ThreeTextRecord: a small settings record of three texts and three
// integers, read from and written to its dictionary form (the integers as
// decimal texts).

#include "game/data/JsonTree.h"

namespace Game
{

class ThreeTextRecord : public brisol::Object
{
    BRISOL_CLASS(ThreeTextRecord, brisol::Object)

public:
    void ctor();
    // Each key present sets its field; a text field of another type raises
    // InvalidCast, a non-numeric integer text Format.
    void ctor(Ref<JsonObject> record);
    Ref<JsonObject> ToDictionary();
    Ref<brisol::String> ToJson();

    Ref<brisol::String> First;
    Ref<brisol::String> Second;
    Ref<brisol::String> Third;
    int32_t FirstNumber = 1;
    int32_t SecondNumber = 0;
    int32_t ThirdNumber = 0;
};

} // namespace Game
