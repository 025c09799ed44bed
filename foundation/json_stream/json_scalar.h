#pragma once
// The scalar a reader token carries and a tree value holds: none, a number, text,
// bytes, a date, a GUID, a duration or an address. Comments and raw text are strings.
#include <cstdint>
#include <string>
#include <variant>

#include "engine/runtime/date_time.h"
#include "foundation/json_stream/date_time_text.h"
#include "foundation/json_stream/guid.h"
#include "foundation/json_stream/text_encoding.h"
#include "foundation/json_stream/uri.h"

using JsonScalar = std::variant<std::monostate, std::int64_t, std::uint64_t, double, float, bool, std::string,
                                JsonBytes, engine::DateTime, DateTimeOffset, Guid, engine::TimeSpan, Uri>;

inline bool IsNone(const JsonScalar& v) { return std::holds_alternative<std::monostate>(v); }

// The scalar's invariant text as the platform prints it (bytes as Base64, dates in the
// general form, a GUID in "D" form); empty for none.
std::string ScalarText(const JsonScalar& v);
// Platform name of the scalar's type ("System.Int64", "System.String", ...).
std::string_view ScalarTypeName(const JsonScalar& v);
