/*
 * Describes the body of a prepare request, with the action sent as a word such as "ask_life" and
 * not as a number.
 */
#include "economy/backend/social_calls.h"

#include "economy/backend/wire_enum_converter.h"

void PrepareItemCall::Describe(JsonFields<PrepareItemCall>& f) {
  f.Base<BackendCall>()
      .Field("request_action", &PrepareItemCall::RequestAction, UseConverter<WireEnumConverter<::RequestAction>>())
      .Field("recipients", &PrepareItemCall::Recipients);
}
