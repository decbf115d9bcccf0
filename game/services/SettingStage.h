#pragma once

// Named setting values grouped in stages by run distance: an environment's
// settings keep a list of stages, and the run controller copies the values
// of the stage the run's difficulty has reached.

#include "platform/brisol/List.h"
#include "platform/brisol/String.h"

namespace Game
{
using brisol::Ref;

class SettingValue : public brisol::Object
{
    BRISOL_CLASS(SettingValue, brisol::Object)

public:
    void ctor();
    // Type 1 is a flag (x not 0); any other type keeps x as the number.
    static Ref<SettingValue> Make(Ref<brisol::String> name, float x, uint8_t type);

    Ref<brisol::String> Name;
    float FloatValue{};
    bool BoolValue{};
    uint8_t ValueType{};
    bool SecondFlag{};
};

class SettingStage : public brisol::Object
{
    BRISOL_CLASS(SettingStage, brisol::Object)

public:
    using TextList = brisol::List<Ref<brisol::String>>;
    using ValueList = brisol::List<Ref<SettingValue>>;

    void ctor();
    // The value under the key; null, with a warning, when it has none.
    Ref<SettingValue> Get(Ref<brisol::String> key);
    void Set(Ref<brisol::String> key, Ref<SettingValue> value);
    bool Contains(Ref<brisol::String> key);
    int32_t Count();
    void Add(Ref<brisol::String> key, Ref<SettingValue> value);
    void Insert(Ref<brisol::String> key, Ref<SettingValue> value, int32_t index);
    void Remove(Ref<brisol::String> key);

    // The run distance from which the stage applies.
    float Threshold{};
    Ref<TextList> Names;
    Ref<TextList> Keys;
    Ref<ValueList> Values;

private:
    int32_t IndexOf(const Ref<brisol::String>& key);
};
} // namespace Game
