// The line parser: what each accepted line means, and the message of every input error.
#include "tools/chronomark/input/line_parser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "tools/chronomark/wording/result_format.h"

namespace chronomark::tool {
namespace {

// A canonical rendering of a parsed call: integers as unsigned decimal, texts quoted.
std::string Render(const Call& call) {
  // Builds one string for a whole call tree, so a test can compare structure, argument order and
  // values at once. Parentheses are written even for an empty argument list, which makes
  // "CurrentTime" and "CurrentTime ( )" render alike.
  std::string out = std::string(call.expression->name) + "(";
  for (std::size_t i = 0; i < call.arguments.size(); ++i) {
    const Argument& a = call.arguments[i];
    // The separator has no space, so spacing in the input cannot show up in the rendering:
    // "MakeTime(2006, 2, 29, 0, 0, 0)" comes out as "MakeTime(2006,2,29,0,0,0)".
    if (i > 0) out += ",";
    switch (a.source) {
      case Argument::Source::Integer:
        // Different spellings of the same 32 bits meet here: -1 and 4294967295 both print as
        // 4294967295.
        out += std::to_string(a.integer);
        break;
      case Argument::Source::Text:
        // Escapes the text again, so the expected string shows decoded bytes in one fixed
        // spelling; an input of \x41 comes back as A, and \x7f as \x7F.
        out += FormatText(a.text);
        break;
      case Argument::Source::Call:
        // Recurses one level for each nested call, so the depth of the recursion is that of the
        // parsed expression.
        out += Render(*a.call);
        break;
    }
  }
  return out + ")";
}

std::string Render(const ParsedLine& parsed) {
  // Each kind has its own prefix, "nothing", "error: " or "@", so a case expecting one kind fails
  // readably when the parser yields another. Only an expression gets as far as reading the object
  // and the call.
  switch (parsed.kind) {
    case ParsedLine::Kind::Nothing:
      return "nothing";
    case ParsedLine::Kind::Error:
      return "error: " + parsed.error;
    case ParsedLine::Kind::Expression:
      break;
  }
  std::string out(1, '@');
  // The object number is printed even when the line had none, which is how the cases pin the
  // default of 1. Printing it as a number also drops leading zeros, so "@07" gives "@7".
  out += std::to_string(parsed.object);
  out += ' ';
  return out + Render(parsed.call);
}

// Shared by both suites with a different meaning for the second field: Accepted compares it with
// the full rendering, Rejected with the bare error message, without the "error: " prefix. Lines
// are C strings, so a case cannot contain a zero byte.
struct Case {
  const char* line;
  const char* expected;
};

// Named by the line, quoted and escaped so that a control or high byte stays readable.
void PrintTo(const Case& c, std::ostream* os) {
  *os << FormatText(c.line);
}

// Accepted and Rejected are separate fixtures so that each can have its own table of cases; both
// tables use the prefix "Lines", and the fixture name keeps the tests apart.
class Accepted : public ::testing::TestWithParam<Case> {};

TEST_P(Accepted, Means) {
  // A line refused by mistake renders as "error: " plus its message, so the failure output already
  // says why it was refused.
  EXPECT_EQ(Render(ParseLine(GetParam().line)), GetParam().expected);
}

// The raw strings use the delimiter ~ so that quotes and backslashes reach the parser as typed. A
// "#" starts a comment only as the first thing on a line; inside a text it is an ordinary
// character, as are the comma, parentheses and "@". Integers are accepted from -2147483648 to
// 4294967295, and leading zeros do not count against the range. The parser checks form and not
// calendar sense, which is why MakeTime with day 29 of month 2 in 2006 passes.
INSTANTIATE_TEST_SUITE_P(
    Lines, Accepted,
    ::testing::Values(
        Case{"", "nothing"}, Case{" \t ", "nothing"}, Case{"# YearOf(", "nothing"},
        Case{"   # comment", "nothing"}, Case{"YearOf(0)", "@1 YearOf(0)"},
        Case{"  YearOf ( 0 )  ", "@1 YearOf(0)"}, Case{"CurrentTime", "@1 CurrentTime()"},
        Case{"CurrentTime ( )", "@1 CurrentTime()"}, Case{"@1 CurrentTime", "@1 CurrentTime()"},
        Case{"@64\tZoneOffsetHours()", "@64 ZoneOffsetHours()"},
        Case{" @07 DayOf(1)", "@7 DayOf(1)"},
        // Integers: sign, the two ends of the range, low 32 bits.
        Case{"DayOf(-1)", "@1 DayOf(4294967295)"},
        Case{"DayOf(4294967295)", "@1 DayOf(4294967295)"},
        Case{"DayOf(-2147483648)", "@1 DayOf(2147483648)"}, Case{"DayOf(+42)", "@1 DayOf(42)"},
        Case{"DayOf(-0)", "@1 DayOf(0)"}, Case{"DayOf(00000000000000000001)", "@1 DayOf(1)"},
        // Texts and every escape.
        Case{R"~(ValueFromText("  42ab"))~", R"~(@1 ValueFromText("  42ab"))~"},
        Case{R"~(ValueFromText(""))~", R"~(@1 ValueFromText(""))~"},
        Case{R"~(ValueFromText("a\"b\\c\n\t\r\x41\x7f\xFF"))~",
             R"~(@1 ValueFromText("a\"b\\c\n\t\rA\x7F\xFF"))~"},
        Case{"ValueFromText(\"#,)(@\")", "@1 ValueFromText(\"#,)(@\")"},
        // Nesting, in argument order.
        Case{"DayOf(MakeTime(2006, 2, 29, 0, 0, 0))", "@1 DayOf(MakeTime(2006,2,29,0,0,0))"},
        Case{"DiffDays(AddDays(CurrentTime,1),CurrentTime())",
             "@1 DiffDays(AddDays(CurrentTime(),1),CurrentTime())"},
        Case{"ValueFromText(ValueText(7))", "@1 ValueFromText(ValueText(7))"}));

