/*
 * Splits log and stack texts into the fields of a report. ParseExceptionLog separates class from
 * message, and ParseStackTraceElements feeds a trace line by line to ParseStackLine, keeping the
 * lines that match. AddMetaData works on a message that is already parsed, so it has to run after
 * ParseExceptionLog. It looks up readers in a process-wide table that RegisterRecordType fills
 * under a lock; a type has to be registered before the message arrives to be read as that type.
 */
#include "telemetry/error_reporting/parsing_utility.h"

#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <regex>

#include "engine/runtime/format.h"
#include "telemetry/error_reporting/constants.h"

namespace Zintu::Services::ErrorAnalytics::ParsingUtility {

namespace {
// The same characters that "\s" matches in the patterns, independent of the locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::int32_t LineNumber(std::string_view digits) {
  std::int32_t value = -1;
  // from_chars takes a leading minus but neither blanks nor a plus sign, and stops at the first
  // character it cannot use; comparing `end` rejects a partly numeric text.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A number past the 32-bit range is as unknown as none.
  if (error != std::errc() || end != digits.data() + digits.size()) return -1;
  return value;
}

const std::regex& PatternOf(ParseType type) {
  // Compiling a regex is costly, so each is built once, on the first call. Initialisation of a
  // local static is thread-safe, and matching only reads the object.
  static const std::regex environment(EnvironmentStackTracePattern, std::regex::ECMAScript | std::regex::optimize);
  static const std::regex log(LogStackTracePattern, std::regex::ECMAScript | std::regex::optimize);
  return type == ParseType::EnvironmentStackTrace ? environment : log;
}

struct RecordTypes {
  std::mutex lock;
  std::map<std::string, std::function<std::any(std::string_view)>, std::less<>> readers;
};
RecordTypes& TheRecordTypes() {
  // Built on first use, so types can be registered from the initialisers of other static objects,
  // whatever their order.
  static RecordTypes types;
  return types;
}
}  // namespace

std::string StackTraceElement::ToString() const {
  return engine::Format("StackTraceElement. File: {0}, ln: {1}, cl: {2}, method: {3}, inProject: {4}", file,
                        lineNumber, columnNumber, method, inProject ? "True" : "False");
}

ParsedException ParseExceptionLog(std::string_view log, LogSeverity severity) {
  ParsedException parsed;
  parsed.severity = severity;
  // "^(.+?):\s*(.*)": the class runs to the first colon past the first character that
  // comes before any line end ("." matches neither '\n' nor '\r'); the message is the rest
  // of the line after the blanks (which may span line ends).
  std::size_t colon = std::string_view::npos;
  for (std::size_t i = 0; i < log.size() && !IsLineEnd(log[i]); ++i) {
    // The class needs at least one character, so a colon at index 0 belongs to it: ":a: b" gives
    // the class ":a" and the message "b".
    if (log[i] == ':' && i >= 1) {
      colon = i;
      break;
    }
  }
  if (colon != std::string_view::npos) {
    parsed.errorClass = std::string(log.substr(0, colon));
    std::size_t start = colon + 1;
    while (start < log.size() && IsSpace(log[start])) ++start;
    // Searching from `start`, after the blanks, lets the message sit on a later line: "E:\n
    // lost\nmore" gives the class "E" and the message "lost". With nothing after the colon the
    // message is empty.
    std::size_t end = log.find_first_of("\r\n", start);
    parsed.errorMessage = std::string(Trim(log.substr(start, end == std::string_view::npos ? end : end - start)));
    return parsed;
  }
  // Without a usable colon a short log becomes the class and leaves the message empty. A long one
  // would make an unwieldy class, so it goes into the message and the severity's name stands in.
  if (log.size() < Internal::Constants::MaxParseableExceptionLogSize) {
    parsed.errorClass = std::string(log);
  } else {
    parsed.errorMessage = std::string(log);
    parsed.errorClass = std::string(SeverityName(severity));
  }
  return parsed;
}

