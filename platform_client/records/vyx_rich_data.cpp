/*
 * Builds records and writes them in two forms: the metadata header followed by the data, or a JSON
 * envelope. Both insert the data text unchanged.
 */
#include "platform_client/records/vyx_rich_data.h"

#include "engine/runtime/exceptions.h"
#include "platform_client/records/vyx_data_helper.h"

VyxRichData::VyxRichData(std::optional<std::string> data, std::int32_t formatVersion)
    : data_(std::move(data)), metaData_(std::make_shared<VyxMetaData>(formatVersion)) {}

VyxRichData::VyxRichData(std::optional<std::string> data, std::shared_ptr<VyxMetaData> metaData)
    : data_(std::move(data)), metaData_(std::move(metaData)) {
  // Tests the member because the parameter has been moved from. Other methods dereference
  // metaData_ without a check and rely on this.
  if (!metaData_) throw engine::ArgumentNullException("metaData");
}

std::string VyxRichData::Serialize() const {
  std::string out = metaData_->Serialize();
  // No separator is needed, since the header ends with a line feed.
  if (data_) out += *data_;
  return out;
}

std::string VyxRichData::ToString() const {
  std::string out = "{\n    \"";
  out.append(VyxDataHelper::FORMAT_VERSION);
  out += "\":" + std::to_string(FormatVersion()) + ",\n    \"";
  out.append(VyxDataHelper::DATA);
  out += "\":";
  // Without data the envelope would not be JSON; null reads back as no data.
  out += data_ ? *data_ : std::string("null");
  out += "\n}";
  return out;
}
