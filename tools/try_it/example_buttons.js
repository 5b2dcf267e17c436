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
// EXPR arguments, or the lines it gives its standard input, into the lines (the example's box,
// which scripts/guide_examples.py reads from its words).
const runExample = (example, block) => {
  saveDraft(); // the lines as typed stay in the entry of the history they were typed in
  const box = example.box;
  cache.checked = box.cache;
  explainAll.checked = box.explain;
  explainSteps = box.steps;
  zone.value = box.tz ?? browserZone();
  if (box.zone !== null) year.value = box.zone;
  else lines.value = box.lines.join("\n");
  lastReport = box.zone;
  pushDraft();
  placeBox(block);
  return run(box.zone).then(showResults);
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
