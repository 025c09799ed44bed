// Log texts and stack lines into report parts, on the shapes the engine and the platform
// write, with the hand-written log matcher checked against the pattern it stands for.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>

#include "telemetry/error_reporting/exception_with_meta_data.h"
#include "telemetry/error_reporting/parsing_utility.h"

namespace EA = Zintu::Services::ErrorAnalytics;
namespace PU = Zintu::Services::ErrorAnalytics::ParsingUtility;
using EA::LogSeverity;
using PU::ParseType;

namespace {

// Checks the parsers behind a captured log: text into class and message, stack lines into frames,
// and a record carried in a message back into typed data. Most tests run a table of inputs, so a
// new shape is usually one more row. Very long inputs are tested on their own, because matching
// them with std::regex could exhaust the stack.
struct LogCase {
  std::string text;
  LogSeverity severity;
  std::string errorClass;
  std::string message;
};

TEST(ExceptionLogParsing, class_and_message_by_the_first_colon_with_the_fallbacks_by_length) {
  const std::string short150(150, 'a');
  // The two lengths lie on either side of the limit for a text without a colon: 150 characters
  // still serve as the class, while 250 become the message and the severity's name becomes the
  // class.
  const std::string long250(250, 'b');
  // The class needs at least one character, so "::x" gives ":" and "x". Blanks and line ends after
  // the colon are skipped, and the message stops at the next line end. A colon on a later line
  // does not count: "first line\nsecond: line" is all class.
  const LogCase cases[] = {
      {"System.InvalidOperationException:   Bad state  ", LogSeverity::Fatal, "System.InvalidOperationException", "Bad state"},
      {"NullReferenceException: Object reference\n  at Foo()", LogSeverity::Error, "NullReferenceException", "Object reference"},
      {"Key:value:more", LogSeverity::Error, "Key", "value:more"},
      {"::x", LogSeverity::Error, ":", "x"},
      {"Class:", LogSeverity::Error, "Class", ""},
      {"Class:\n\n  message on a later line\nrest", LogSeverity::Error, "Class", "message on a later line"},
      {short150, LogSeverity::Error, short150, ""},
      {long250, LogSeverity::Error, "Error", long250},
      {long250, LogSeverity::Fatal, "Fatal", long250},
      {"first line\nsecond: line", LogSeverity::Error, "first line\nsecond: line", ""},
  };
  for (const auto& c : cases) {
    auto parsed = PU::ParseExceptionLog(c.text, c.severity);
    EXPECT_EQ(parsed.errorClass, c.errorClass) << c.text;
    EXPECT_EQ(parsed.errorMessage, c.message) << c.text;
    EXPECT_EQ(parsed.severity, c.severity);
  }
}

TEST(ExceptionLogParsing, the_hand_written_match_agrees_with_the_pattern) {
  const std::regex pattern(R"(^(.+?):\s*(.*))");
  // The samples mix '\r' and '\n' before and after the colon, since "." matches neither while "\s"
  // matches both; a scan that looks for '\n' alone would differ here.
  const std::string texts[] = {"A: b", "A:b c ", "::x", "x:", "Name.Space.Type:  message: with colon",
                               "a\nb: c", "A:\n\n b\nc", "no colon here", ": leading", "T:\tm\t",
                               "A\rB: c", "A: b\rc", "A:\r\n b\r\nc", "System.Exception: gone\r\n  at X ()"};
  for (const auto& text : texts) {
    std::smatch m;
    auto parsed = PU::ParseExceptionLog(text, LogSeverity::Error);
    if (std::regex_search(text, m, pattern)) {
      // The pattern keeps trailing blanks that the parser trims, so they are removed before
      // comparing: "T:\tm\t" captures "m\t" and is compared as "m".
      std::string message = m[2].str();
      message.erase(0, message.find_first_not_of(" \t"));
      // With nothing left, the search gives npos and npos + 1 is 0, so an empty message stays
      // empty.
      message.erase(message.find_last_not_of(" \t") + 1);
      EXPECT_EQ(parsed.errorClass, m[1].str()) << text;
      EXPECT_EQ(parsed.errorMessage, message) << text;
    } else {
      // Holds because the samples are short; a long text without a match would be moved into the
      // message.
      EXPECT_EQ(parsed.errorClass, text) << text;
      EXPECT_EQ(parsed.errorMessage, "");
    }
  }
}

TEST(ExceptionLogParsing, a_text_of_megabytes_parses_without_exhausting_the_stack) {
  // 4 << 20 is 4,194,304 characters.
  std::string huge(4 << 20, 'x');
  auto withColon = "Type: " + huge;
  auto parsed = PU::ParseExceptionLog(withColon, LogSeverity::Error);
  EXPECT_EQ(parsed.errorClass, "Type");
  // The message is returned at full length, not cut.
  EXPECT_EQ(parsed.errorMessage.size(), huge.size());
  // The worst case for the scan, with no colon to stop at. The text is too long for a class, so
  // the fallback is the severity's name.
  auto withoutColon = PU::ParseExceptionLog(huge, LogSeverity::Fatal);
  EXPECT_EQ(withoutColon.errorClass, "Fatal");
}

// The last three fields are compared only when the line is expected to match. An empty file and a
// line number of -1 mean that the frame names no place.
struct LineCase {
  ParseType type;
  std::string line;
  bool matches;
  std::string method;
  std::string file;
  int lineNumber;
};

TEST(StackLineParsing, method_file_and_line_of_each_form) {
  const LineCase cases[] = {
      {ParseType::EnvironmentStackTrace, "  at Game.Board.Tap (System.Int32 x, System.Int32 y) [0x00012] in /src/Board.cs:42",
       true, "Game.Board.Tap (System.Int32 x, System.Int32 y)", "/src/Board.cs", 42},
      {ParseType::EnvironmentStackTrace, "   at Game.Board.Tap(Int32 x) in C:\\src\\Board.cs:line 7", true,
       "Game.Board.Tap(Int32 x)", "C:\\src\\Board.cs", 7},
      {ParseType::EnvironmentStackTrace, "  at System.Environment.get_StackTrace ()", true,
       "System.Environment.get_StackTrace ()", "", -1},
      {ParseType::EnvironmentStackTrace, "  at (wrapper managed-to-native) Foo.Bar ()", true,
       "(wrapper managed-to-native) Foo.Bar ()", "", -1},
      {ParseType::EnvironmentStackTrace, "no frame here", false, "", "", -1},
      {ParseType::LogStackTrace, "Game.Board:Tap (int,int) (at Assets/Scripts/Board.cs:42)", true,
       "Game.Board:Tap (int,int)", "Assets/Scripts/Board.cs", 42},
      {ParseType::LogStackTrace, "UnityEngine.Debug:LogError(Object)", true, "UnityEngine.Debug:LogError(Object)", "", -1},
      {ParseType::LogStackTrace, "Game.Board:Tap() (at C:/x/Board.cs:9)", true, "Game.Board:Tap()", "C:/x/Board.cs", 9},
      {ParseType::LogStackTrace, "Foo (at Assets/x.cs:1)", false, "", "", -1},
      {ParseType::UnhandledExceptionStackTrace, "Game.Board:Tap (int) (at Assets/Board.cs:3)", true, "Game.Board:Tap (int)",
       "Assets/Board.cs", 3},
      {ParseType::Exception, "Game.Board:Tap (int) (at Assets/Board.cs:3)", false, "", "", -1},
  };
  for (const auto& c : cases) {
    PU::StackTraceElement element;
    // An assertion that ends the test, since the fields checked below mean nothing after a wrong
    // match.
    ASSERT_EQ(PU::ParseStackLine(c.line, c.type, element), c.matches) << c.line;
    if (!c.matches) continue;
    EXPECT_EQ(element.method, c.method) << c.line;
    EXPECT_EQ(element.file, c.file) << c.line;
    EXPECT_EQ(element.lineNumber, c.lineNumber) << c.line;
    // None of the forms carries a column, so it stays at -1.
    EXPECT_EQ(element.columnNumber, -1);
    EXPECT_FALSE(element.inProject);
  }
}

TEST(StackLineParsing, a_stack_text_keeps_its_matching_lines_in_order) {
  const std::string stack =
      "Game.A:First () (at Assets/A.cs:1)\n\nnot a frame\nGame.B:Second (int) (at Assets/B.cs:22)\n";
  auto elements = PU::ParseStackTraceElements(stack, ParseType::LogStackTrace);
  // The blank line and "not a frame" are passed over without ending the parse, so the frame behind
  // them is still found.
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].method, "Game.A:First ()");
  EXPECT_EQ(elements[1].lineNumber, 22);
  EXPECT_EQ(elements[1].ToString(),
            "StackTraceElement. File: Assets/B.cs, ln: 22, cl: -1, method: Game.B:Second (int), inProject: False");
  EXPECT_TRUE(PU::ParseStackTraceElements("", ParseType::LogStackTrace).empty());
  // A line number past 32 bits is unknown, not a failure.
  auto big = PU::ParseStackTraceElements("A:B () (at x.cs:99999999999)", ParseType::LogStackTrace);
  ASSERT_EQ(big.size(), 1u);
  // 99999999999 is beyond 2147483647, the largest 32-bit value. The frame is kept and just loses
  // its number.
  EXPECT_EQ(big[0].lineNumber, -1);
}

