// Each result beside the line that asked for it, and why it is what it is.
//
// The command prints one line for each input line that is not blank or a comment: its result or
// its input error. The pairing holds only where that is so: with a prompt word (help, quit, exit,
// explain) among the lines, or output of another shape, the box shows the output as printed.
const MAX_PAIRED = 2000; // results shown beside their lines; beyond, the output as printed

// The lines that ask for something: [{ number, text }], or null when the pairing cannot hold.
const askingLines = (text) => {
  const asking = [];
  text.split("\n").forEach((line, i) => {
    if (/^[ \t]*(#|$)/.test(line)) return;
    if (/^[ \t]*(help|quit|exit|explain)([ \t]|$)/.test(line)) asking.push(null);
    else asking.push({ number: i + 1, text: line });
  });
  return asking.includes(null) ? null : asking;
};

const INPUT_ERROR_EXPLAINED =
  "The line is not one the command can read, so nothing was evaluated: the message says where " +
  "it stopped and what it expected there.";

// A run's output as its results, each with the lines --explain printed under it (steps: null
// without --explain). No result line starts with a space; every explanation line starts with two.
const readResults = (out, explained) => {
  const results = [];
  for (const printedLine of out.replace(/\n$/, "").split("\n")) {
    if (explained && printedLine.startsWith("  ") && results.length > 0) {
      results[results.length - 1].steps.push(printedLine);
    } else {
      results.push({ result: printedLine, steps: explained ? [] : null });
    }
  }
  return results;
};

// The explanation of `line` from the steps printed under its result (and the run's warnings),
// each call's line indented by two spaces there and flush left here.
const explanationText = (line, steps, err) => {
  if (line.result.startsWith("error:")) return INPUT_ERROR_EXPLAINED;
  const text = (steps.map((step) => step.replace(/^ {2}/, "")).join("\n") + "\n" + err).replace(
    /^\n+|\s+$/g,
    "",
  );
  return text || "(the command printed no explanation)";
};

// The explanation of one line, by the command's --explain on that line alone.
const explain = async (line, tz, options) => {
  if (line.result.startsWith("error:")) return INPUT_ERROR_EXPLAINED;
  const r = await runOnce(["--explain", ...options], tz, encoder.encode(line.text + "\n"));
  const [own] = readResults(r.out, true);
  return explanationText(line, own.steps, r.err);
};

// Shows `line`'s explanation under its row.
const showExplanation = async (row, line, tz, options) => {
  putExplanation(row, await explain(line, tz, options));
};

const putExplanation = (row, text) => {
  let pre = row.querySelector(".try-explanation");
  if (!pre) {
    pre = document.createElement("pre");
    pre.className = "try-explanation";
    row.append(pre);
  }
  pre.textContent = text;
  row.dataset.explained = "yes";
  row.querySelector(".try-why").setAttribute("aria-expanded", "true");
};

const answerRow = (line, tz, options) => {
  const row = document.createElement("li");
  const error = line.result.startsWith("error:");
  if (error) row.className = "try-error";
  const asked = document.createElement("code");
  asked.className = "try-asked";
  asked.textContent = "line " + line.number + ": " + line.text.trim();
  const answer = document.createElement("span");
  answer.className = "try-answer";
  answer.textContent = (error ? "line " + line.number + ": " : "") + line.result;
  const why = document.createElement("button");
  why.type = "button";
  why.className = "try-why";
  why.textContent = "why?";
  why.setAttribute("aria-label", "why line " + line.number + " gives " + line.result);
  why.setAttribute("aria-expanded", "false");
  why.addEventListener("click", () => enqueue(() => showExplanation(row, line, tz, options)));
  row.append(asked, answer, why);
  return row;
};

// The results of the lines `text` beside their lines (null: none shown), each with its
// explanation when the run was `explained` (had --explain).
const showAnswers = (text, printed, tz, options, explained = false) => {
  answers.textContent = "";
  answers.hidden = true;
  if (text === null || printed.status === "") return;
  const asking = askingLines(text);
  const results = readResults(printed.out, explained);
  if (!asking || asking.length === 0 || asking.length > MAX_PAIRED) return;
  if (results.length !== asking.length) return;
  asking.forEach((line, i) => {
    line.result = results[i].result;
    const row = answerRow(line, tz, options);
    if (explained) putExplanation(row, explanationText(line, results[i].steps, ""));
    answers.append(row);
  });
  answers.hidden = false;
  result.hidden = true;
};
