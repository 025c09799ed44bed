/*
 * Gives a scalar's printed text and its type name. ScalarText needs one overload for each
 * JsonScalar alternative, while ScalarTypeName looks up a table by the variant's index, so a
 * change to the variant must be carried into both.
 */
#include "foundation/json_stream/json_scalar.h"

#include "engine/runtime/number_format.h"

std::string ScalarText(const JsonScalar& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(std::int64_t x) const { return std::to_string(x); }
    std::string operator()(std::uint64_t x) const { return std::to_string(x); }
    std::string operator()(double x) const { return engine::ToInvariantString(x); }
    std::string operator()(float x) const { return engine::ToInvariantString(x); }
    // Capitalized, unlike the JSON literals, so this text cannot be written out as a JSON Boolean.
    // ReadAsBoolean ignores case and accepts it.
    std::string operator()(bool x) const { return x ? "True" : "False"; }
    std::string operator()(const std::string& x) const { return x; }
    std::string operator()(const JsonBytes& x) const { return json_text::Base64Encode(x); }
    std::string operator()(const engine::DateTime& x) const { return x.ToString(); }
    std::string operator()(const DateTimeOffset& x) const { return x.ToString(); }
    std::string operator()(const Guid& x) const { return x.ToString(); }
    std::string operator()(const engine::TimeSpan& x) const { return x.ToString(); }
    std::string operator()(const Uri& x) const { return x.ToString(); }
  };
  return std::visit(Visitor{}, v);
}

std::string_view ScalarTypeName(const JsonScalar& v) {
  // The order must match the alternatives of JsonScalar: index 0 is the empty scalar, index 1 the
  // signed 64-bit integer, and so on.
  static constexpr std::string_view kNames[] = {"",
                                                "System.Int64",
                                                "System.UInt64",
                                                "System.Double",
                                                "System.Single",
                                                "System.Boolean",
                                                "System.String",
                                                "System.Byte[]",
                                                "System.DateTime",
                                                "System.DateTimeOffset",
                                                "System.Guid",
                                                "System.TimeSpan",
                                                "System.Uri"};
  // Catches an alternative added without a name, but not two names in the wrong order, which would
  // still compile.
  static_assert(std::size(kNames) == std::variant_size_v<JsonScalar>);
  return kNames[v.index()];
}
