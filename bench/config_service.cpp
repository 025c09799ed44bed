// The remote configuration's hot paths: merging a fetched answer (a few changed sections)
// over a 100 KiB default document, and one configuration-signature check (RSA-2048,
// SHA-256 over a 4 KiB answer) with the key read from its Base64 form as every fetch does.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>
#include <vector>

#include "engine/crypto/base64.h"
#include "platform_client/config/vyx_config_merge_strategy.h"
#include "platform_client/config/vyx_config_validation.h"

namespace {

// About 100 KiB: 200 sections of settings, texts and lists.
std::string DefaultDocument() {
  // The size is tested before a section is added, so the text ends a little above 102400 bytes.
  // Sections 0 to 149 take about 66 KB at 440 to 446 bytes each, so section_3 and section_150,
  // which the merge benchmark changes, are both present.
  std::string json = "{";
  for (int i = 0; json.size() < 100 * 1024; ++i) {
    if (i) json += ",";
    json += "\"section_" + std::to_string(i) + "\":{\"version\":" + std::to_string(i) +
            ",\"enabled\":true,\"weight\":0.25,\"link\":\"https://gemrush.example/s/" + std::to_string(i) +
            "\",\"texts\":{\"en\":\"" + std::string(300, 'x') + "\"},\"levels\":[1,2,3,5,8,13,21,34]}";
  }
  return json + "}";
}

void BM_MergeFetchedAnswerOver100KiBDefaults(benchmark::State& state) {
  const std::string current = DefaultDocument();
  // Two of the keys exist in the defaults and one does not, so a merge meets both cases. The
  // existing sections come with only some of their fields: section_150 brings version 151 for 150
  // and leaves out its texts and levels.
  const std::string fetched =
      R"({"section_3":{"version":4,"enabled":false},"section_150":{"version":151},"new_section":[1,2,3]})";
  DefaultVyxConfigMergeStrategy merge;
  for (auto _ : state) benchmark::DoNotOptimize(merge.Merge(current, fetched));
  // Throughput counts the default document alone; the roughly 100 bytes of the fetched answer are
  // left out.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * current.size()));
}
BENCHMARK(BM_MergeFetchedAnswerOver100KiBDefaults)->Unit(benchmark::kMillisecond);

struct SignedAnswer {
  std::string body, signature, publicKey;
};

// Makes a new key pair on each call and signs the body with it, so body, signature and publicKey
// only match within one result. Key generation is slow, which is why the caller does this before
// its timed loop.
SignedAnswer MakeSignedAnswer() {
  SignedAnswer out;
  out.body = "{\"zintu_legal_gdpr\":{\"version\":2,\"text\":\"" + std::string(4000, 't') + "\"}}";
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(2048));
  unsigned char* der = nullptr;
  // With der null, OpenSSL allocates the buffer itself and returns its length; the buffer must go
  // back through OPENSSL_free once it has been encoded.
  const int length = i2d_PUBKEY(key, &der);
  out.publicKey = engine::crypto::Base64Encode(engine::crypto::ByteView(der, static_cast<std::size_t>(length)));
  OPENSSL_free(der);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  std::size_t size = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(out.body.data());
  EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key);
  // Called without an output buffer, this only stores the needed size, 256 bytes for a 2048-bit
  // key. The second call signs into a buffer of that size and sets size to the length written.
  EVP_DigestSign(ctx, nullptr, &size, bytes, out.body.size());
  std::vector<unsigned char> signature(size);
  EVP_DigestSign(ctx, signature.data(), &size, bytes, out.body.size());
  out.signature = engine::crypto::Base64Encode(engine::crypto::ByteView(signature.data(), size));
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(key);
  return out;
}

void BM_ConfigurationSignatureCheck(benchmark::State& state) {
  const SignedAnswer answer = MakeSignedAnswer();
  // Built once here so that constructing the optional string is not part of the measured check.
  const std::optional<std::string> algorithm = std::string(VyxConfigValidation::ALGORITHM);
  auto& validation = *VyxConfigValidation::Instance();
  for (auto _ : state) {
    const bool valid = validation.VerifyVYXResponse(answer.body, answer.signature, algorithm, answer.publicKey);
    // A rejected answer marks the run as an error, so its time is not reported as that of a
    // successful check.
    if (!valid) state.SkipWithError("the signature did not verify");
    benchmark::DoNotOptimize(valid);
  }
}
BENCHMARK(BM_ConfigurationSignatureCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
