#pragma once
// Where the ad server is: the scheme, the normal or the testing host (library
// settings) and the path of a request.

#include <string>

namespace adnexa
{
class MPAPIEndpoints
{
public:
    // True from the start: ad requests go over HTTPS.
    static void setUsesHTTPS(bool usesHTTPS);
    static std::string baseURLScheme();
    // Scheme, host (the testing host when `testing`) and path.
    static std::string baseURLStringWithPath(const std::string& path, bool testing);
    // "http://" and the ad server host, whatever the scheme flag says: the base
    // of creative markup loaded into a web view.
    static std::string baseURL();
};
} // namespace adnexa
