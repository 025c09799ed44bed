// The service platform client's hot paths: signing one request (canonical text, MD5 of
// the body, HMAC-SHA1, Base64, headers), replacing a 4 KiB stored record crash-safely
// with its two flushes, and reading a 64 KiB stored file through the file storage.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "platform_client/records/atomic_file.h"
#include "platform_client/records/vyx_rich_data.h"
#include "platform_client/requests/vyx_request_factory.h"
#include "platform_client/requests/vyx_signing_handler.h"
#include "platform_client/storage/vyx_file_storage.h"

namespace {

// Times three separate paths of the client: building and signing a request, replacing a record on
// disk and loading a stored file. The signing loop creates a new request each time, so its
// construction is included. The two file benchmarks prepare their record before the loop and work
// in a temporary data folder of their own.
void BM_SignRequest(benchmark::State& state) {
  auto user = std::make_shared<UserContext>("0123456789abcdef", "device-0001", "issued-password");
  // A fixed time keeps the signing input the same on every pass.
  const engine::DateTime when(2026, 12, 26, 21, 0, 0, 0, engine::DateTimeKind::Utc);
  for (auto _ : state) {
    auto request = VyxRequestFactory::ConfigService::CreateFetchAuthenticatedConfigRequest(user, "", "tracking-0001",
                                                                                           "12", "group_a", "", 10);
    VyxSigningHandler::SignRequest(*request, when, "gem-rush-game-id");
    benchmark::DoNotOptimize(request->Signature);
  }
}
BENCHMARK(BM_SignRequest);

void BM_AtomicWrite4KiBRecord(benchmark::State& state) {
  engine::TempDataRoot root;
  const std::string path = root.Path() + "/record.json";
  VyxRichData record(std::string(4096 - 64, 'x'), 1);
  record.MetaData().SetSignature("0123456789abcdef0123456789abcdef");
  // Serialized once, so the loop times only the file write.
  const std::string text = record.Serialize();
  for (auto _ : state) AtomicFile::WriteAllTextAtomic(path, text, engine::FileMode::Private);
  // Counts the serialized text, whose length differs from the payload's because of the metadata.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AtomicWrite4KiBRecord)->Unit(benchmark::kMicrosecond);

void BM_Read64KiBStoredFile(benchmark::State& state) {
  engine::TempDataRoot root;
  const std::string path = root.Path() + "/config.json";
  VyxFileStorage storage;
  std::string data;
  while (data.size() < 64 * 1024) data += R"({"key":"value","number":12345,"list":[1,2,3]},)";
  // The sample is 46 characters, so 1,425 copies make 65,550 and the last 14 are cut off. The
  // payload is then no complete JSON, which is fine for a record that holds it as text.
  VyxRichData record(data.substr(0, 64 * 1024), 3);
  record.MetaData().SetSignature("0123456789abcdef0123456789abcdef");
  storage.Save(path, record);
  for (auto _ : state) {
    auto loaded = storage.Load(path);
    benchmark::DoNotOptimize(loaded);
  }
  // Counts the payload only, not the metadata stored with it.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 64 * 1024));
}
BENCHMARK(BM_Read64KiBStoredFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
