/*
 * Parses the JSON envelope into a record that starts with no data and version -1 and is filled in
 * field by field. A field that is absent or unsuitable keeps its default without stopping the
 * other, and a JsonException is logged before the record is returned as it stands.
 */
#include "platform_client/records/vyx_data_helper.h"

#include <limits>
#include <memory>

#include "foundation/json/json.h"
#include "foundation/json/s_token.h"
#include "foundation/json_stream/json_exception.h"
#include "foundation/utilities/log.h"

VyxRichData VyxDataHelper::TryCreateFromJson(std::string_view json) {
  VyxRichData record(std::nullopt, FORMAT_VERSION_NOT_SET);
  try {
    auto node = JSON::Deserialize<std::unique_ptr<JSONNode>>(json);
    if (!node) return record;
    JSONObject* object = node->AsDictionary();
    // Caught below, so a valid array is logged the same way as a syntax error.
    if (!object) throw JsonException("The JSON value is not an object.");
    if (auto* version = dynamic_cast<SToken*>(object->Get(FORMAT_VERSION)); version && version->IsInt()) {
      // Stays empty when the number overflows 64 bits, so the data is still read.
      std::optional<std::int64_t> value;
      try {
        value = SToken::ConvertToOptional<std::int64_t>(version);
      } catch (const engine::OverflowException&) {
      }
      // Checked before narrowing: a plain cast would turn 4294967296 into 0.
      if (value && *value >= std::numeric_limits<std::int32_t>::min() &&
          *value <= std::numeric_limits<std::int32_t>::max())
        record.SetFormatVersion(static_cast<std::int32_t>(*value));
    }
    if (JSONNode* data = object->Get(DATA); data && !data->IsNull()) record.SetData(JSON::Serialize(*data));
  } catch (const JsonException& e) {
    Utilities::Log::Error("Couldn't deserialize json : " + std::string(e.what()));
  }
  return record;
}