bool ParseStackLine(std::string_view line, ParseType type, StackTraceElement& element) {
  if (type != ParseType::EnvironmentStackTrace && type != ParseType::LogStackTrace &&
      type != ParseType::UnhandledExceptionStackTrace)
    return false;
  if (line.size() > MaxStackLineLength) return false;
  std::cmatch match;
  // A search, not a full match: the environment pattern may start anywhere in the line, while the
  // log pattern is tied to the line's start by its "^". Text after the match is ignored.
  if (!std::regex_search(line.data(), line.data() + line.size(), match, PatternOf(type))) return false;
  // Environment: 1 method, 3 file, 5 line; log and unhandled: 1 method, 4 file, 5 line.
  const int fileGroup = type == ParseType::EnvironmentStackTrace ? 3 : 4;
  // Clears whatever the caller's element held, so a line without a location cannot keep an earlier
  // file or line number. On the false returns above, the element is untouched.
  element = StackTraceElement{};
  element.method = match[1].str();
  element.file = match[fileGroup].matched ? match[fileGroup].str() : std::string();
  // The location is optional in both patterns; without it the line number keeps the element's
  // default.
  if (match[5].matched && match[5].length() > 0)
    element.lineNumber = LineNumber(std::string_view(match[5].first, static_cast<std::size_t>(match[5].length())));
  return true;
}

std::vector<StackTraceElement> ParseStackTraceElements(std::string_view stackTrace, ParseType type) {
  std::vector<StackTraceElement> elements;
  std::size_t start = 0;
  while (start < stackTrace.size()) {
    std::size_t end = stackTrace.find('\n', start);
    if (end == std::string_view::npos) end = stackTrace.size();
    std::string_view line = stackTrace.substr(start, end - start);
    // After the last line this is one past the size, which ends the loop.
    start = end + 1;
    if (line.empty()) continue;
    StackTraceElement element;
    if (ParseStackLine(line, type, element)) elements.push_back(std::move(element));
  }
  return elements;
}

void RegisterRecordType(const std::string& typeName, std::function<std::any(std::string_view)> read) {
  auto& types = TheRecordTypes();
  std::lock_guard guard(types.lock);
  // Registering a name again replaces its earlier reader.
  types.readers[typeName] = std::move(read);
}

// For the message [[A.B]]{"x":1} the opening is at 0, the type starts at 2 and the last brace is
// at 13. The scan goes back from 11 and finds "]]{" at 5, so the type is the 3 characters from 2,
// "A.B", and the JSON the 7 characters from 7, {"x":1}.
void AddMetaData(ParsedException& parsed) {
  // "\[\[(?<type>.*)\]\](?<json>{.*})" by hand: from the first "[[" of a line, the type
  // runs to the last "]]{" of that line that has a "}" after it; the JSON from that "{"
  // to the line's last "}".
  const std::string& message = parsed.errorMessage;
  std::size_t open = message.find("[[");
  while (open != std::string::npos) {
    std::size_t lineEnd = message.find_first_of("\r\n", open);
    if (lineEnd == std::string::npos) lineEnd = message.size();
    std::size_t lastBrace = message.rfind('}', lineEnd == 0 ? 0 : lineEnd - 1);
    std::size_t typeStart = open + 2;
    // rfind may return a brace from before this "[["; such a line is passed over. The check also
    // keeps `lastBrace - 2` from wrapping below zero and from starting left of the type.
    if (lastBrace != std::string::npos && lastBrace >= typeStart + 2) {
      // Going backwards finds the last "]]{" first, which gives the greedy match of the type.
      for (std::size_t k = lastBrace - 2; k + 1 > typeStart; --k) {
        if (message.compare(k, 3, "]]{") != 0) continue;
        std::string type = message.substr(typeStart, k - typeStart);
        std::string json = message.substr(k + 2, lastBrace - k - 1);
        std::function<std::any(std::string_view)> read;
        {
          auto& types = TheRecordTypes();
          std::lock_guard guard(types.lock);
          auto found = types.readers.find(type);
          // The reader is copied out so that it runs after the lock is released; one that
          // registers types itself would otherwise deadlock.
          if (found != types.readers.end()) read = found->second;
        }
        try {
          if (read) {
            parsed.data = read(json);
          } else {
            std::shared_ptr<JSONNode> node = JSON::Deserialize(json);
            if (!node) return;
            // Stored as std::shared_ptr<JSONNode>, since std::any needs a copyable value; an
            // any_cast must name exactly that type.
            parsed.data = node;
          }
        } catch (...) {
          return;  // a record that does not read back leaves the message as it was
        }
        // Set only once the data is in place, so a failed read keeps the original text.
        parsed.errorMessage = "for full exception see metadata";
        return;
      }
    }
    // Only the first "[[" of each line is tried; the search resumes after the line end.
    open = lineEnd == message.size() ? std::string::npos : message.find("[[", lineEnd + 1);
  }
}

}  // namespace Zintu::Services::ErrorAnalytics::ParsingUtility
