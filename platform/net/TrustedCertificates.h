#pragma once
// One certificate authority trusted beside the system's: a test that serves
// HTTPS from 127.0.0.1 with a certificate of its own authority hands that
// authority's certificate here, and verification stays on for every transfer.
// The system's trust store is kept (libcurl's CA file option would replace
// it); the extra authority is added to each transfer's TLS context.

#include <curl/curl.h>
#include <string>

namespace net
{
// A PEM certificate; an empty text trusts the system's authorities only.
// False when the text holds no certificate. Safe from any thread.
bool SetExtraTrustedCertificate(const std::string& pem);

// Makes the transfer on `easy` trust the extra authority too, when one is set.
void ApplyExtraTrustedCertificate(CURL* easy);
} // namespace net