// The cases fix which call gets the blame. For a wrong argument count it is the call that has it,
// so "YearOf(MakeTime(2006, 1, 1))" names MakeTime at column 8. For a wrong kind it is the call
// receiving the argument, so "YearOf(TimeText(0))" names YearOf at column 1, although the text
// comes from TimeText.
class Rejected : public ::testing::TestWithParam<Case> {};

TEST_P(Rejected, Says) {
  const ParsedLine parsed = ParseLine(GetParam().line);
  // Stops here if the line was accepted, and prints what it was taken to mean; comparing messages
  // would then say little.
  ASSERT_EQ(parsed.kind, ParsedLine::Kind::Error) << Render(parsed);
  EXPECT_EQ(parsed.error, GetParam().expected);
}

// Columns start at 1 and point at the first offending character. In "YearOf(Curenttime)" the name
// and parenthesis fill columns 1 to 7, so the unknown name is at 8. A bad escape is reported at
// its backslash, an unterminated text at its opening quote. Two Japanese characters inside a text
// take columns 16 and 17, which puts the later "x" at 21; counting UTF-8 bytes would give 25.
// Numbers are decimal only: "0x10" is read as 0 and then stopped by the "x" at column 8. The range
// cases sit one past each end.
INSTANTIATE_TEST_SUITE_P(
    Lines, Rejected,
    ::testing::Values(
        // Names: exact case, the nearest real one suggested when it is close.
        Case{"Dayof(0)", R"~(unknown expression "Dayof" at column 1; did you mean "DayOf"?)~"},
        Case{"YearOf(Curenttime)",
             R"~(unknown expression "Curenttime" at column 8; did you mean "CurrentTime"?)~"},
        Case{"AddMonth(0, 1)",
             R"~(unknown expression "AddMonth" at column 1; did you mean "AddMonths"?)~"},
        Case{"DiffHour(0, 1)",
             R"~(unknown expression "DiffHour" at column 1; did you mean "DiffHours"?)~"},
        Case{"Now", R"~(unknown expression "Now" at column 1; did you mean "CurrentTime"?)~"},
        Case{"TimeText(Parse(\"1\"))",
             R"~(unknown expression "Parse" at column 10; did you mean "ValueFromText"?)~"},
        Case{"Xyzzy(1)", R"~(unknown expression "Xyzzy" at column 1)~"},
        Case{"QUIT", R"~(unknown expression "QUIT" at column 1)~"},
        // A name runs over letters, digits and "_".
        Case{"Year_Of(0)", R"~(unknown expression "Year_Of" at column 1; did you mean "YearOf"?)~"},
        Case{"Day0f(1)", R"~(unknown expression "Day0f" at column 1; did you mean "DayOf"?)~"},
        // Names, numbers and texts quoted in a message are cut after 40 bytes.
        Case{"AVeryLongNameThatNobodyWouldEverTypeButMightPaste(1)",
             R"~(unknown expression "AVeryLongNameThatNobodyWouldEverTypeButM..." at column 1)~"},
        Case{"YearOf(AVeryLongNameThatNobodyWouldEverTypeButMightPasteOf(1))",
             R"~(unknown expression "AVeryLongNameThatNobodyWouldEverTypeButM..." at column 8)~"},
        Case{"42", R"~(expected an expression name at column 1, found "4")~"},
        Case{"(YearOf(0))", R"~(expected an expression name at column 1, found "(")~"},
        // Argument counts.
        Case{"YearOf", "YearOf at column 1 takes 1 argument, 0 given"},
        // An argument without parentheses is pointed at, not taken for a missing one.
        Case{
            "YearOf 0",
            R"~(expected "(" and the arguments of YearOf at column 8, found "0"; write YearOf(...))~"},
        Case{
            "DayOf MakeTime(2006, 1, 1, 0, 0, 0)",
            R"~(expected "(" and the arguments of DayOf at column 7, found "M"; write DayOf(...))~"},
        Case{
            "YearOf -1",
            R"~(expected "(" and the arguments of YearOf at column 8, found "-"; write YearOf(...))~"},
        Case{
            "YearOf +1",
            R"~(expected "(" and the arguments of YearOf at column 8, found "+"; write YearOf(...))~"},
        Case{"ValueFromText \"5\"",
             R"~(expected "(" and the arguments of ValueFromText at column 15, found """; )~"
             R"~(write ValueFromText(...))~"},
        Case{"CurrentTime 5", R"~(unexpected "5" after the expression at column 13)~"},
        Case{"YearOf()", "YearOf at column 1 takes 1 argument, 0 given"},
        Case{"DayOf(1, 2)", "DayOf at column 1 takes 1 argument, 2 given"},
        Case{"CurrentTime(5)", "CurrentTime at column 1 takes no arguments, 1 given"},
        Case{"YearOf(MakeTime(2006, 1, 1))", "MakeTime at column 8 takes 6 arguments, 3 given"},
        // Argument kinds.
        Case{"ValueFromText(12)",
             "argument 1 (s) of ValueFromText at column 1 must be a text, not an integer"},
        Case{R"~(AddDays(0, "1"))~",
             "argument 2 (n) of AddDays at column 1 must be an integer, not a text"},
        Case{"YearOf(TimeText(0))",
             "argument 1 (t) of YearOf at column 1 must be an integer, but TimeText gives a text"},
        Case{"AddHours(0, ZoneOffsetHours)",
             "argument 2 (n) of AddHours at column 1 must be an integer, but ZoneOffsetHours "
             "gives a float"},
        Case{"ValueFromText(YearOf(0))",
             "argument 1 (s) of ValueFromText at column 1 must be a text, but YearOf gives an "
             "integer"},
        // Integer literals.
        Case{"DayOf(4294967296)",
             "integer 4294967296 at column 7 is out of range (-2147483648 to 4294967295)"},
        Case{"DayOf(-2147483649)",
             "integer -2147483649 at column 7 is out of range (-2147483648 to 4294967295)"},
        Case{"DayOf(99999999999999999999999)",
             "integer 99999999999999999999999 at column 7 is out of range (-2147483648 to "
             "4294967295)"},
        Case{"DayOf(123456789012345678901234567890123456789012345)",
             "integer 1234567890123456789012345678901234567890... at column 7 is out of range "
             "(-2147483648 to 4294967295)"},
        Case{"DayOf(- 1)", R"~(expected digits after "-" at column 8, found " ")~"},
        Case{"DayOf(+)", R"~(expected digits after "+" at column 8, found ")")~"},
        Case{"DayOf(12x)", R"~(expected "," or ")" at column 9, found "x")~"},
        Case{"DayOf(0x10)", R"~(expected "," or ")" at column 8, found "x")~"},
        // Text literals.
        Case{R"~(ValueFromText("12)~", "unterminated text starting at column 15"},
        Case{R"~(ValueFromText("12\)~", "unterminated text starting at column 15"},
        Case{R"~(ValueFromText("a\qb"))~", R"~(unknown escape "\q" in text at column 17)~"},
        Case{R"~(ValueFromText("\x4"))~", R"~("\x" needs two hex digits at column 16)~"},
        Case{R"~(ValueFromText("\xG0"))~", R"~("\x" needs two hex digits at column 16)~"},
        Case{R"~(ValueFromText("\xg0"))~", R"~("\x" needs two hex digits at column 16)~"},
        Case{R"~(ValueFromText("\x)~", R"~("\x" needs two hex digits at column 16)~"},
        // Structure.
        Case{"DayOf(", "expected an argument at column 7, found the end of the line"},
        Case{"DayOf(,1)", R"~(expected an argument at column 7, found ",")~"},
        Case{"DayOf(1,)", R"~(expected an argument at column 9, found ")")~"},
        Case{"DayOf(1", R"~(expected "," or ")" at column 8, found the end of the line)~"},
        Case{"DayOf(1) DayOf(2)", R"~(unexpected "D" after the expression at column 10)~"},
        Case{"DayOf(1) # one", R"~(unexpected "#" after the expression at column 10)~"},
        Case{"DayOf(\x01)", R"~(expected an argument at column 7, found byte \x01)~"},
        Case{"DayOf(\x7F)", R"~(expected an argument at column 7, found byte \x7F)~"},
        // Columns count characters, not bytes; a phone's quotes get a hint.
        Case{"ValueFromText(\"\u65E5\u672C\") x",
             R"~(unexpected "x" after the expression at column 21)~"},
        Case{"ValueFromText(\"\u00E9\") + 1",
             R"~(unexpected "+" after the expression at column 20)~"},
        Case{"ValueFromText(\u201C42\u201D)",
             "expected an argument at column 15, found the typographic quote \u201C; use "
             "straight quotes (\")"},
        Case{"DayOf(\u2018x\u2019)",
             "expected an argument at column 7, found the typographic quote \u2018; use "
             "straight quotes (\")"},
        // Object numbers.
        Case{"@0 DayOf(1)", "object number 0 at column 1 is outside 1 to 64"},
        Case{"@65 DayOf(1)", "object number 65 at column 1 is outside 1 to 64"},
        Case{"@99999999999999 DayOf(1)",
             "object number 99999999999999 at column 1 is outside 1 to 64"},
        Case{"@ 2 DayOf(1)", R"~(expected an object number after "@" at column 2, found " ")~"},
        Case{"@-1 DayOf(1)", R"~(expected an object number after "@" at column 2, found "-")~"},
        Case{"@2DayOf(1)", R"~(expected a space after the object number at column 3, found "D")~"},
        Case{"@2",
             "expected a space after the object number at column 3, found the end of the "
             "line"},
        Case{"@2 ", "expected an expression name at column 4, found the end of the line"},
        Case{"@2 # not a comment", R"~(expected an expression name at column 4, found "#")~"}));

// Other words (the prompt's) are among the suggestions when the caller gives them.
TEST(Rejected, SuggestsOtherWordsWhenClose) {
  // Passed as a second argument because the parser does not know these words by itself. The cases
  // cover a close prompt word at the start and inside an argument, an expression name that still
  // wins its own suggestion, and a name close to nothing.
  constexpr std::string_view words[] = {"help", "quit", "exit"};
  const std::pair<const char*, const char*> cases[] = {
      {"qiut", R"~(unknown expression "qiut" at column 1; did you mean "quit"?)~"},
      {"YearOf(hlep)", R"~(unknown expression "hlep" at column 8; did you mean "help"?)~"},
      {"Dayof(0)", R"~(unknown expression "Dayof" at column 1; did you mean "DayOf"?)~"},
      {"Xyzzy", R"~(unknown expression "Xyzzy" at column 1)~"},
  };
  for (const auto& [line, message] : cases) {
    EXPECT_EQ(ParseLine(line, words).error, message) << line;
  }
  // The same misspelling without the word list gets no suggestion, which shows that "quit" above
  // came from the caller's list.
  EXPECT_EQ(ParseLine("qiut").error, R"~(unknown expression "qiut" at column 1)~");
}

TEST(Rejected, NestingDeeperThanTheLimit) {
  // Builds a line with the given number of calls around a single 0: a depth of 2 gives
  // "DayOf(DayOf(0))". The parentheses balance, so depth is the only thing that can be wrong with
  // it.
  const auto nested = [](int depth) {
    std::string line;
    for (int i = 0; i < depth; ++i) line += "DayOf(";
    line += "0";
    for (int i = 0; i < depth; ++i) line += ")";
    return line;
  };
  // The limit itself is still accepted; only one call more is refused.
  EXPECT_EQ(ParseLine(nested(MaxNesting)).kind, ParsedLine::Kind::Expression);
  const ParsedLine deep = ParseLine(nested(MaxNesting + 1));
  ASSERT_EQ(deep.kind, ParsedLine::Kind::Error);
  // Each "DayOf(" takes 6 characters, so 100 of them fill columns 1 to 600 and the 101st name
  // starts at 601. A change to MaxNesting changes both numbers in this message.
  EXPECT_EQ(deep.error, "calls nested more than 100 deep at column 601");
  // Far deeper input fails the same way instead of exhausting the stack.
  EXPECT_EQ(ParseLine(nested(1000000)).kind, ParsedLine::Kind::Error);
}

}  // namespace
}  // namespace chronomark::tool
