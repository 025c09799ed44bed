// GCC 12 destroys the by-value captures of a lambda written inside a co_yield (or co_await)
// expression twice: a captured shared_ptr then releases a reference it never took, and the
// object goes while others still point at it. The lambda has to be named in a local before
// the yield. This walks the source tree and names every yield that still holds one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The text with comments, string and character literals blanked (line breaks kept).
std::string CodeOnly(const std::string& text) {
  // Scanning reads text while blanks go to this copy of equal length, so offsets and line numbers
  // found in the result hold for the source too.
  std::string out = text;
  std::size_t i = 0;
  auto blank = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < out.size(); ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  while (i < text.size()) {
    if (text.compare(i, 2, "//") == 0) {
      const std::size_t end = text.find('\n', i);
      blank(i, end == std::string::npos ? text.size() : end);
      i = end == std::string::npos ? text.size() : end;
    } else if (text.compare(i, 2, "/*") == 0) {
      // Starting two characters on keeps the star of the opening from serving as the star of the
      // closing.
      const std::size_t end = text.find("*/", i + 2);
      const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
      blank(i, stop);
      i = stop;
    } else if (text.compare(i, 2, "R\"") == 0) {
      // In a raw string, escapes and inner quotes mean nothing and only the delimiter ends it:
      // R"x(a)x" has the delimiter x, so it closes at )x".
      const std::size_t open = text.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = text.find(close, open);
      const std::size_t stop = end == std::string::npos ? text.size() : end + close.size();
      blank(i, stop);
      i = stop;
    } else if (text[i] == '"' || (text[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]))))) {
      // A single quote right after a hex digit does not get here: in 1'000 it separates digits and
      // opens no literal.
      const char quote = text[i];
      // A backslash skips the character after it, so an escaped quote does not end the literal; a
      // line break does, which confines a stray quote to its line.
      std::size_t k = i + 1;
      while (k < text.size() && text[k] != quote && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
      blank(i, k + 1);
      i = k + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// Whether a capture list copies something: anything but this, & and &name.
bool CopiesSomething(const std::string& captures) {
  // [=], [*this] and [x = y] count as copies, since their entries are neither this nor start with
  // &; an empty list has no entries and gives false.
  std::stringstream list(captures);
  std::string capture;
  while (std::getline(list, capture, ',')) {
    const auto first = capture.find_first_not_of(" \t\n");
    if (first == std::string::npos) continue;
    capture = capture.substr(first, capture.find_last_not_of(" \t\n") - first + 1);
    if (capture == "this" || capture[0] == '&') continue;
    return true;
  }
  return false;
}

// "line: statement" for every co_yield / co_await statement holding a lambda that copies.
std::vector<std::string> YieldsWithCopyingLambdas(const std::string& source) {
  const std::string code = CodeOnly(source);
  std::vector<std::string> found;
  for (const char* keyword : {"co_yield", "co_await"}) {
    for (std::size_t at = code.find(keyword); at != std::string::npos; at = code.find(keyword, at + 1)) {
      // Skips a match that is the tail of a longer identifier.
      if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_')) continue;
      int depth = 0;
      std::size_t end = at;
      // The statement ends at a semicolon outside all brackets, so those in a lambda body are
      // passed over, or at a bracket that closes something opened before the keyword, as in
      // (co_await x).
      for (; end < code.size(); ++end) {
        const char c = code[end];
        if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') --depth;
        else if (c == ';' && depth <= 0) break;
        if (depth < 0) break;
      }
      const std::string statement = code.substr(at, end - at);
      for (std::size_t open = statement.find('['); open != std::string::npos; open = statement.find('[', open + 1)) {
        const std::size_t close = statement.find(']', open);
        if (close == std::string::npos) break;
        const std::string captures = statement.substr(open + 1, close - open - 1);
        if (captures.find('[') != std::string::npos) continue;
        // What follows the bracket tells a lambda from an index: routines[index] is followed by a
        // semicolon, a capture list by a parameter list, a body or mutable.
        const std::size_t next = statement.find_first_not_of(" \t\n", close + 1);
        if (next == std::string::npos) continue;
        const bool lambda = statement[next] == '(' || statement[next] == '{' || statement.compare(next, 7, "mutable") == 0;
        if (lambda && CopiesSomething(captures)) {
          // Counts the line breaks before the keyword, plus one, so the report points at the yield
          // even when the lambda sits lines below it.
          const auto line = std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
          found.push_back(std::to_string(line) + ": " + statement.substr(0, 120));
          break;
        }
      }
    }
  }
  return found;
}

fs::path SourceRoot() {
  // An empty variable counts as unset. The fallback strips the file name and three directories,
  // and depends on the path the compiler was given still leading to the tree at run time.
  if (const char* src = std::getenv("GAME_SOURCE_DIR"); src && *src) return src;
  return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();  // engine/core/tests/
}

TEST(YieldLambdaCaptures, the_scan_tells_copying_lambdas_in_a_yield_from_the_safe_forms) {
  struct Case {
    const char* code;
    bool flagged;
  };
  // These samples sit in string literals, which CodeOnly blanks, so the tree scan below does not
  // report them.
  const Case cases[] = {
      {"co_yield std::make_shared<WaitUntil>([flow] { return flow->IsPlaying(); });", true},
      {"co_yield Wait(\n    [a, &b](int x) mutable { return a; });", true},
      {"co_await Run([d = std::move(c)] { return true; });", true},
      {"co_yield std::make_shared<WaitUntil>([this] { return done; });", false},
      {"co_yield std::make_shared<WaitUntil>([&flag] { return flag; });", false},
      {"auto wait = std::make_shared<WaitUntil>([flow] { return true; });\nco_yield wait;", false},
      {"co_yield routines[index];", false},
      {"// co_yield Wait([flow] { return true; });", false},
      {"co_yield Say(\"[flow] { }\");", false},
  };
  for (const auto& c : cases) EXPECT_EQ(!YieldsWithCopyingLambdas(c.code).empty(), c.flagged) << c.code;
}

TEST(YieldLambdaCaptures, no_yield_in_the_code_base_builds_a_lambda_that_copies_its_captures) {
  const fs::path root = SourceRoot();
  // Without this a wrong root could hold no sources, and the test would pass having checked
  // nothing.
  ASSERT_TRUE(fs::is_directory(root / "engine")) << root << ": set GAME_SOURCE_DIR to the source tree (ctest does)";
  std::vector<std::string> offenders;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.starts_with("build") || name.starts_with("."))) {
      // continue alone would still let the iterator descend on its next step.
      it.disable_recursion_pending();
      continue;
    }
    const std::string extension = it->path().extension().string();
    if (!it->is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    std::ifstream file(it->path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // Both keywords start with co_, so files without it can skip the slower scan.
    if (text.str().find("co_") == std::string::npos) continue;
    for (const auto& hit : YieldsWithCopyingLambdas(text.str()))
      offenders.push_back(fs::relative(it->path(), root).string() + ":" + hit);
  }
  std::string report;
  for (const auto& offender : offenders) report += "\n  " + offender;
  EXPECT_TRUE(offenders.empty()) << "name these lambdas in a local before the yield:" << report;
}

}  // namespace
