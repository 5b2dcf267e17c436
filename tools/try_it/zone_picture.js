// "Show the zone" draws the year's offset from UTC, with each change of the clocks marked, as an
// SVG picture beside the report; the numbers are the report's own (the command's --zone).
const SVG = "http://www.w3.org/2000/svg";
const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];

// "+01:00" or "-03:30" as seconds east of UTC.
const utcOffset = (text) => {
  const [, sign, h, m] = /^([+-])(\d\d):(\d\d)$/.exec(text);
  return (sign === "-" ? -1 : 1) * (Number(h) * 3600 + Number(m) * 60);
};
const hoursText = (east) => "UTC" + (east < 0 ? "\u2212" : "+") + Math.abs(east) / 3600;
// The range of time values: from 1970-01-01 00:00:00 UTC to 2106-02-07 06:28:14 UTC.
const RANGE = [0, 4294967294];

// The report's standard offset and its changes of the clocks: { year, standard, changes: [{ at,
// before, after }] }, or null when the report does not read so. A change outside the range of
// time values is given as an instant.
const readReport = (report, askedYear) => {
  const standard = /^standard time: UTC([+-]\d\d:\d\d)/m.exec(report);
  if (!standard) return null;
  const listed = /^transitions of (\d+)/m.exec(report);
  const y = Number(listed ? listed[1] : askedYear) || new Date().getFullYear();
  const changes = [];
  const offset = "\\(UTC([+-]\\d\\d:\\d\\d)\\)";
  const wall = `wall clock: .*${offset} -> .*${offset}`;
  const change = new RegExp(`at (?:time value|instant) (\\d+),.*\n\\s+${wall}`, "g");
  for (const [, at, before, after] of report.matchAll(change)) {
    changes.push({ at: Number(at), before: utcOffset(before), after: utcOffset(after) });
  }
  return { year: y, standard: utcOffset(standard[1]), changes };
};

const element = (name, attributes, text) => {
  const e = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
};

// The picture of `zone` (readReport's): a step line of the offset through the year.
const zoneSvg = (zone) => {
  const [W, H, left, top, bottom] = [360, 170, 58, 14, 40];
  const start = Date.UTC(zone.year, 0, 1) / 1000;
  const end = Date.UTC(zone.year + 1, 0, 1) / 1000;
  const offsets = [zone.standard, ...zone.changes.flatMap((c) => [c.before, c.after])];
  const low = Math.min(...offsets) - 1800;
  const high = Math.max(...offsets) + 1800;
  const x = (t) => left + ((W - left - 8) * (t - start)) / (end - start);
  const y = (east) => top + ((H - top - bottom) * (high - east)) / (high - low);
  const changes = zone.changes.slice().sort((a, b) => a.at - b.at);
  let offset = changes.length ? changes[0].before : zone.standard;
  const says = [hoursText(offset) + " from 1 January"];
  const svg = element("svg", { viewBox: `0 0 ${W} ${H}`, role: "img", "font-size": 11 });
  for (let m = 0; m < 12; ++m) {
    const at = x(Date.UTC(zone.year, m, 1) / 1000);
    svg.append(element("line", { x1: at, x2: at, y1: top, y2: H - bottom, stroke: "#d0d7de" }));
    svg.append(element("text", { x: at + 2, y: H - bottom + 12, fill: "#59636e" }, MONTHS[m][0]));
  }
  for (const east of new Set(offsets)) {
    svg.append(element("text", { x: 2, y: y(east) + 4, fill: "#1f2328" }, hoursText(east)));
  }
  let path = `M${x(start)},${y(offset)}`;
  for (const c of changes) {
    path += `H${x(c.at)}V${y(c.after)}`;
    offset = c.after;
    const local = new Date((c.at + c.before) * 1000);
    const day = local.getUTCDate() + " " + MONTHS[local.getUTCMonth()];
    says.push(hoursText(c.after) + " from " + day);
    const inRange = c.at <= RANGE[1];
    if (!inRange) says[says.length - 1] += " (after the range of time values)";
    const mark = { cx: x(c.at), cy: y(c.after), r: 3.5, stroke: "#cf222e" };
    svg.append(element("circle", { ...mark, fill: inRange ? "#cf222e" : "#ffffff" }));
    const label = { x: Math.min(x(c.at) + 4, W - 44), y: H - 8, fill: "#cf222e" };
    svg.append(element("text", label, day));
  }
  path += `H${x(end)}`;
  for (const [at, edge, anchor] of [[RANGE[0], "starts", "start"], [RANGE[1], "ends", "end"]]) {
    if (at < start || at >= end) continue;
    const line = { x1: x(at), x2: x(at), y1: top, y2: H - bottom, stroke: "#59636e" };
    svg.append(element("line", { ...line, "stroke-dasharray": "3 2", class: "try-range-edge" }));
    const local = new Date(at * 1000);
    const day = local.getUTCDate() + " " + MONTHS[local.getUTCMonth()];
    const label = { x: x(at) + (anchor === "start" ? 2 : -2), y: top + 10, fill: "#59636e" };
    svg.append(element("text", { ...label, "text-anchor": anchor }, "time values " + edge));
    says.push("the range of time values " + edge + " on " + day + " (UTC)");
  }
  svg.prepend(element("title", {}, `Offset from UTC through ${zone.year}: ` + says.join(", ")));
  svg.append(element("path", { d: path, fill: "none", stroke: "#0969da", "stroke-width": 2 }));
  return svg;
};

// Draws the zone of the report `report` (null: no picture).
const drawZone = (report, askedYear) => {
  picture.textContent = "";
  const zone = report === null ? null : readReport(report, askedYear);
  picture.hidden = zone === null;
  if (zone) picture.append(zoneSvg(zone));
};
