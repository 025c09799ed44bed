#pragma once
// libcurl's process-wide set-up, done once by the first HTTP client (thread-safe).
namespace engine {

void EnsureCurlGlobalInit();

}  // namespace engine
