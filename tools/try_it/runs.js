// The box's runs: its lines or its zone report, one run at a time, and the link to the last one;
// and the run a link to the page asks for.
let runs = 0;
let queue = Promise.resolve();

// Room for the lines there are, up to a dozen.
const fit = () => {
  lines.rows = Math.min(Math.max(lines.value.split("\n").length, 3), 12);
};

const show = (out, err, status) => {
  result.textContent = out;
  result.dataset.exitStatus = status;
  warnings.textContent = err;
  warnings.hidden = err === "";
};

// The link that runs what the box ran last.
const linkTo = (report, text, tz) => {
  const e = encodeParameter;
  const first =
    report === null ? "try=" + e(text) + (cache.checked ? "&cache=1" : "") : "zone=" + e(report);
  $("try-link").href = "#" + first + "&tz=" + e(tz);
  $("try-link").hidden = false;
};

// Runs the box's lines, or explains its zone when `report` is a year ("": this year).
const run = (report = null) => {
  const text = lines.value;
  const tz = zone.value;
  fit();
  const options = cache.checked ? ["--show-cache"] : [];
  const args = report === null ? options : ["--zone" + (report === "" ? "" : "=" + report)];
  const input = report === null ? encoder.encode(text) : new Uint8Array();
  const size = [tz, ...args].reduce((n, s) => n + encoder.encode(s).length, input.length);
  linkTo(report, text, tz);
  queue = queue.then(async () => {
    if (size > MAX_INPUT) {
      const limit = "The box takes up to " + MAX_INPUT + " bytes of lines, zone and year";
      show("", limit + "; these are " + size + ".\n", "");
    } else {
      const r = await runCommand(args, tz === "" ? null : tz, input);
      if (r.failure) {
        show("", "The module stopped: " + r.failure + "\n", "");
      } else {
        const first = "(the page shows the first " + MAX_OUTPUT + " bytes of them)\n";
        const cut = (sink) => (sink.cut ? first : "");
        show(r.out.text(), r.err.text() + cut(r.out) + cut(r.err), r.status);
      }
    }
  }).catch((e) => {
    show("", "The box cannot run here: " + e + "\n", "");
  }).finally(() => {
    box.dataset.runs = ++runs;
  });
  return queue;
};

const runLink = () => {
  const p = Object.create(null);
  for (const pair of location.hash.slice(1).split("&")) {
    const equals = pair.indexOf("=");
    if (equals > 0) p[pair.slice(0, equals)] = decodeParameter(pair.slice(equals + 1));
  }
  if (p.try === undefined && p.zone === undefined) return;
  zone.value = p.tz !== undefined ? p.tz : browserZone();
  if (p.zone !== undefined) {
    year.value = p.zone;
    run(p.zone);
  } else {
    lines.value = p.try;
    cache.checked = p.cache === "1";
    run();
  }
  box.scrollIntoView();
};
