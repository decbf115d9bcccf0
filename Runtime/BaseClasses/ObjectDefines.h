#pragma once

#include "Runtime/Allocator/Memory.h"
#include "Runtime/BaseClasses/ClassRegistry.h"

#include <new>

class Object;

// Class declaration, in the body of every engine class below Object:
//
//   class NamedObject : public EditorExtension
//   {
//       ORVEX_DECLARE_CLASS(NamedObject, EditorExtension, ClassID::NamedObject, true)
//       ORVEX_DECLARE_SERIALIZE(NamedObject)   // only when the class has fields
//   public:
//       NamedObject(MemLabelId label, ObjectCreationMode mode);
//   };
//
// and, in the class's .cpp, after the transfer kinds' headers:
//
//   ORVEX_IMPLEMENT_SERIALIZE(NamedObject)
//
// A concrete class needs the constructor (MemLabelId, ObjectCreationMode); the
// factory of an abstract class returns null and never names it.

// Allocates and constructs an object of the class under the label, aligned to
// 16, without registering it.
template <class T>
Object* ProduceObjectOfClass(MemLabelId label, ObjectCreationMode mode)
{
    if constexpr (T::kIsAbstract)
    {
        return nullptr;
    }
    else
    {
        void* memory = NewWithLabel(sizeof(T), label, alignof(T) > 16 ? alignof(T) : 16, "", __LINE__);
        if (memory == nullptr)
            return nullptr;
        try
        {
            return new (memory) T(label, mode);
        }
        catch (...)
        {
            FreeWithLabel(memory, label);
            throw;
        }
    }
}

// Registers the record of the class, after its base's when that has none yet.
template <class T>
void RegisterObjectClass()
{
    using Base = typename T::Super;
    if (ClassIDToRTTI(Base::kClassID) == nullptr)
        Base::RegisterClass();
    RegisterClassRTTI(T::kClassID, Base::kClassID, T::GetClassStringStatic(), static_cast<int32_t>(sizeof(T)),
                      &ProduceObjectOfClass<T>, T::kIsAbstract);
}

#define ORVEX_DECLARE_CLASS(Self, Base, classID, isAbstract)                                                 \
public:                                                                                                      \
    using Super = Base;                                                                                      \
    static constexpr int32_t kClassID = (classID);                                                           \
    static constexpr bool kIsAbstract = (isAbstract);                                                        \
    static_assert(kClassID >= 0 && kClassID < kClassIDTableWidth, "class ids fit the derivation table");     \
    static const char* GetClassStringStatic()                                                                \
    {                                                                                                        \
        return #Self;                                                                                        \
    }                                                                                                        \
    static void RegisterClass()                                                                              \
    {                                                                                                        \
        RegisterObjectClass<Self>();                                                                         \
    }                                                                                                        \
    int32_t GetClassID() const override                                                                      \
    {                                                                                                        \
        return kClassID;                                                                                     \
    }                                                                                                        \
                                                                                                             \
private:

// The class's one field list, instantiated for every transfer kind. The
// template calls Super::Transfer(transfer) first.
#define ORVEX_DECLARE_SERIALIZE(Self)                                                                        \
public:                                                                                                      \
    template <class TransferFunction>                                                                        \
    void Transfer(TransferFunction& transfer);                                                               \
    void Transfer(StreamWriteTransfer& transfer) override;                                                   \
    void Transfer(StreamReadTransfer& transfer) override;                                                    \
    void Transfer(PPtrRemapTransfer& transfer) override;                                                     \
    void Transfer(TypeTreeGenTransfer& transfer) override;                                                   \
    void Transfer(SwappedStreamReadTransfer& transfer) override;                                             \
    void Transfer(SafeReadTransfer& transfer) override;                                                      \
                                                                                                             \
private:

#define ORVEX_IMPLEMENT_SERIALIZE_KIND(Self, Kind)                                                           \
    void Self::Transfer(Kind& transfer)                                                                      \
    {                                                                                                        \
        Transfer<Kind>(transfer);                                                                            \
    }

#define ORVEX_IMPLEMENT_SERIALIZE(Self)                                                                      \
    ORVEX_IMPLEMENT_SERIALIZE_KIND(Self, StreamWriteTransfer)                                                \
    ORVEX_IMPLEMENT_SERIALIZE_KIND(Self, StreamReadTransfer)                                                 \
    ORVEX_IMPLEMENT_SERIALIZE_KIND(Self, PPtrRemapTransfer)                                                  \
    ORVEX_IMPLEMENT_SERIALIZE_KIND(Self, TypeTreeGenTransfer)                                                \
    ORVEX_IMPLEMENT_SERIALIZE_KIND(Self, SwappedStreamReadTransfer)                                          \
    ORVEX_IMPLEMENT_SERIALIZE_KIND(Self, SafeReadTransfer)
