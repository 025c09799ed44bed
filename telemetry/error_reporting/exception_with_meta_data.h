#pragma once
// An exception that carries a record: its message is "[[<record type>]]<record JSON>",
// which ParsingUtility::AddMetaData unpacks again for a report. The record type needs a
// GAME_TYPE_NAME and a field descriptor, and must be registered with
// ParsingUtility::RegisterRecordType to be read back.
#include <string>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/format.h"
#include "engine/runtime/type_name.h"
#include "foundation/json/json.h"

namespace Zintu::Services::ErrorAnalytics {

template <class T>
class ExceptionWithMetaData : public engine::Exception {
 public:
  explicit ExceptionWithMetaData(T record)
      : engine::Exception(engine::Format("[[{0}]]{1}", engine::FullTypeName<T>(), JSON::Serialize(record))),
        data(std::move(record)) {}
  std::string_view TypeName() const override { return "Zintu.Services.ErrorAnalytics.ExceptionWithMetaData"; }

  T data;
};

}  // namespace Zintu::Services::ErrorAnalytics
