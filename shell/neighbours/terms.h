#pragma once
// The legal-terms consent. Made without a key-value store it keeps its state locally.
#include <cstdint>

class ITermsStore {
 public:
  virtual ~ITermsStore() = default;
  virtual void StoreAcceptedVersion(std::int64_t version) = 0;
};

class Terms {
 public:
  Terms() = default;
  explicit Terms(ITermsStore* store) : store_(store) {}

  bool HasAccepted(std::int64_t version) const { return accepted_ == version; }
  // Only a higher version replaces the accepted one.
  void SaveVersion(std::int64_t version) {
    if (version > accepted_) accepted_ = version;
  }
  void OnAccepted(std::int64_t version) {
    SaveVersion(version);
    if (store_) store_->StoreAcceptedVersion(accepted_);
  }

 private:
  ITermsStore* store_ = nullptr;
  std::int64_t accepted_ = 0;
};
