// Each result beside the line that asked for it, and why it is what it is, from the same run.
//
// The command prints for each input line that is not blank or a comment one result line or one
// input error, and with --explain the steps under a result, each indented by two spaces (no result
// line starts with a space). The prompt words are answered as the command answers them: help with
// its text, quit or exit alone by reading no further. So the box runs the lines with --explain,
// finds each line's part of the output, and shows the output without the steps when it is not
// explaining every line, as the command prints it then.
const MAX_PAIRED = 10000; // lines shown beside their results; beyond, the output as printed
const MAX_HELP = 20; // different help lines whose answers are read apart

const INPUT_ERROR_EXPLAINED =
  "The line is not one the command can read, so nothing was evaluated: the message says where " +
  "it stopped and what it expected there.";

// The prompt word a line starts with, as the command matches it (any case), and what follows.
const promptWord = (line) => {
  const m = /^\s*([A-Za-z0-9_]*)(.*)$/s.exec(line);
  const word = m[1].toLowerCase();
  const rest = m[2].trim();
  if (word === "help") return "help";
  if ((word === "quit" || word === "exit") && rest === "") return "quit";
  if (word === "explain" && /^\s/.test(m[2]) && rest !== "") return "explain";
  return null;
};

// The lines that ask for something, up to a quit: [{ number, text, word }].
const askingLines = (text) => {
  const asking = [];
  for (const [i, line] of text.split("\n").entries()) {
    if (/^[ \t]*(#|$)/.test(line)) continue;
    const word = promptWord(line);
    asking.push({ number: i + 1, text: line, word });
    if (word === "quit") break;
  }
  return asking;
};

// What the command answers each different help line with, run apart (help knows no zone).
const helpAnswers = async (asking) => {
  const texts = [...new Set(asking.filter((l) => l.word === "help").map((l) => l.text))];
  if (texts.length > MAX_HELP) return null;
  const answers = new Map();
  for (const t of texts) answers.set(t, (await runOnce([], "UTC0", encoder.encode(t))).out);
  return answers;
};

// The run's output `out` (printed with --explain) split among the lines `asking`: each line
// gets its result (or help text) and its steps; null when the output is not of that shape.
const pairResults = (asking, out, help) => {
  const printed = out.split("\n");
  if (printed.pop() !== "") return null; // every line ends with a line feed
  let at = 0;
  for (const line of asking) {
    if (line.word === "quit") {
      line.result = null;
      continue;
    }
    if (line.word === "help") {
      const answer = help.get(line.text).replace(/\n$/, "");
      if (printed.slice(at, at + answer.split("\n").length).join("\n") !== answer) return null;
      at += answer.split("\n").length;
      line.result = answer;
      continue;
    }
    if (at >= printed.length || printed[at].startsWith(" ")) return null;
    line.result = printed[at++];
    line.steps = [];
    while (at < printed.length && printed[at].startsWith("  ")) line.steps.push(printed[at++]);
  }
  return at === printed.length ? asking : null;
};

// The output as the command prints it without --explain: explain EXPR keeps its steps.
const withoutSteps = (paired) =>
  paired
    .filter((l) => l.result !== null)
    .map((l) => [l.result, ...(l.word === "explain" ? l.steps : [])].join("\n") + "\n")
    .join("");

// The explanation of a line, each step's line flush left by the two spaces of the output.
const explanationOf = (line) => {
  if (line.result.startsWith("error:")) return [INPUT_ERROR_EXPLAINED];
  const steps = line.steps.map((step) => step.replace(/^ {2}/, ""));
  return steps.length ? steps : ["(the command printed no explanation)"];
};
