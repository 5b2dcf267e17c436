// The browser's zone as one rule, the way the module reads a zone: the TZ value of this year's
// offsets and changes of the clocks, found with the browser's own clock.

// Seconds east of UTC at the instant t (seconds), by the browser's own zone.
const offsetAt = (t) => -new Date(t * 1000).getTimezoneOffset() * 60;

const two = (n) => String(n).padStart(2, "0");
// "<+0530>" for 19800 s east, "<-03>" for -10800.
const zoneName = (east) => {
  const a = Math.abs(east);
  const minutes = Math.floor(a / 60) % 60;
  const hours = two(Math.floor(a / 3600));
  return "<" + (east < 0 ? "-" : "+") + hours + (minutes ? two(minutes) : "") + ">";
};
// A TZ time: hours, then :mm and :ss where they are not zero.
const clock = (s) => {
  const a = Math.abs(s);
  let text = (s < 0 ? "-" : "") + Math.floor(a / 3600);
  if (a % 3600) text += ":" + two(Math.floor(a / 60) % 60) + (a % 60 ? ":" + two(a % 60) : "");
  return text;
};
// A TZ offset is what is added to local time to get UTC.
const tzOffset = (east) => clock(-east);

// The change at instant t from the offset `from`, as Mm.w.d[/time] of the clock before it.
const ruleDate = (t, from) => {
  const wall = new Date((t + from) * 1000);
  const y = wall.getUTCFullYear();
  const m = wall.getUTCMonth();
  const d = wall.getUTCDate();
  const monthDays = new Date(Date.UTC(y, m + 1, 0)).getUTCDate();
  const week = d + 7 > monthDays ? 5 : Math.ceil(d / 7);
  const seconds = wall.getUTCHours() * 3600 + wall.getUTCMinutes() * 60 + wall.getUTCSeconds();
  const time = seconds === 7200 ? "" : "/" + clock(seconds);
  return "M" + (m + 1) + "." + week + "." + wall.getUTCDay() + time;
};

// This year's changes of the browser's clock, found a day at a time and then to the second.
const changesOf = (y) => {
  const changes = [];
  const end = Date.UTC(y + 1, 0, 1) / 1000;
  let t = Date.UTC(y, 0, 1) / 1000;
  let before = offsetAt(t);
  for (; t < end; t += DAY) {
    const after = offsetAt(t + DAY);
    if (after === before) continue;
    let lo = t;
    let hi = t + DAY;
    while (hi - lo > 1) {
      const mid = lo + Math.floor((hi - lo) / 2);
      if (offsetAt(mid) === before) lo = mid;
      else hi = mid;
    }
    changes.push({ at: hi, from: before, to: after });
    before = after;
  }
  return changes;
};

// The TZ value of the browser's zone: this year's two offsets and their changes as the rule of
// every year, the later offset east taken as daylight time; one offset when the zone has no
// such pair of changes this year (the one in use now).
const browserZone = () => {
  const changes = changesOf(new Date().getFullYear());
  const [a, b] = changes;
  if (changes.length !== 2 || a.from !== b.to || a.to !== b.from) {
    const east = offsetAt(Math.floor(Date.now() / 1000));
    return east === 0 ? "UTC0" : zoneName(east) + tzOffset(east);
  }
  const std = Math.min(a.from, a.to);
  const dst = Math.max(a.from, a.to);
  const [start, end] = a.to === dst ? [a, b] : [b, a];
  const dstOffset = dst - std === 3600 ? "" : tzOffset(dst);
  const rule = ruleDate(start.at, start.from) + "," + ruleDate(end.at, end.from);
  return zoneName(std) + tzOffset(std) + zoneName(dst) + dstOffset + "," + rule;
};
