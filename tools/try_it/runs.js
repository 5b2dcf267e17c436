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

// Runs the command once with `args`, zone `tz` ("": TZ unset) and the bytes `input`: what it
// printed, { out, err, status }, or the page's own message in err, with status "".
const runOnce = async (args, tz, input) => {
  const size = [tz, ...args].reduce((n, s) => n + encoder.encode(s).length, input.length);
  if (size > MAX_INPUT) {
    const limit = "The box takes up to " + MAX_INPUT + " bytes of lines, zone and year";
    return { out: "", err: limit + "; these are " + size + ".\n", status: "" };
  }
  const r = await runCommand(args, tz === "" ? null : tz, input);
  if (r.failure) return { out: "", err: "The module stopped: " + r.failure + "\n", status: "" };
  const first = "(the page shows the first " + MAX_OUTPUT + " bytes of them)\n";
  const cut = (sink) => (sink.cut ? first : "");
  return { out: r.out.text(), err: r.err.text() + cut(r.out) + cut(r.err), status: r.status };
};

// What the command printed: its output, and its warnings.
const show = ({ out, err, status }) => {
  result.textContent = out;
  result.hidden = false;
  result.dataset.exitStatus = status;
  showWarnings(err);
  warnings.hidden = warnings.textContent === "";
};

// The link that runs what the box ran last.
const linkTo = (report, text, tz) => {
  const e = encodeParameter;
  const options = (cache.checked ? "&cache=1" : "") + (explainAll.checked ? "&explain=1" : "");
  const first = report === null ? "try=" + e(text) + options : "zone=" + e(report);
  $("try-link").href = "#" + first + "&tz=" + e(tz);
  $("try-link").hidden = false;
};

// Runs the box's lines, or explains its zone when `report` is a year ("": this year).
const run = (report = null) => {
  const text = lines.value;
  const tz = zone.value;
  fit();
  const options = cache.checked ? ["--show-cache"] : [];
  // Every line explained: the output is the command's with --explain, as the guide shows it.
  const explaining = report === null && explainAll.checked;
  const zoneArgs = ["--zone" + (report === "" ? "" : "=" + report)];
  const args = report !== null ? zoneArgs : explaining ? [...options, "--explain"] : options;
  const input = report === null ? encoder.encode(text) : new Uint8Array();
  linkTo(report, text, tz);
  saveDraft();
  return enqueue(async () => {
    const printed = await runOnce(args, tz, input);
    show(printed);
    if (report === null) {
      drawZone(null);
      showAnswers(text, printed, tz, options, explaining);
    } else {
      showAnswers(null);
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

const runLink = () => {
  const p = linkParameters();
  if (p.try === undefined && p.zone === undefined) return;
  zone.value = p.tz !== undefined ? p.tz : browserZone();
  if (p.zone !== undefined) {
    year.value = p.zone;
    run(p.zone);
  } else {
    lines.value = p.try;
    cache.checked = p.cache === "1";
    explainAll.checked = p.explain === "1";
    run();
  }
  box.scrollIntoView();
};
