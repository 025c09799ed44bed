#pragma once
// The host part of an absolute address, and the names that are never looked up.
#include <string>
#include <string_view>

namespace engine {

// The host of "scheme://[user@]host[:port][/...]", lowercase, without brackets or a final
// dot; empty when the address has no authority.
std::string UrlHost(std::string_view url);

// "invalid" and the names below it are reserved never to resolve: asking a resolver
// about them can only cost time (a resolver that drops the query holds a transfer, and
// the exit, for its whole timeout).
bool IsNeverResolvedHost(std::string_view host);

}  // namespace engine
