// Each result beside the line that asked for it, and why it is what it is.
//
// The command prints one line for each input line that is not blank or a comment: its result or
// its input error. The pairing holds only where that is so: with a prompt word (help, quit, exit,
// explain) among the lines, or output of another shape, the box shows the output as printed.
const MAX_PAIRED = 2000; // results shown beside their lines; beyond, the output as printed
const MAX_EXPLAINED = 100; // lines explained at once when every line's explanation is asked for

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

// The explanation of one line, by the command's --explain: the lines it prints under the result,
// each call's line indented by two spaces there and flush left here.
const explain = async (line, tz, options) => {
  if (line.result.startsWith("error:")) return INPUT_ERROR_EXPLAINED;
  const r = await runOnce(["--explain", ...options], tz, encoder.encode(line.text + "\n"));
  const printed = r.out.replace(/\n$/, "").split("\n");
  const steps = (printed[0] === line.result ? printed.slice(1) : printed).map((step) =>
    step.replace(/^ {2}/, ""),
  );
  const text = (steps.join("\n") + "\n" + r.err).replace(/^\n+|\s+$/g, "");
  return text || "(the command printed no explanation)";
};

// Shows `line`'s explanation under its row.
const showExplanation = async (row, line, tz, options) => {
  const text = await explain(line, tz, options);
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

// The results of the lines `text` beside their lines (null: none shown), each explained when
// the box explains every line.
const showAnswers = async (text, printed, tz, options) => {
  answers.textContent = "";
  answers.hidden = true;
  if (text === null || printed.status === "") return;
  const asking = askingLines(text);
  const results = printed.out.replace(/\n$/, "").split("\n");
  if (!asking || asking.length === 0 || asking.length > MAX_PAIRED) return;
  if (results.length !== asking.length) return;
  const rows = asking.map((line, i) => {
    line.result = results[i];
    const row = answerRow(line, tz, options);
    answers.append(row);
    return row;
  });
  answers.hidden = false;
  result.hidden = true;
  if (!explainAll.checked) return;
  for (let i = 0; i < Math.min(rows.length, MAX_EXPLAINED); ++i) {
    await showExplanation(rows[i], asking[i], tz, options);
  }
};
