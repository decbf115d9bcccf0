#include "platform/net/TrustedCertificates.h"

#include <memory>
#include <mutex>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace net
{
namespace
{
struct CertificateDeleter
{
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Certificate = std::shared_ptr<X509>;

std::mutex g_CertificateLock;
Certificate g_Extra;

Certificate Extra()
{
    std::lock_guard<std::mutex> lock(g_CertificateLock);
    return g_Extra;
}

CURLcode AddExtraAuthority(CURL*, void* context, void*)
{
    const Certificate certificate = Extra();
    if (!certificate)
        return CURLE_OK;
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
    // The store takes its own reference; one already there is no failure.
    X509_STORE_add_cert(store, certificate.get());
    return CURLE_OK;
}
} // namespace

bool SetExtraTrustedCertificate(const std::string& pem)
{
    Certificate certificate;
    if (!pem.empty())
    {
        std::unique_ptr<BIO, decltype(&BIO_free)> input(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                        &BIO_free);
        X509* read = input ? PEM_read_bio_X509(input.get(), nullptr, nullptr, nullptr) : nullptr;
        if (read == nullptr)
            return false;
        certificate = Certificate(read, CertificateDeleter());
    }
    std::lock_guard<std::mutex> lock(g_CertificateLock);
    g_Extra = std::move(certificate);
    return true;
}

void ApplyExtraTrustedCertificate(CURL* easy)
{
    if (!Extra())
        return;
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &AddExtraAuthority);
}
} // namespace net
