#include "game/sdkclients/measurement/IdentityHash.h"

#include "game/sdkclients/measurement/SdkLogger.h"
#include "platform/brisol/Encoding.h"
#include "platform/brisol/HashAlgorithm.h"
#include "platform/brisol/New.h"
#include "platform/brisol/Regex.h"
#include "platform/brisol/StringFunctions.h"

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(IdentityHash, "Bilm", "Game")
void IdentityHash::Bind(brisol::ClassBuilder<IdentityHash>& c)
{
    c.Method<&IdentityHash::Hash>("Hash");
    c.Method<&IdentityHash::NormalizeEmail>("NormalizeEmail");
    c.Method<&IdentityHash::NormalizePhone>("NormalizePhone");
}

namespace
{
// Anchored, so at most one match: the first is the only one replaced.
constexpr char kEmailPattern[] = "^mailto:";
constexpr char kEmailReplacement[] = "";
constexpr char16_t kPhoneDash[] = u"-";
constexpr char16_t kPhoneSpace[] = u" ";
} // namespace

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

Ref<brisol::String> IdentityHash::NormalizeEmail(Ref<brisol::String> text)
{
    if (text.IsNull())
        brisol::RaiseNullReference();
    const Ref<brisol::String> lowered = brisol::ToLowerInvariant(brisol::Trim(text.Get()).Get());
    const Ref<brisol::Regex> pattern = brisol::New<brisol::Regex>(brisol::NewStringFromUTF8(kEmailPattern));
    return pattern->Replace(lowered, brisol::NewStringFromUTF8(kEmailReplacement));
}

Ref<brisol::String> IdentityHash::NormalizePhone(Ref<brisol::String> text)
{
    if (text.IsNull())
        brisol::RaiseNullReference();
    Ref<brisol::String> digits = brisol::Trim(text.Get());
    digits = brisol::Replace(digits.Get(), brisol::NewString(kPhoneDash, 1).Get(), nullptr);
    return brisol::Replace(digits.Get(), brisol::NewString(kPhoneSpace, 1).Get(), nullptr);
}
} // namespace Game
