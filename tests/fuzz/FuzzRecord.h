#pragma once
// An object with one field of each shape a transfer reads: a flag, a text,
// arrays of fixed and of variable elements, a map, typeless bytes, a reference
// and a trailing value. The serialization fuzz targets read it.

#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Strings/EngineString.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <map>
#include <vector>

namespace fuzz
{
struct FuzzLeaf
{
    EngineString label;
    dynamic_array<int16_t> values;

    static const char* GetTypeString() { return "FuzzLeaf"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(label);
        TRANSFER(values);
    }
};

struct FuzzRecord
{
    bool flag = false;
    EngineString name;
    std::vector<FuzzLeaf> leaves;
    std::map<EngineString, Vector3f> points;
    dynamic_array<uint8_t> blob;
    PPtr<Object> reference;
    double last = 0;

    static const char* GetTypeString() { return "FuzzRecord"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(flag);
        TRANSFER(name);
        TRANSFER(leaves);
        TRANSFER(points);
        uint32_t size = static_cast<uint32_t>(blob.size());
        transfer.TransferTypelessData("blob", size);
        if constexpr (TransferFunction::IsReading())
            blob.resize_with_value(size);
        transfer.TransferTypelessDataData(size, blob.data());
        TRANSFER(reference);
        TRANSFER(last);
    }
};
} // namespace fuzz
