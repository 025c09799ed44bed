#pragma once
// Test helper: a terms consent kept in memory, shared by every object its factory makes, so
// that it outlives VyxService::Cleanup the way the device's stored consent does.
#include <functional>
#include <memory>

#include "shell/neighbours/terms.h"

class FakeTerms final : public ITerms {
 public:
  explicit FakeTerms(std::shared_ptr<std::int64_t> accepted) : accepted_(std::move(accepted)) {}

  bool HasAccepted(std::int64_t version) override { return *accepted_ == version; }
  void SaveVersion(std::int64_t version) override {
    if (version > *accepted_) *accepted_ = version;
  }
  void OnAccepted(std::int64_t version) override { SaveVersion(version); }
  void DebugReset() override { *accepted_ = 0; }

  // A factory for VyxService::SetTermsFactory over one shared accepted version.
  static std::function<std::unique_ptr<ITerms>()> Factory(std::shared_ptr<std::int64_t> accepted) {
    return [accepted] { return std::make_unique<FakeTerms>(accepted); };
  }

 private:
  std::shared_ptr<std::int64_t> accepted_;
};
