#pragma once
// The gift hash of an app link's target address: percent escapes decoded once, the text
// after the last "gift_link=", then every "%3A" made ":". No "gift_link=": the empty text.
#include <string>
#include <string_view>

std::string GiftHashFromTargetUrl(std::string_view targetUrl);
