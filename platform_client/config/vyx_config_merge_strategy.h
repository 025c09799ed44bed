#pragma once
// How a fetched answer joins the current document: each top-level member of the answer
// replaces the member of that name whole (no deep merge), new members go at the end, the
// others stay; the result is compact JSON in member order. An answer of exactly "{}"
// leaves the current text as it is. Text that is not a JSON object raises.
#include <string>

class IVyxConfigMergeStrategy {
 public:
  virtual ~IVyxConfigMergeStrategy() = default;
  virtual std::string Merge(const std::string& currentJson, const std::string& fetchedJson) = 0;
};

class DefaultVyxConfigMergeStrategy : public IVyxConfigMergeStrategy {
 public:
  std::string Merge(const std::string& currentJson, const std::string& fetchedJson) override;
};
