/*
 * Turns requests for help pages into browser addresses built from one configured site. The two
 * show methods each get their address from a matching address method, and both of those go through
 * Site, so a bad setting stops them in one place. Install keeps just the receiver object's name,
 * which the unread count answer later needs.
 */
#include "sdk/support_desk/web_support_desk.h"

#include <cstdlib>

#include "engine/platform/platform_actions.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/log.h"

namespace sdk {

const char* NameOf(IAppPlatform::DependencyStatus status) {
  switch (status) {
    case IAppPlatform::DependencyStatus::Available: return "Available";
    case IAppPlatform::DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, which a cast can produce.
  return "UnavailableOther";
}

std::string PercentEncodeSegment(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes above 127 positive, so the shift below gives a table index from
  // 0 to 15.
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first, then low: a slash is 0x2F and becomes "%2F", so an id cannot add path
      // segments.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string WebSupportSdk::SiteFromEnvironment() {
  const char* value = std::getenv(SiteVariable);
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  return value ? value : "";
}

void WebSupportSdk::Install(const std::string&, const std::string&, const std::string&, const Config& config) {
  for (const auto& [key, value] : config)
    if (key == ReceiverObjectKey) receiverObject_ = value;
}

std::optional<std::string> WebSupportSdk::Site() const {
  std::string site = site_;
  while (!site.empty() && site.back() == '/') site.pop_back();
  const bool https = site.size() > 8 && (site.rfind("https://", 0) == 0 || site.rfind("HTTPS://", 0) == 0);
  if (!https || !engine::IsOpenableUrl(site)) {
    engine::Log::Warning(std::string("Support desk: no support site set (") + SiteVariable +
                         " must be an https address); nothing opens");
    return std::nullopt;
  }
  return site;
}

std::optional<std::string> WebSupportSdk::FaqListAddress() const { return Site(); }

std::optional<std::string> WebSupportSdk::SingleFaqAddress(const std::string& faqId) const {
  std::optional<std::string> site = Site();
  if (!site) return std::nullopt;
  // Without an id the site's front address is used instead of a path ending in "/faq/".
  if (faqId.empty()) return site;
  return *site + "/faq/" + PercentEncodeSegment(faqId);
}

void WebSupportSdk::ShowFAQs(const Config&) {
  if (auto address = FaqListAddress()) engine::Platform::OpenURL(*address);
}

void WebSupportSdk::ShowSingleFAQ(const std::string& faqId, const Config&) {
  if (auto address = SingleFaqAddress(faqId)) engine::Platform::OpenURL(*address);
}

void WebSupportSdk::RequestUnreadMessagesCount(bool) {
  if (receiver_) receiver_(receiverObject_, "didReceiveUnreadMessagesCount", "0");
}

}  // namespace sdk
