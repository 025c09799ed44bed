#pragma once
// The few things the desktop social SDK reads from Graph answers. The game's JSON layer sits
// above the SDK layer, so the game hands the SDK a reader built on it.
#include <string>
#include <vector>

namespace sdk {

class IGraphJsonReader {
 public:
  virtual ~IGraphJsonReader() = default;
  virtual bool IsObject(const std::string& json) const = 0;
  // The top-level member's text (a string or a number), empty when there is none.
  virtual std::string MemberText(const std::string& json, const std::string& key) const = 0;
  // The "message" of a Graph error answer ({"error": {"message": …}}), empty when none.
  virtual std::string ErrorMessage(const std::string& json) const = 0;
  // The "permission" names of the "data" entries whose "status" is "granted".
  virtual std::vector<std::string> GrantedPermissions(const std::string& json) const = 0;
  // Whether the top-level member is the literal true.
  virtual bool MemberIsTrue(const std::string& /*json*/, const std::string& /*key*/) const { return false; }
  // The texts of the top-level array member.
  virtual std::vector<std::string> TextList(const std::string& json, const std::string& key) const = 0;
};

}  // namespace sdk