TEST(StackLineParsing, an_oversized_line_is_skipped_instead_of_overflowing_the_stack) {
  // std::regex recurses per character: a line of a megabyte would exhaust any thread's stack.
  const std::string longMethod(1 << 20, 'm');
  // The ordinary frame behind the long one shows that a single line is skipped, not the rest of
  // the text.
  const std::string stack = "  at " + longMethod + " ()\n  at Game.Ok () in /src/Ok.cs:5\n";
  std::vector<PU::StackTraceElement> elements;
  // Run on a thread of its own, as the stack texts are in use. The join makes it valid to read the
  // result here.
  std::thread worker([&] { elements = PU::ParseStackTraceElements(stack, ParseType::EnvironmentStackTrace); });
  worker.join();
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].method, "Game.Ok ()");
  EXPECT_EQ(elements[0].lineNumber, 5);
}

// Describe names the fields for the JSON in both directions: the record is written into a message
// and read back from it below.
struct Detail {
  int level = 0;
  std::string where;
  static void Describe(JsonFields<Detail>& f) { f.Field("level", &Detail::level).Field("where", &Detail::where); }
};

}  // namespace

// Stands outside the unnamed namespace, which is closed before it and opened again after it. The
// name given here is the one that appears between the double brackets of a message.
GAME_TYPE_NAME(Detail, "Game.Tests.Detail")

