#pragma once
// One segment of a request path built from an id the game did not choose (a social id, a
// user id from the server): percent-encoded so that it stays one segment of that path.
#include <string>
#include <string_view>

// Letters, digits and "-._~" stay as they are, everything else becomes %XX; a segment of
// only dots ("." or "..") has its dots encoded, so it never walks up the path.
std::string EscapePathSegment(std::string_view segment);
