// Arbitrary bytes as a Graph answer: the main user's answer and a further friends page go
// through the command's own handlers, and the SDK's reader reads them; nothing may crash or
// leak, and the command always ends with a result.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/runtime/log_capture.h"
#include "social/session/facebook_commands.h"
#include "social/session/graph_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::LogCapture quiet;
  quiet.Clear();
  std::string text(reinterpret_cast<const char*>(data), size);
  auto command = std::make_shared<FacebookLoadMainUserDataCommand>();
  command->OnFirstAnswer({"", text, std::nullopt});
  command->OnPageAnswer({"error", text, std::nullopt});
  if (!command->Result()) std::abort();
  graph_answers::GraphJsonReader reader;
  reader.IsObject(text);
  reader.MemberText(text, "id");
  reader.ErrorMessage(text);
  reader.GrantedPermissions(text);
  reader.TextList(text, "to");
  return 0;
}
