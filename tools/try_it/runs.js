// The box's runs: its lines or its zone report, one run at a time, and the link to the last one;
// and the run a link to the page asks for.
let runs = 0;
let queue = Promise.resolve();

// Room for the lines there are, up to a dozen.
const fit = () => {
  lines.rows = Math.min(Math.max(lines.value.split("\n").length, 3), 12);
};

// Adds `task` to the runs; box.dataset.runs counts the runs that have ended.
const enqueue = (task) => {
  queue = queue
    .then(task)
    .catch((e) => show({ out: "", err: "The box cannot run here: " + e + "\n", status: "" }))
    .finally(() => {
      box.dataset.runs = ++runs;
    });
  return queue;
};

const goOn = (what) => "(the " + what + " go on: the page shows their first " + MAX_OUTPUT +
  " bytes)\n";

// Runs the command once with `args`, zone `tz` ("": TZ unset) and the bytes `input`: what it
// printed, { out, err, status, cut }, or the page's own message in err, with status "". The first
// `keep` bytes of the output are kept (cut: it went on).
const runOnce = async (args, tz, input, keep = MAX_OUTPUT) => {
  const size = [tz, ...args].reduce((n, s) => n + encoder.encode(s).length, input.length);
  if (size > MAX_INPUT) {
    const limit = "The box takes up to " + MAX_INPUT + " bytes of lines, zone and year";
    return { out: "", err: limit + "; these are " + size + ".\n", status: "" };
  }
  const r = await runCommand(args, tz === "" ? null : tz, input, keep);
  if (r.failure) return { out: "", err: "The module stopped: " + r.failure + "\n", status: "" };
  const notes = (r.out.cut ? goOn("results") : "") + (r.err.cut ? goOn("warnings") : "");
  const err = r.err.text() + notes;
  return { out: r.out.text(), err, status: r.status, cut: r.out.cut };
};

// What `printed` shows: its first MAX_OUTPUT bytes of output, and a note when there are more.
const capped = (printed) => {
  const bytes = encoder.encode(printed.out);
  if (bytes.length <= MAX_OUTPUT) return printed;
  const out = decoder.decode(bytes.subarray(0, MAX_OUTPUT));
  return { ...printed, out, err: printed.err + goOn("results") };
};

// What the command printed: its output, and its warnings.
const show = ({ out, err, status }) => {
  result.textContent = out;
  result.hidden = false;
  result.dataset.exitStatus = status;
  showWarnings(err);
  warnings.hidden = warnings.textContent === "";
};

// The text of `pre` with each word in a block of its own, so that its lines wrap at spaces and
// only a word longer than a line breaks (a browser breaks "CET-1CEST" and "2024-03-31" at "-").
const wrapAtSpaces = (pre) => {
  const words = document.createDocumentFragment();
  for (const [, space, word] of pre.textContent.matchAll(/(\s+)|(\S+)/g)) {
    if (space) {
      words.append(space);
    } else {
      const block = document.createElement("span");
      block.className = "try-word";
      block.textContent = word;
      words.append(block);
    }
  }
  pre.textContent = "";
  pre.append(words);
};

// The link of the lines `text` in zone `tz` with the box's options; with the zone's report of
// the year `report` when it is not null.
const linkOf = (report, text, tz) => {
  const e = encodeParameter;
  const explained = explainAll.checked ? "&explain=" + (explainSteps ? "steps" : "1") : "";
  const options = (cache.checked ? "&cache=1" : "") + explained;
  const first = report === null ? "" : "zone=" + e(report) + "&";
  return "#" + first + "try=" + e(text) + options + "&tz=" + e(tz);
};

const PRINTED = "The results are shown as printed: ";
// Why the output of `asking` was not paired with its lines.
const unpairedBecause = (asking, help, printed) => {
  if (asking.length > MAX_PAIRED) {
    return PRINTED + "the box puts up to " + MAX_PAIRED + " lines beside their results, and " +
      "these are " + asking.length + ".";
  }
  if (help === null) {
    return PRINTED + "the box puts lines beside their results when they hold up to " + MAX_HELP +
      " different help lines.";
  }
  if (printed.cut) return PRINTED + "they are more than the box shows.";
  return PRINTED + "the output does not hold one answer for each line.";
};

// Runs the lines `text` once with --explain, so that each result's explanation is the one of the
// same run; shown beside their lines, or as printed with the sentence that says why.
const runLines = async (text, tz, options) => {
  const input = encoder.encode(text);
  const explained = [...options, explainSteps ? "--explain=steps" : "--explain"];
  const asking = askingLines(text);
  const help = asking.length <= MAX_PAIRED ? await helpAnswers(asking) : null;
  const plain = explainAll.checked ? explained : options;
  const printed = help ? await runOnce(explained, tz, input, MAX_EXPLAINED)
    : await runOnce(plain, tz, input);
  const paired = help && printed.status !== "" ? pairResults(asking, printed.out, help) : null;
  if (paired && paired.length > 0) {
    show(capped(explainAll.checked ? printed : { ...printed, out: withoutSteps(paired) }));
    showAnswers(paired, explainAll.checked);
    return;
  }
  // Without the steps, unless the box did not run at all (the lines are more than it takes).
  const plainAgain = help && !explainAll.checked && printed.status !== "";
  const again = plainAgain ? await runOnce(options, tz, input) : printed;
  show(capped(again));
  const nothing = asking.length === 0 || again.status === "";
  showAnswers(null, false, nothing ? "" : unpairedBecause(asking, help, printed));
};

// Runs the box's lines, or explains its zone when `report` is a year ("": this year).
const run = (report = null) => {
  const text = lines.value;
  const tz = zone.value;
  fit();
  const options = cache.checked ? ["--show-cache"] : [];
  $("try-link").href = linkOf(report, text, tz);
  $("try-link").hidden = false;
  lastReport = report;
  saveDraft();
  return enqueue(async () => {
    if (report === null) {
      drawZone(null);
      await runLines(text, tz, options);
    } else {
      const zoneArgs = ["--zone" + (report === "" ? "" : "=" + report)];
      const printed = await runOnce(zoneArgs, tz, new Uint8Array());
      show(printed);
      wrapAtSpaces(result);
      showAnswers(null, false);
      drawZone(printed.status === 0 ? printed.out : null, report);
    }
  });
};

// The parameters of the page's link, by name.
const linkParameters = () => {
  const p = Object.create(null);
  for (const pair of location.hash.slice(1).split("&")) {
    const equals = pair.indexOf("=");
    if (equals > 0) p[pair.slice(0, equals)] = decodeParameter(pair.slice(equals + 1));
  }
  return p;
};

// Runs what the page's address says, when it is a link of the box's.
const runLink = () => {
  const p = linkParameters();
  if (p.try === undefined && p.zone === undefined) return;
  zone.value = p.tz !== undefined ? p.tz : browserZone();
  if (p.try !== undefined) {
    lines.value = p.try;
    cache.checked = p.cache === "1";
    explainAll.checked = p.explain === "1" || p.explain === "steps";
    explainSteps = p.explain === "steps";
  }
  if (p.zone !== undefined) year.value = p.zone;
  run(p.zone !== undefined ? p.zone : null);
  box.scrollIntoView({ block: "nearest" });
};
