/*
 * Reduces the system's interface list to one reachability answer and holds the process-wide source
 * that InternetReachability asks. The source pointer is read and swapped under one mutex, while
 * Current runs on a shared copy outside it, so replacing the source cannot destroy one in the
 * middle of a call.
 */
#include "engine/platform/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <mutex>
#include <string_view>

namespace engine {
namespace {

std::mutex& SourceMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<IReachabilitySource>& Source() {
  static std::shared_ptr<IReachabilitySource> source = std::make_shared<SystemReachabilitySource>();
  return source;
}

bool IsCarrierName(std::string_view name) {
  return name.starts_with("wwan") || name.starts_with("ppp") || name.starts_with("rmnet");
}

}  // namespace

NetworkReachability SystemReachabilitySource::Current() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability best = NetworkReachability::NotReachable;
  for (ifaddrs* it = list; it; it = it->ifa_next) {
    // An interface can be listed without an address, so ifa_addr may be null.
    if (!it->ifa_addr || !it->ifa_name) continue;
    int family = it->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = it->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    // A carrier name only lifts the answer from NotReachable: with wwan0 and eth0 both running the
    // result is the local network in either list order.
    if (IsCarrierName(it->ifa_name)) {
      if (best == NetworkReachability::NotReachable) best = NetworkReachability::ReachableViaCarrierDataNetwork;
    } else {
      best = NetworkReachability::ReachableViaLocalAreaNetwork;
    }
  }
  freeifaddrs(list);
  return best;
}

NetworkReachability InternetReachability() { return ReachabilitySource()->Current(); }

std::shared_ptr<IReachabilitySource> ReachabilitySource() {
  std::lock_guard lock(SourceMutex());
  return Source();
}

void SetReachabilitySource(std::shared_ptr<IReachabilitySource> source) {
  std::lock_guard lock(SourceMutex());
  Source() = source ? std::move(source) : std::make_shared<SystemReachabilitySource>();
}

}  // namespace engine
