#pragma once
// A stored record of the service layer: a data text and its metadata. The format version
// lives in the metadata only; a record made from existing metadata shares it, so a
// signature set on the record's metadata is seen by whoever passed that metadata in.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/persistence/ivyx_data.h"
#include "platform_client/records/vyx_meta_data.h"

class VyxRichData final : public IVyxData {
 public:
  // Fresh metadata with that version and no pairs.
  VyxRichData(std::optional<std::string> data, std::int32_t formatVersion);
  // Shares the metadata; none is an ArgumentNullException.
  VyxRichData(std::optional<std::string> data, std::shared_ptr<VyxMetaData> metaData);

  const std::optional<std::string>& Data() const override { return data_; }
  void SetData(std::optional<std::string> data) override { data_ = std::move(data); }
  std::int32_t FormatVersion() const override { return metaData_->FormatVersion(); }
  void SetFormatVersion(std::int32_t formatVersion) override { metaData_->SetFormatVersion(formatVersion); }

  VyxMetaData& MetaData() const { return *metaData_; }
  const std::shared_ptr<VyxMetaData>& SharedMetaData() const { return metaData_; }

  // The stored-file text: the metadata header immediately followed by the data.
  std::string Serialize() const;
  // The JSON envelope for the platform's key-value buckets:
  //   {\n    "format_version":3,\n    "data":<data as is>\n}
  // The data must itself be JSON; a record without data writes null there.
  std::string ToString() const;

 private:
  std::optional<std::string> data_;
  std::shared_ptr<VyxMetaData> metaData_;
};