namespace {

TEST(MetaDataMessages, a_record_carried_in_the_message_is_read_back_and_the_message_replaced) {
  // Has to come before AddMetaData, which can build a record only for a type name it knows.
  PU::RegisterRecordType<Detail>();
  EA::ExceptionWithMetaData<Detail> thrown(Detail{7, "board"});
  EXPECT_EQ(thrown.Message(), R"([[Game.Tests.Detail]]{"level":7,"where":"board"})");
  EA::ParsedException parsed;
  parsed.errorMessage = thrown.Message();
  PU::AddMetaData(parsed);
  EXPECT_EQ(parsed.errorMessage, "for full exception see metadata");
  // The pointer form of any_cast gives null when another type or nothing is held, so the next
  // check also proves the type.
  const Detail* detail = std::any_cast<Detail>(&parsed.data);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->level, 7);
  EXPECT_EQ(detail->where, "board");

  EA::ParsedException plain;
  // The type name is known but no JSON object follows, so both the message and the data stay as
  // they were.
  plain.errorMessage = "[[Game.Tests.Detail]] no json";
  PU::AddMetaData(plain);
  EXPECT_EQ(plain.errorMessage, "[[Game.Tests.Detail]] no json");
  EXPECT_FALSE(plain.data.has_value());

  // A line end splits the pattern: "." matches neither '\r' nor '\n'.
  for (const char* split : {"[[Game.Tests.Detail]]\r{\"level\":1}", "[[Game.Tests.Detail]]{\"level\":1\r}"}) {
    EA::ParsedException broken;
    broken.errorMessage = split;
    PU::AddMetaData(broken);
    EXPECT_EQ(broken.errorMessage, split);
    EXPECT_FALSE(broken.data.has_value());
  }
}

}  // namespace
