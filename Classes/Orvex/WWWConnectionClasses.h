#pragma once
// The classes a transfer is made of, chosen by two process-wide settings:
// the connection delegate (OrvexWWWConnectionDelegate or a subclass, which
// may answer credential challenges itself) and the request provider (what
// turns the engine's method, URL and header fields into the request).
// Subclasses register under their names before a setting names them.

#include "platform/net/HeaderFields.h"
#include "platform/net/Messages.h"

#include <memory>
#include <string>

class OrvexWWWConnectionDelegate;
struct WebRequestCallbacks;

using ConnectionDelegateFactory = std::shared_ptr<OrvexWWWConnectionDelegate> (*)(
    const std::string& url, void* record, const WebRequestCallbacks& callbacks);
using RequestProvider = net::Request (*)(const std::string& method, const std::string& url,
                                         const net::HeaderFields* headers);

constexpr const char kDefaultConnectionDelegateClassName[] = "OrvexWWWConnectionDelegate";
constexpr const char kDefaultRequestProviderClassName[] = "OrvexWWWRequestDefaultProvider";

void RegisterConnectionDelegateClass(const std::string& name, ConnectionDelegateFactory factory);
void RegisterRequestProviderClass(const std::string& name, RequestProvider provider);
// The settings; each transfer made afterwards uses the classes they name.
void SetConnectionDelegateClassName(const std::string& name);
void SetRequestProviderClassName(const std::string& name);

// For a transfer being made: the named classes, or the defaults for names
// no class registered (reported once per name).
ConnectionDelegateFactory ResolveConnectionDelegateClass();
RequestProvider ResolveRequestProviderClass();

// The default provider: the URL, the method and every header field, nothing else.
net::Request AllocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                       const net::HeaderFields* headers);
