#include "scriptapi/Hash128.h"

#include "platform/brisol/Boxing.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Hash128, "OrvexEngine", "OrvexEngine")
void Hash128::Bind(brisol::ClassBuilder<Hash128>& c)
{
    c.Field("u0", &Hash128::u0, brisol::kFieldPrivate);
    c.Field("u1", &Hash128::u1, brisol::kFieldPrivate);
    c.Field("u2", &Hash128::u2, brisol::kFieldPrivate);
    c.Field("u3", &Hash128::u3, brisol::kFieldPrivate);
    c.Method<&Hash128::Internal_Hash128ToString>("Internal_Hash128ToString");
}

brisol::Ref<brisol::String> Hash128::ToString() const
{
    return Internal_Hash128ToString(u0, u1, u2, u3);
}

bool Hash128::Equals(brisol::Object* other) const
{
    const Hash128* value = brisol::Unbox<Hash128>(other);
    return value != nullptr && *this == *value;
}

brisol::Ref<brisol::String> Hash128::Internal_Hash128ToString(uint32_t d0, uint32_t d1, uint32_t d2,
                                                              uint32_t d3)
{
    static InternalCall<brisol::Ref<brisol::String>(uint32_t, uint32_t, uint32_t, uint32_t)> icall{
        "OrvexEngine.Hash128::Internal_Hash128ToString(System.UInt32,System.UInt32,System.UInt32,System."
        "UInt32)"};
    return icall(d0, d1, d2, d3);
}

} // namespace OrvexEngine
