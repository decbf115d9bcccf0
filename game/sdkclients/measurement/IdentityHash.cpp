#include "game/sdkclients/measurement/IdentityHash.h"

#include "game/sdkclients/measurement/SdkLogger.h"
#include "platform/brisol/Encoding.h"
#include "platform/brisol/HashAlgorithm.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(IdentityHash, "Bilm", "Game")
void IdentityHash::Bind(brisol::ClassBuilder<IdentityHash>& c)
{
    c.Method<&IdentityHash::Hash>("Hash");
}

Ref<brisol::String> IdentityHash::Hash(Ref<brisol::String> text, Ref<brisol::String> algorithm)
{
    try
    {
        const Ref<brisol::Encoding> encoding = brisol::Encoding::get_UTF8();
        const Ref<brisol::HashAlgorithm> hasher = brisol::HashAlgorithm::Create(algorithm);
        return encoding->GetString(hasher->ComputeHash(encoding->GetBytes(text)));
    }
    catch (const brisol::ScriptException& raised)
    {
        SdkLogger::Warning(kLogTag, "the identifier could not be hashed", raised.GetException());
        return nullptr;
    }
}
} // namespace Game
