// The rows of the results: each line's number and text, its result, and why? to open and close the
// explanation printed for it in the same run; a prompt word's answer without one.
let rowCount = 0; // for the ids that tie each why? to its explanation

// The explanation's lines, each as one block: a line that wraps goes on under its own start, so
// the steps keep their indent on a narrow screen.
const explanationBlock = (lines) => {
  const block = document.createElement("div");
  block.className = "try-explanation";
  block.id = "try-explanation-" + ++rowCount;
  for (const line of lines) {
    const step = document.createElement("div");
    const indent = /^ */.exec(line)[0].length;
    step.style.paddingLeft = indent + "ch";
    step.style.textIndent = -indent + "ch";
    step.textContent = line;
    block.append(step);
  }
  return block;
};

// The steps of each row's line, for its explanation, made when it is first opened: a run of
// 10,000 lines has that many rows.
const rowLines = new WeakMap();

const setExplained = (row, open) => {
  const why = row.querySelector(".try-why");
  let block = row.querySelector(".try-explanation");
  if (open && !block) {
    block = explanationBlock(explanationOf(rowLines.get(row)));
    why.setAttribute("aria-controls", block.id);
    row.append(block);
  }
  if (block) block.hidden = !open;
  row.dataset.explained = open ? "yes" : "";
  why.setAttribute("aria-expanded", String(open));
};

const whyButton = (line, row) => {
  const why = document.createElement("button");
  why.type = "button";
  why.className = "try-why";
  why.textContent = "why?";
  why.setAttribute("aria-label", "why line " + line.number + " gives " + line.result);
  why.addEventListener("click", () => setExplained(row, row.dataset.explained !== "yes"));
  return why;
};

const answerRow = (line, open) => {
  const row = document.createElement("li");
  const error = line.result !== null && line.result.startsWith("error:");
  if (error) row.className = "try-error";
  const asked = document.createElement("code");
  asked.className = "try-asked";
  asked.textContent = "line " + line.number + ": " + line.text.trim();
  const answer = document.createElement("span");
  answer.className = "try-answer";
  row.append(asked, answer);
  if (line.word === "quit") {
    row.classList.add("try-prompt");
    answer.textContent = "(the input ends here: the lines after it are not read)";
  } else if (line.word === "help") {
    row.classList.add("try-prompt");
    answer.textContent = line.result;
  } else {
    answer.textContent = (error ? "line " + line.number + ": " : "") + line.result;
    rowLines.set(row, line);
    row.append(whyButton(line, row));
    setExplained(row, open || line.word === "explain");
  }
  return row;
};

// Shows the rows of `paired` (null: none), every explanation open when `explained`; or `why`,
// the one sentence that says why the output is shown as printed.
const showAnswers = (paired, explained, why = "") => {
  answers.textContent = "";
  answers.hidden = paired === null;
  unpaired.textContent = why;
  unpaired.hidden = why === "";
  result.hidden = paired !== null;
  if (paired === null) return;
  rowCount = 0;
  const rows = document.createDocumentFragment();
  for (const line of paired) rows.append(answerRow(line, explained));
  answers.append(rows);
};
