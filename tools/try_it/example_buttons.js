// The box's place in the page: where the guide has it, or under the example it ran last, with a
// note at its place that says where it went and a button in it that puts it back.
const away = $("try-away");

// Puts the box after `place`; the note at its home (`away`) shows while it is elsewhere.
const placeBox = (place) => {
  place.after(box);
  away.hidden = place === away;
  $("try-home").hidden = place === away;
  box.scrollIntoView({ block: "nearest" });
};

// Puts the box back at its place, with the focus in its lines.
// The first result a quarter of the screen from its top, with room for the results under it.
const showResults = () => {
  const first = answers.hidden ? result : answers;
  scrollBy(0, first.getBoundingClientRect().top - innerHeight / 4);
};

const returnBox = () => {
  placeBox(away);
  lines.focus({ preventScroll: true });
};

// Loads an example of the guide into the box and runs it: its options into the fields, its
// EXPR arguments, or the lines it gives its standard input, into the lines.
const runExample = (example, block) => {
  saveDraft(); // the lines as typed stay in the entry of the history they were typed in
  const words = example.args;
  const expressions = [];
  let report = null;
  let tz = null;
  cache.checked = false;
  explainAll.checked = false;
  for (let i = 0; i < words.length; ++i) {
    const w = words[i];
    if (w === "--tz") tz = words[++i] ?? "";
    else if (w.startsWith("--tz=")) tz = w.slice(5);
    else if (w === "--no-tz") tz = "";
    else if (w === "--show-cache") cache.checked = true;
    else if (w === "--zone") report = /^[0-9]+$/.test(words[i + 1] || "") ? words[++i] : "";
    else if (w.startsWith("--zone=")) report = w.slice(7);
    else if (w === "--explain") explainAll.checked = true;
    else expressions.push(w);
  }
  if (example.stdin) expressions.push(...example.stdin.replace(/\n$/, "").split("\n"));
  zone.value = tz ?? browserZone();
  if (report !== null) year.value = report;
  else lines.value = expressions.join("\n");
  lastReport = report;
  pushDraft();
  placeBox(block);
  return run(report).then(showResults);
};

// The heading of the section that `node` is in.
const sectionOf = (node) => {
  const headings = [...document.querySelectorAll("h1, h2, h3, h4")];
  const before = headings.filter(
    (h) => h.compareDocumentPosition(node) & Node.DOCUMENT_POSITION_FOLLOWING,
  );
  return before.length ? before[before.length - 1].textContent : "";
};

// A button before every "$ chronomark" line of the guide's examples (scripts/guide_examples.py
// lists them, in the guide's order, with the words of each command line), each named by its
// command and its section, and by its place there when the section has the command twice.
const addExampleButtons = () => {
  const examples = JSON.parse($("try-it-examples").textContent);
  const names = new Map();
  let next = 0;
  for (const code of document.querySelectorAll("pre > code")) {
    const text = code.textContent.replace(/\n$/, "").split("\n");
    if (!text.some((l) => l.startsWith("$ chronomark"))) continue;
    code.textContent = "";
    for (const line of text) {
      const example = examples[next];
      if (example && line.startsWith("$ ") && line.slice(2).startsWith(example.command)) {
        ++next;
        const button = document.createElement("button");
        button.type = "button";
        button.className = "try-example";
        button.title = "Run this example in the Try it box";
        let name = "Run the example " + example.command + " in \u201c" + sectionOf(code) + "\u201d";
        const seen = (names.get(name) || 0) + 1;
        names.set(name, seen);
        if (seen > 1) name += " (" + seen + ")";
        button.setAttribute("aria-label", name);
        button.addEventListener("click", () => runExample(example, code.parentNode));
        code.append(button);
      }
      code.append(line + "\n");
    }
  }
};
