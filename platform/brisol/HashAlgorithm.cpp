/*
 * Offers message digests to scripts by name. Create turns the name into a libcrypto digest and
 * stores it in the new object; ComputeHash and get_HashSize both work from that stored pointer, so
 * Create has to come first.
 */
#include "platform/brisol/HashAlgorithm.h"

#include "platform/brisol/ByteArray.h"
#include "platform/brisol/New.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace brisol
{

BRISOL_REGISTER(CryptographicException, kCoreLibraryImageName, "System.Security.Cryptography")
void CryptographicException::Bind(ClassBuilder<CryptographicException>&) {}

BRISOL_REGISTER(HashAlgorithm, kCoreLibraryImageName, "System.Security.Cryptography")
void HashAlgorithm::Bind(ClassBuilder<HashAlgorithm>& c)
{
    c.Method<&HashAlgorithm::Create>("Create");
    c.Method<&HashAlgorithm::ComputeHash>("ComputeHash");
    c.Method<&HashAlgorithm::get_HashSize>("get_HashSize");
}

namespace
{

// Works on its own copy of the name, upper-cased, so "sha-256" matches "SHA-256". The lambda takes
// unsigned char because toupper is undefined for negative characters.
const EVP_MD* DigestNamed(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    if (name == "MD5")
        return EVP_md5();
    if (name == "SHA1" || name == "SHA-1")
        return EVP_sha1();
    if (name == "SHA256" || name == "SHA-256")
        return EVP_sha256();
    return nullptr;
}

} // namespace

Ref<HashAlgorithm> HashAlgorithm::Create(Ref<String> name)
{
    if (name.IsNull())
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: hashName");
    const EVP_MD* digest = DigestNamed(name->ToUTF8());
    if (digest == nullptr)
        return nullptr;
    Ref<HashAlgorithm> algorithm = New<HashAlgorithm>();
    // Borrowed, not owned: the digests the EVP getters return are constants inside libcrypto, so
    // nothing has to free them.
    algorithm->m_Digest = digest;
    return algorithm;
}

Ref<Array> HashAlgorithm::ComputeHash(Ref<Array> buffer)
{
    const std::span<const uint8_t> bytes = ByteArrayBytes(buffer, "buffer");
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, m_Digest, nullptr) != 1)
        Raise<CryptographicException>("The digest could not be computed.");
    return NewByteArray({digest, size});
}

int32_t HashAlgorithm::get_HashSize() const
{
    // libcrypto gives the size in bytes: SHA-256 answers 32, so 256 bits.
    return EVP_MD_get_size(m_Digest) * 8;
}

} // namespace brisol
