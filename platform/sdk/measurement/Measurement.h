#pragma once
// Stands in for the measurement (audience analytics) library the game
// configures at launch: it takes the application context, the customer
// number, the publisher secret and the application name, in that order, and
// records them. The secret is kept in memory only and never written to a log.

#include <string>
#include <vector>

namespace measurement
{
void SetAppContext();
void SetCustomerNumber(const char* number);
void SetPublisherSecret(const char* secret);
void SetAppName(const char* name);

struct Configuration
{
    bool appContextSet = false;
    std::string customerNumber;
    bool publisherSecretSet = false;
    std::string appName;
    // The calls in the order they came, by name ("SetAppContext", ...).
    std::vector<std::string> calls;
};
const Configuration& GetConfiguration();
// Whether `secret` is the secret that was set, compared in constant time.
bool PublisherSecretMatches(const char* secret);
void ResetConfiguration();
} // namespace measurement
