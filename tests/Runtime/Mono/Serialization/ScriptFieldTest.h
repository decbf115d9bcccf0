#pragma once

// A fixture with the scripting runtime started, the object tables with the
// engine classes, and a MonoManager awake over the test assemblies; helpers
// that run one transfer kind over a script instance.

#include "ScriptFieldTestClasses.h"

#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class MonoManager;

class ScriptFieldTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The stream form of the instance's fields.
    static dynamic_array<uint8_t> Write(brisol::Object* instance, ScriptFieldPlanCacheWord* cache = nullptr,
                                        TransferInstructionFlags flags = kNoTransferInstructionFlags);
    // Reads the bytes into the instance; answers the position the read ended at.
    static size_t Read(const dynamic_array<uint8_t>& bytes, brisol::Object* instance,
                       ScriptFieldPlanCacheWord* cache = nullptr);
    static size_t ReadSwapped(const dynamic_array<uint8_t>& bytes, brisol::Object* instance,
                              TransferInstructionFlags flags = kNoTransferInstructionFlags);
    // The tree of a root "Base" of the class's name holding the fields.
    static void GenerateTree(brisol::Object* instance, TypeTree& tree,
                             ScriptFieldPlanCacheWord* cache = nullptr);
    // Reads `bytes`, laid out as `stored` says, into the instance.
    static void SafeRead(const dynamic_array<uint8_t>& bytes, const TypeTree& stored,
                         brisol::Object* instance,
                         TransferInstructionFlags flags = kNoTransferInstructionFlags);
    // The bytes in the other byte order, as a machine of that order writes them.
    static dynamic_array<uint8_t> SwapByteOrder(const dynamic_array<uint8_t>& bytes, const TypeTree& tree);

    template <class T>
    static brisol::Ref<T> Make()
    {
        return brisol::New<T>();
    }

    // Binds a native object of the class to its script object.
    template <class T>
    T* MakeNative()
    {
        ::Object* object = ::Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Created.push_back(object->GetInstanceID());
        return static_cast<T*>(object);
    }

protected:
    MonoManager* m_Manager = nullptr;

private:
    std::vector<int32_t> m_Created;
};

// One line per node: indentation by level, then name, type, byte size,
// version (when not 1), array mark and meta flags in hex.
std::vector<std::string> DescribeTree(const TypeTree& tree);

// Every message the central log dispatches while it lives.
class ScriptFieldLogCapture
{
public:
    ScriptFieldLogCapture();
    ~ScriptFieldLogCapture();
    std::vector<std::string> messages() const;
    size_t Count(const std::string& message) const;
};

template <class T>
std::vector<T> ArrayValues(const brisol::Ref<brisol::ArrayOf<T>>& array)
{
    std::vector<T> values;
    if (array.IsNull())
        return values;
    for (size_t index = 0; index < array->GetLength(); ++index)
        values.push_back(array->template At<T>(index));
    return values;
}

template <class T>
brisol::Ref<brisol::ArrayOf<T>> MakeArray(const std::vector<T>& values)
{
    brisol::Ref<brisol::Array> array = brisol::NewArray(brisol::ClassOf<T>(), values.size());
    for (size_t index = 0; index < values.size(); ++index)
        array->template At<T>(index) = values[index];
    return brisol::Ref<brisol::ArrayOf<T>>::FromObject(array.Get());
}

brisol::Ref<brisol::String> Text(const char* utf8);
std::string TextOf(const brisol::Ref<brisol::String>& text);
