/*
 * Takes input lines one at a time, answers prompt words, and evaluates the other lines on a
 * numbered object, printing the result and any explanation. RunInputLine passes what is no prompt
 * word to Run, which parses, evaluates through the host and then compares notes with the
 * explainer. status_ carries over between lines: an input error is remembered while the session
 * goes on, but a module failure ends it.
 */
#include "tools/chronomark/session.h"

#include "tools/chronomark/host/evaluator.h"
#include "tools/chronomark/input/prompt_commands.h"
#include "tools/chronomark/wording/result_format.h"

namespace chronomark::tool {

Session::Session(ModuleHost& host, std::ostream& out, std::ostream& err, bool showCache,
                 ExplainMode explain)
    : host_(host), out_(out), err_(err), showCache_(showCache), explain_(explain) {}

ObjectRecord* Session::Object(int number) {
  // A reference, so that the new record is stored in its slot for later lines. The host owns the
  // record and must outlive the session.
  ObjectRecord*& object = objects_[static_cast<std::size_t>(number)];
  if (object == nullptr) object = host_.CreateObject();
  return object;
}

void Session::ReportInputError(std::string_view message) {
  out_ << "error: " << message << '\n' << std::flush;
  // A module failure outranks an input error: status 2 is not lowered to 1.
  if (status_ != ExitModuleFailure) status_ = ExitInputError;
}

bool Session::RunInputLine(std::string_view line) {
  const PromptAnswer answer = AnswerPromptCommand(line);
  switch (answer.kind) {  // every kind has its arm: the one left is for no value
    case PromptAnswer::Kind::Quit:
      return false;
    case PromptAnswer::Kind::Answered:
      out_ << answer.text;
      return true;
    case PromptAnswer::Kind::Refused:
      ReportInputError(answer.text);
      return true;
    case PromptAnswer::Kind::Explain:
      // Runs the text the prompt command handed back, not the whole line, and explains this one
      // line only.
      return Run(answer.text, PromptWords(), true);
    case PromptAnswer::Kind::NotACommand:
      break;
  }
  return Run(line, PromptWords());
}

bool Session::Run(std::string_view line, std::span<const std::string_view> otherWords,
                  bool explain) {
  if (status_ == ExitModuleFailure) return false;
  const ParsedLine parsed = ParseLine(line, otherWords);
  switch (parsed.kind) {  // every kind has its arm: the one left is for no value
    case ParsedLine::Kind::Nothing:
      return true;
    case ParsedLine::Kind::Error:
      ReportInputError(parsed.error);
      return true;
    case ParsedLine::Kind::Expression:
      break;
  }
  ObjectRecord* record = Object(parsed.object);
  // A request for one line raises Off to Answers; a mode the session already has is kept.
  const ExplainMode mode =
      explain && explain_ == ExplainMode::Off ? ExplainMode::Answers : explain_;
  LineExplainer explainer(mode);
  CallWatcher watch;
  // With explanations off, watch stays empty and the explainer sees no call, so its text and
  // mismatch add nothing below.
  if (mode != ExplainMode::Off) {
    watch = [&explainer](const Call& call, const std::vector<HostParameter>& parameters,
                         const CalendarCache& cacheBefore, const HostResult& result) {
      explainer.Watch(call, parameters, cacheBefore, result);
    };
  }
  const Evaluation evaluation = Evaluate(host_, record, parsed.call, watch);
  if (!evaluation.protocolError.empty()) {
    // Earlier results go out first, so they precede the message when both streams share a
    // terminal.
    out_ << std::flush;
    err_ << "chronomark: the module broke the host protocol: " << evaluation.protocolError << '\n'
         << std::flush;
    status_ = ExitModuleFailure;
    return false;
  }
  out_ << FormatResult(evaluation.result);
  // Read after the evaluation, so it shows the cache as this line left it.
  if (showCache_) out_ << '\t' << FormatCache(record->cache);
  out_ << '\n' << explainer.Text() << std::flush;
  // Checked after printing, so the result and the explanation that disagree are both there to
  // compare.
  if (!explainer.Mismatch().empty()) {
    err_ << "chronomark: " << explainer.Mismatch() << '\n' << std::flush;
    status_ = ExitModuleFailure;
    return false;
  }
  return true;
}

}  // namespace chronomark::tool
