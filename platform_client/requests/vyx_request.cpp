/*
 * Stamps a new request with the current UTC time and joins its parts into a URL, where a missing
 * path adds nothing.
 */
#include "platform_client/requests/vyx_request.h"

#include "foundation/utilities/time.h"

VyxRequest::VyxRequest() : Timestamp(Time::UtcNow()) {}

std::string VyxRequest::Url() const { return Protocol + "://" + Host + Path.value_or(std::string()); }
