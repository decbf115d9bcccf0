/*
 * Lets a field be read when its stored number type differs from the wanted one. A map from the two
 * type names leads to a function that reads the stored value through the safe reader and writes
 * the converted one. The numeric converters are instances of one template, registered by a
 * start-up callback. SafeReadTransfer::BeginTransfer looks a converter up once it finds that the
 * type names differ.
 */
#include "Runtime/Serialize/SafeReadConverters.h"

#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Modules/RuntimeStatic.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Utilities/LabelledAllocator.h"

#include <cstring>
#include <map>
#include <type_traits>
#include <utility>

namespace
{
// Orders keys by their text, not by pointer, so a name read from a stored type tree matches an
// equal literal used at registration. The map keeps only the pointers.
struct TypePairLess
{
    bool operator()(const std::pair<const char*, const char*>& a,
                    const std::pair<const char*, const char*>& b) const
    {
        const int stored = std::strcmp(a.first, b.first);
        return stored != 0 ? stored < 0 : std::strcmp(a.second, b.second) < 0;
    }
};

struct SafeReadConverterTable
{
    using Key = std::pair<const char*, const char*>;
    std::map<Key, SafeReadConverter, TypePairLess, LabelledAllocator<std::pair<const Key, SafeReadConverter>>>
        converters{TypePairLess(),
                   LabelledAllocator<std::pair<const Key, SafeReadConverter>>(kMemSerialization)};
};

RuntimeStatic<SafeReadConverterTable> s_Converters(kMemSerialization, 16, "Serialize", "SafeReadConverters",
                                                   kRuntimeStaticConstructAtInitialization, 0);

// After the table's own construction in the same start-up pass.
const bool s_NumericConvertersRegistered =
    (RegisterInitCleanupCallbacks([](void*) { RegisterNumericConverters(); }, nullptr, 1, nullptr), true);

// Reads one stored number and writes it as Wanted. The result is built in a local and copied with
// memcpy, so the destination needs no particular alignment.
template <class StoredType, class Wanted>
bool ConvertNumber(void* destination, SafeReadTransfer& transfer)
{
    // A stored bool is its raw byte: any value but 0 counts as set.
    using Stored = std::conditional_t<std::is_same_v<StoredType, bool>, uint8_t, StoredType>;
    // ReadStoredValue moves through the stored type, so its width must be the stored one and not
    // the wanted one.
    Stored stored;
    transfer.ReadStoredValue(stored);
    Wanted wanted;
    if constexpr (std::is_same_v<Wanted, bool>)
    {
        if constexpr (std::is_same_v<StoredType, bool>)
        {
            // The byte as it was stored, even when it is neither 0 nor 1.
            std::memcpy(destination, &stored, 1);
            return true;
        }
        else
        {
            // Compared with zero instead of narrowed: a stored int of 256 gives true, although its
            // low byte is 0.
            wanted = stored != 0;
        }
    }
    else if constexpr (std::is_floating_point_v<Wanted> || std::is_floating_point_v<Stored>)
    {
        wanted = static_cast<Wanted>(stored);
    }
    else
    {
        // Widen with the stored type's signedness, then keep the low bits.
        using Wide = std::conditional_t<std::is_signed_v<Stored>, int64_t, uint64_t>;
        // A stored SInt8 of -1 becomes 0xFFFFFFFF as an unsigned int, while a stored UInt8 of 255
        // stays 255. Narrowing an int of 300 to UInt8 leaves 300 - 256 = 44.
        wanted = static_cast<Wanted>(static_cast<Wide>(stored));
    }
    std::memcpy(destination, &wanted, sizeof(Wanted));
    return true;
}

// Left undefined for other types, so a converter for a type without a name here fails to compile.
template <class T>
struct NumberName;
#define ORVEX_NUMBER_NAME(Type, Name)                                                                        \
    template <>                                                                                              \
    struct NumberName<Type>                                                                                  \
    {                                                                                                        \
        static constexpr const char* kName = Name;                                                           \
    };
// These texts are the lookup keys and must match the type names in stored trees exactly; a
// different spelling simply finds no converter.
ORVEX_NUMBER_NAME(bool, "bool")
ORVEX_NUMBER_NAME(int8_t, "SInt8")
ORVEX_NUMBER_NAME(uint8_t, "UInt8")
ORVEX_NUMBER_NAME(int16_t, "SInt16")
ORVEX_NUMBER_NAME(uint16_t, "UInt16")
ORVEX_NUMBER_NAME(int32_t, "int")
ORVEX_NUMBER_NAME(uint32_t, "unsigned int")
ORVEX_NUMBER_NAME(int64_t, "SInt64")
ORVEX_NUMBER_NAME(uint64_t, "UInt64")
ORVEX_NUMBER_NAME(float, "float")
ORVEX_NUMBER_NAME(double, "double")
#undef ORVEX_NUMBER_NAME

template <class Stored, class Wanted>
void RegisterNumberConverter()
{
    RegisterSafeReadConverter(NumberName<Stored>::kName, NumberName<Wanted>::kName,
                              &ConvertNumber<Stored, Wanted>);
}

template <class Stored, class... Wanted>
void RegisterFromStored()
{
    (RegisterNumberConverter<Stored, Wanted>(), ...);
}

// Expands to the full cross product: each stored type is paired with all nine wanted types, its
// own included.
template <class... Stored>
void RegisterIntegerConverters()
{
    (RegisterFromStored<Stored, uint64_t, int64_t, int32_t, uint32_t, uint16_t, int16_t, uint8_t, int8_t,
                        bool>(),
     ...);
}
} // namespace

void RegisterSafeReadConverter(const char* storedTypeName, const char* wantedTypeName,
                               SafeReadConverter converter)
{
    // Builds the table if it does not exist yet, so registration may come before the start-up
    // pass. Indexing with [] overwrites the converter of a pair already present.
    s_Converters.EnsureConstructed().converters[SafeReadConverterTable::Key(storedTypeName, wantedTypeName)] =
        converter;
}

SafeReadConverter FindSafeReadConverter(const char* storedTypeName, const char* wantedTypeName)
{
    // A lookup does not build the table: before construction it reports no converter, just as for
    // an unknown pair.
    const SafeReadConverterTable* table = s_Converters.Get();
    if (table == nullptr)
        return nullptr;
    const auto found = table->converters.find(SafeReadConverterTable::Key(storedTypeName, wantedTypeName));
    return found != table->converters.end() ? found->second : nullptr;
}

// Empties the table but leaves it in place. Later lookups return null until converters are
// registered again, the numeric ones included.
void ClearSafeReadConverters()
{
    if (SafeReadConverterTable* table = s_Converters.Get())
        table->converters.clear();
}

void RegisterNumericConverters()
{
    // Pairs are one-way, so float and double need two entries. A stored "int" converts to "float"
    // but has no entry for "double".
    RegisterNumberConverter<float, double>();
    RegisterNumberConverter<double, float>();
    RegisterNumberConverter<int32_t, float>();
    // A stored "SInt64" has no converter: it is read only where "SInt64" is wanted.
    RegisterIntegerConverters<uint64_t, int32_t, uint32_t, uint16_t, int16_t, uint8_t, int8_t, bool>();
}
