/*
 * Parses one line by recursive descent over a single position, pos_, that only moves forward. Run
 * reads the object prefix, the outermost call and the end of the line, in that order; ParseCall
 * and ParseArgument call each other for nested calls. Each call is checked against its table entry
 * as soon as its arguments are read, so inner calls are checked before the call around them. The
 * first failure is kept in error_, and false travels up to Run, which returns it as Kind::Error.
 */
#include "tools/chronomark/input/line_parser.h"

#include <cstdio>

namespace chronomark::tool {
namespace {

constexpr std::uint64_t LargestLiteral = 4294967295;   // taken as its low 32 bits
constexpr std::uint64_t LargestNegation = 2147483648;  // -2147483648

bool IsBlank(char c) {
  // The comparison is independent of the locale and accepts negative char values, which
  // std::isspace does not.
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsNameChar(char c) {
  return IsNameStart(c) || IsDigit(c);
}

// Must accept the same first characters as ParseArgument, as it recognizes an argument written
// without parentheses.
bool StartsArgument(char c) {
  return c == '"' || c == '+' || c == '-' || IsDigit(c) || IsNameStart(c);
}

// Gives -1 for anything but a hex digit, which the caller tests for.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Longer input is cut to its first MaxQuotedLength bytes and "...".
constexpr std::size_t MaxQuotedLength = 40;

std::string Shortened(std::string_view s) {
  if (s.size() <= MaxQuotedLength) return std::string(s);
  return std::string(s.substr(0, MaxQuotedLength)) + "...";
}

std::string Quoted(std::string_view s) {
  return '"' + Shortened(s) + '"';
}

std::string WithArticle(ValueKind kind) {
  return (kind == ValueKind::Integer ? "an " : "a ") + std::string(KindName(kind));
}

// Reads one line left to right; every Parse* function returns false once `error` is set.
class Parser {
 public:
  // Only views are kept, so the line and the words must outlive the parser. The ParsedLine owns
  // its strings and otherwise points into the static expression table, so it does not depend on
  // the line.
  Parser(std::string_view line, std::span<const std::string_view> otherWords)
      : line_(line), otherWords_(otherWords) {}

  ParsedLine Run() {
    ParsedLine result;
    SkipBlanks();
    // The result still has its default kind, Nothing. Blanks are skipped first, so an indented "#"
    // starts a comment too.
    if (AtEnd() || Peek() == '#') return result;
    // The order of the operands is the order of the grammar, and "||" stops at the first failure.
    // The call may be half filled then, so only the error is meaningful.
    if (!ParseObjectPrefix(result.object) || !ParseCall(result.call, 1) || !ExpectEnd()) {
      result.kind = ParsedLine::Kind::Error;
      result.error = error_;
      return result;
    }
    result.kind = ParsedLine::Kind::Expression;
    return result;
  }

 private:
  bool AtEnd() const { return pos_ >= line_.size(); }
  // The '\0' given at the end matches none of the character tests, so the scanning loops stop
  // there by themselves. A line may also contain a real zero byte, so only AtEnd tells the end for
  // certain.
  char Peek() const { return AtEnd() ? '\0' : line_[pos_]; }
  // The column of the byte at `at`, counting characters from 1: a UTF-8 sequence is one, and
  // so is every byte that starts none.
  std::size_t ColumnAt(std::size_t at) const {
    std::size_t column = 1;
    // Not taken: no column is asked past the end of the line.
    for (std::size_t i = 0; i < at && i < line_.size(); ++i) {
      // Continuation bytes (binary 10xxxxxx) do not count: after one two-byte character, the byte
      // at offset 2 is in column 2.
      if ((static_cast<unsigned char>(line_[i]) & 0xC0) != 0x80) ++column;
    }
    return column;
  }
  std::string AtColumn(std::size_t at) const {
    return " at column " + std::to_string(ColumnAt(at));
  }
  std::string At() const { return AtColumn(pos_); }

  void SkipBlanks() {
    while (!AtEnd() && IsBlank(line_[pos_])) ++pos_;
  }

  // What stands at the current position, for messages.
  std::string Found() const {
    if (AtEnd()) return "the end of the line";
    // A phone's keyboard types “ ” and ‘ ’ for " and '.
    for (const std::string_view quote : {"\u201C", "\u201D", "\u2018", "\u2019"}) {
      if (line_.substr(pos_, quote.size()) == quote) {
        return "the typographic quote " + std::string(quote) + "; use straight quotes (\")";
      }
    }
    const char c = line_[pos_];
    if (c >= ' ' && c < 0x7F) return Quoted(std::string_view(&c, 1));
    // Holds the four characters of \xHH and the terminator. The cast below keeps a negative char
    // from being widened into more than two digits.
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
    return "byte " + std::string(hex);
  }

  // The result is always false, so a caller can record the message and leave in one return
  // statement.
  bool Fail(std::string message) {
    // Not taken: the first failure ends the parse, so none follows it.
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  // [ '@' N blank+ ]
  bool ParseObjectPrefix(int& object) {
    // The prefix is optional: without it, object keeps its default, FirstObject.
    if (Peek() != '@') return true;
    const std::size_t at = pos_;
    ++pos_;
    if (!IsDigit(Peek())) {
      return Fail("expected an object number after \"@\"" + At() + ", found " + Found());
    }
    std::uint64_t n = 0;
    const std::size_t digitsStart = pos_;
    while (IsDigit(Peek())) {
      // Stops adding digits once n is past the limit, so no run of digits can overflow it: for
      // "@6500", n stays at 65. The position still moves on, so that the message can quote the
      // whole number.
      if (n <= LastObject) n = n * 10 + static_cast<unsigned>(Peek() - '0');
      ++pos_;
    }
    if (n < FirstObject || n > LastObject) {
      return Fail("object number " + Shortened(line_.substr(digitsStart, pos_ - digitsStart)) +
                  AtColumn(at) + " is outside " + std::to_string(FirstObject) + " to " +
                  std::to_string(LastObject));
    }
    if (!IsBlank(Peek())) {
      return Fail("expected a space after the object number" + At() + ", found " + Found());
    }
    SkipBlanks();
    object = static_cast<int>(n);
    return true;
  }

  // Name [ '(' [ argument { ',' argument } ] ')' ], then the count and kinds of the arguments.
  bool ParseCall(Call& call, int depth) {
    const std::size_t callStart = pos_;
    // The outermost call has depth 1, so 100 nested calls pass and the 101st fails. This also
    // bounds the recursion, and with it the stack that a line can use.
    if (depth > MaxNesting) {
      return Fail("calls nested more than " + std::to_string(MaxNesting) + " deep" + At());
    }
    if (!IsNameStart(Peek()))
      return Fail("expected an expression name" + At() + ", found " + Found());
    const std::size_t start = pos_;
    while (IsNameChar(Peek())) ++pos_;
    const std::string_view name = line_.substr(start, pos_ - start);
    call.expression = FindExpression(name);
    if (call.expression == nullptr) {
      const std::optional<std::string_view> meant = SuggestName(name, otherWords_);
      // The branches left open are the compiler's, for temporaries destroyed on a throw.
      return Fail("unknown expression " + Quoted(name) + AtColumn(callStart) +
                  (meant ? "; did you mean " + Quoted(*meant) + "?" : std::string()));
    }
    SkipBlanks();
    // "YearOf 0": an argument without parentheses.
    if (!call.expression->parameters.empty() && StartsArgument(Peek())) {
      return Fail("expected \"(\" and the arguments of " + std::string(name) + At() + ", found " +
                  Found() + "; write " + std::string(name) + "(...)");
    }
    // The parentheses may be left out: "CurrentTime" and "CurrentTime()" both arrive at
    // CheckArguments with no arguments. "YearOf" alone does too, and fails there on the count.
    if (Peek() == '(') {
      ++pos_;
      SkipBlanks();
      if (Peek() == ')') {
        ++pos_;
      } else {
        while (true) {
          // The argument is filled in place. The reference stays valid during the recursion
          // because a nested call adds to its own vector, not to this one.
          call.arguments.emplace_back();
          if (!ParseArgument(call.arguments.back(), depth)) return false;
          SkipBlanks();
          if (Peek() == ',') {
            ++pos_;
            SkipBlanks();
            // Back at the top an argument is required, so a comma directly before ")" is an error.
            continue;
          }
          if (Peek() == ')') {
            ++pos_;
            break;
          }
          return Fail("expected \",\" or \")\"" + At() + ", found " + Found());
        }
      }
      SkipBlanks();
    }
    return CheckArguments(call, callStart);
  }

  // The messages are made only for a line that fails: a column takes a walk over the line.
  bool CheckArguments(const Call& call, std::size_t callStart) {
    const ExpressionInfo& e = *call.expression;
    const auto where = [&] { return std::string(e.name) + AtColumn(callStart); };
    const std::size_t expected = e.parameters.size();
    // The count is checked first, because the loop below uses one index for both the parameters
    // and the arguments.
    if (call.arguments.size() != expected) {
      // The branches left open are the compiler's, for temporaries destroyed on a throw.
      const std::string takes =
          expected == 0 ? "no arguments"
                        : std::to_string(expected) + (expected == 1 ? " argument" : " arguments");
      return Fail(where() + " takes " + takes + ", " + std::to_string(call.arguments.size()) +
                  " given");
    }
    for (std::size_t i = 0; i < expected; ++i) {
      const ValueKind wanted = e.parameters[i].kind;
      const Argument& a = call.arguments[i];
      const auto which = [&] {
        return "argument " + std::to_string(i + 1) + " (" + std::string(e.parameters[i].name) +
               ") of " + where() + " must be " + WithArticle(wanted);
      };
      // The branch left open is for no source: every one is named.
      switch (a.source) {
        case Argument::Source::Integer:
          if (wanted != ValueKind::Integer) return Fail(which() + ", not an integer");
          break;
        case Argument::Source::Text:
          if (wanted != ValueKind::Text) return Fail(which() + ", not a text");
          break;
        case Argument::Source::Call:
          // The inner call has been parsed successfully by now, so its expression is set.
          // YearOf(TimeText(0)) fails here: TimeText gives a text where an integer is wanted.
          if (a.call->expression->result != wanted) {
            return Fail(which() + ", but " + std::string(a.call->expression->name) + " gives " +
                        WithArticle(a.call->expression->result));
          }
          break;
      }
    }
    return true;
  }

  // The first character alone decides the kind of the argument, so nothing is ever read twice.
  bool ParseArgument(Argument& argument, int depth) {
    const char c = Peek();
    if (c == '"') {
      argument.source = Argument::Source::Text;
      return ParseText(argument.text);
    }
    if (c == '+' || c == '-' || IsDigit(c)) {
      argument.source = Argument::Source::Integer;
      return ParseInteger(argument.integer);
    }
    if (IsNameStart(c)) {
      argument.source = Argument::Source::Call;
      argument.call = std::make_unique<Call>();
      // The only place where the depth grows; arguments side by side share the same depth.
      return ParseCall(*argument.call, depth + 1);
    }
    return Fail("expected an argument" + At() + ", found " + Found());
  }

  // [ '+' | '-' ] digit { digit }
  bool ParseInteger(std::uint32_t& value) {
    const std::size_t start = pos_;
    const bool negative = Peek() == '-';
    if (Peek() == '+' || Peek() == '-') ++pos_;
    // The digits must follow the sign directly: "- 5" is refused.
    if (!IsDigit(Peek())) {
      return Fail("expected digits after " + Quoted(line_.substr(start, 1)) + At() + ", found " +
                  Found());
    }
    std::uint64_t magnitude = 0;
    while (IsDigit(Peek())) {
      // At most 4294967295 is multiplied by ten, which fits easily in 64 bits. A larger magnitude
      // is left as it is, still too large for the range test below.
      if (magnitude <= LargestLiteral)
        magnitude = magnitude * 10 + static_cast<unsigned>(Peek() - '0');
      ++pos_;
    }
    if (magnitude > (negative ? LargestNegation : LargestLiteral)) {
      return Fail("integer " + Shortened(line_.substr(start, pos_ - start)) + AtColumn(start) +
                  " is out of range (-2147483648 to 4294967295)");
    }
    // The unsigned subtraction wraps, and the cast keeps the low 32 bits: -1 becomes 4294967295,
    // the same value as that literal written out.
    value = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    return true;
  }

  // '"' { byte | escape } '"'
  bool ParseText(std::string& text) {
    // The position of the opening quote, where an unterminated text is reported.
    const std::size_t start = pos_;
    ++pos_;
    while (true) {
      if (AtEnd()) return Fail("unterminated text starting" + AtColumn(start));
      const char c = line_[pos_];
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c != '\\') {
        // Every other byte is taken unchanged, so UTF-8 passes through.
        text += c;
        ++pos_;
        continue;
      }
      const std::size_t escapeStart = pos_;
      ++pos_;
      switch (Peek()) {
        case '"':
        case '\\':
          text += Peek();
          break;
        case 'n':
          text += '\n';
          break;
        case 't':
          text += '\t';
          break;
        case 'r':
          text += '\r';
          break;
        case 'x': {
          // pos_ is on the "x" here, and each digit is tested against the end of the line before
          // it is read. For \x41 the byte is 4 * 16 + 1 = 65, "A".
          const int high = pos_ + 1 < line_.size() ? HexValue(line_[pos_ + 1]) : -1;
          const int low = pos_ + 2 < line_.size() ? HexValue(line_[pos_ + 2]) : -1;
          if (high < 0 || low < 0)
            return Fail("\"\\x\" needs two hex digits" + AtColumn(escapeStart));
          text += static_cast<char>(high * 16 + low);
          // Moves to the second digit; the shared step after the switch moves past it.
          pos_ += 2;
          break;
        }
        default:
          // Peek gives '\0' both at the end of the line and for a zero byte, so AtEnd separates a
          // text cut off after a backslash from an unknown escape.
          if (AtEnd()) return Fail("unterminated text starting" + AtColumn(start));
          return Fail("unknown escape " + Quoted(std::string{'\\', Peek()}) + " in text" +
                      AtColumn(escapeStart));
      }
      ++pos_;
    }
  }

  bool ExpectEnd() {
    SkipBlanks();
    if (AtEnd()) return true;
    return Fail("unexpected " + Found() + " after the expression" + At());
  }

  std::string_view line_;
  std::span<const std::string_view> otherWords_;
  // A byte offset from 0; ColumnAt turns it into a column for messages.
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

ParsedLine ParseLine(std::string_view line, std::span<const std::string_view> otherWords) {
  return Parser(line, otherWords).Run();
}

}  // namespace chronomark::tool
