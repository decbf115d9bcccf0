/*
 * Keeps two process-wide tables of named functions, one for making connection delegates and one
 * for building requests, each starting out with the engine's default entry. A function is
 * registered under a name, a setter selects a name, and a resolver returns the function for that
 * name, which the caller then calls itself.
 */
#include "Classes/Orvex/WWWConnectionClasses.h"

#include "Classes/Orvex/OrvexWWWConnectionDelegate.h"
#include "Classes/Orvex/ShellClassTable.h"

namespace
{
std::shared_ptr<OrvexWWWConnectionDelegate> MakeDefaultDelegate(const std::string& url, void* record,
                                                                const WebRequestCallbacks& callbacks)
{
    return std::make_shared<OrvexWWWConnectionDelegate>(url, record, callbacks);
}

// The table is a function-local static, built on the first call, so a static initialiser in
// another file can register a class without depending on the order in which files are initialised.
ShellClassTable<ConnectionDelegateFactory>& DelegateClasses()
{
    static ShellClassTable<ConnectionDelegateFactory> table("connection delegate",
                                                            kDefaultConnectionDelegateClassName, &MakeDefaultDelegate);
    return table;
}

ShellClassTable<RequestProvider>& ProviderClasses()
{
    static ShellClassTable<RequestProvider> table("request provider", kDefaultRequestProviderClassName,
                                                  &AllocRequestForHTTPMethod);
    return table;
}
} // namespace

void RegisterConnectionDelegateClass(const std::string& name, ConnectionDelegateFactory factory)
{
    DelegateClasses().Register(name, factory);
}

void RegisterRequestProviderClass(const std::string& name, RequestProvider provider)
{
    ProviderClasses().Register(name, provider);
}

void SetConnectionDelegateClassName(const std::string& name)
{
    DelegateClasses().Select(name);
}

void SetRequestProviderClassName(const std::string& name)
{
    ProviderClasses().Select(name);
}

ConnectionDelegateFactory ResolveConnectionDelegateClass()
{
    return DelegateClasses().Resolve();
}

RequestProvider ResolveRequestProviderClass()
{
    return ProviderClasses().Resolve();
}

net::Request AllocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                       const net::HeaderFields* headers)
{
    net::Request request;
    request.url = url;
    request.method = method;
    // A null pointer means no header fields and leaves the request's own as constructed. Otherwise
    // they are copied, so the caller's set need not outlive the call.
    if (headers != nullptr)
        request.headers = *headers;
    return request;
}
