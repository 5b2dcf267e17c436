// The "Try it" box of the user guide. It runs the chronomark command, compiled to WebAssembly with
// the module linked in (tools/try_it), as a WASI program: the box's lines are its standard input,
// its zone field is TZ in its environment, its options are arguments (--show-cache, --zone=YEAR).
// Each run starts the program afresh, as the command is started afresh with --tz. Nothing is
// fetched: the program is inside the page, gzip-compressed and in base64.
//
//   UserGuide.html#try=LINES&tz=TZ[&cache=1]   runs LINES in zone TZ when the page opens
//   UserGuide.html#zone=YEAR&tz=TZ             explains zone TZ and YEAR's changes of the clocks
"use strict";
(() => {
  const MAX_INPUT = 262144; // bytes of lines, zone and year together that a run takes
  const MAX_OUTPUT = 1048576; // bytes of results and of warnings that a run shows
  const DAY = 86400;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const $ = (id) => document.getElementById(id);
  const box = $("try-it");
  if (!box) return;
  const lines = $("try-lines");
  const zone = $("try-zone");
  const cache = $("try-cache");
  const year = $("try-year");
  const result = $("try-result");
  const warnings = $("try-warnings");

  // --- The browser's zone as one rule, the way the module reads a zone ---------------------------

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

  // --- Running the command ---------------------------------------------------------------------

  class Exit {
    constructor(code) {
      this.code = code;
    }
  }

  // Bytes written to standard output or error, the first MAX_OUTPUT of them kept.
  class Sink {
    constructor() {
      this.parts = [];
      this.size = 0;
      this.cut = false;
    }
    add(bytes) {
      const room = MAX_OUTPUT - this.size;
      if (bytes.length > room) this.cut = true;
      const kept = bytes.slice(0, Math.max(room, 0));
      this.parts.push(kept);
      this.size += kept.length;
    }
    text() {
      const all = new Uint8Array(this.size);
      let at = 0;
      for (const p of this.parts) {
        all.set(p, at);
        at += p.length;
      }
      return decoder.decode(all);
    }
  }

  // The WASI calls the program makes, over its memory, its arguments, environment and input.
  // Files other than the three standard ones do not exist.
  const wasiImports = (memory, args, env, input, out, err) => {
    const EBADF = 8;
    const ENOENT = 44;
    const ESPIPE = 70;
    const view = () => new DataView(memory().buffer);
    const bytes = () => new Uint8Array(memory().buffer);
    const strings = (list) => list.map((s) => encoder.encode(s + "\0"));
    const argv = strings(["chronomark", ...args]);
    const environ = strings(env);
    const put = (list, pointers, buffer) => {
      list.forEach((s, i) => {
        view().setUint32(pointers + 4 * i, buffer, true);
        bytes().set(s, buffer);
        buffer += s.length;
      });
      return 0;
    };
    const sizes = (list, countAt, sizeAt) => {
      view().setUint32(countAt, list.length, true);
      view().setUint32(sizeAt, list.reduce((n, s) => n + s.length, 0), true);
      return 0;
    };
    // Calls f(address, length) for each buffer of an iovec list; the total goes to doneAt.
    const each = (iovs, count, doneAt, f) => {
      let done = 0;
      for (let i = 0; i < count; ++i) {
        done += f(view().getUint32(iovs + 8 * i, true), view().getUint32(iovs + 8 * i + 4, true));
      }
      view().setUint32(doneAt, done, true);
      return 0;
    };
    let read = 0;
    return {
      args_get: (pointers, buffer) => put(argv, pointers, buffer),
      args_sizes_get: (countAt, sizeAt) => sizes(argv, countAt, sizeAt),
      environ_get: (pointers, buffer) => put(environ, pointers, buffer),
      environ_sizes_get: (countAt, sizeAt) => sizes(environ, countAt, sizeAt),
      clock_time_get: (id, precision, at) => {
        view().setBigUint64(at, BigInt(Date.now()) * 1000000n, true);
        return 0;
      },
      fd_read: (fd, iovs, count, doneAt) => {
        if (fd !== 0) return EBADF;
        return each(iovs, count, doneAt, (address, length) => {
          const n = Math.min(length, input.length - read);
          bytes().set(input.subarray(read, read + n), address);
          read += n;
          return n;
        });
      },
      fd_write: (fd, iovs, count, doneAt) => {
        const sink = fd === 1 ? out : fd === 2 ? err : null;
        if (!sink) return EBADF;
        return each(iovs, count, doneAt, (address, length) => {
          sink.add(bytes().subarray(address, address + length));
          return length;
        });
      },
      fd_close: (fd) => (fd <= 2 ? 0 : EBADF),
      fd_fdstat_get: (fd, at) => {
        if (fd > 2) return EBADF;
        bytes().fill(0, at, at + 24);
        view().setUint8(at, 2); // a character device
        return 0;
      },
      fd_filestat_get: (fd, at) => {
        if (fd > 2) return EBADF;
        bytes().fill(0, at, at + 64);
        view().setUint8(at + 16, 2);
        return 0;
      },
      fd_prestat_get: () => EBADF, // no directories: no file can be opened
      fd_prestat_dir_name: () => EBADF,
      fd_seek: () => ESPIPE,
      path_filestat_get: () => ENOENT,
      path_open: () => ENOENT,
      proc_exit: (code) => {
        throw new Exit(code);
      },
    };
  };

  const program = (async () => {
    const data = $("try-it-program").textContent;
    const packed = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
    return WebAssembly.compile(await new Response(stream).arrayBuffer());
  })();
  program.catch(() => {}); // a run says why it cannot run

  // Runs the command once: { out, err, status } or { failure } when it did not end as a program.
  const runCommand = async (args, tz, input) => {
    const out = new Sink();
    const err = new Sink();
    let instance = null;
    const memory = () => instance.exports.memory;
    const env = tz === null ? [] : ["TZ=" + tz];
    const imports = { wasi_snapshot_preview1: wasiImports(memory, args, env, input, out, err) };
    instance = await WebAssembly.instantiate(await program, imports);
    let status = 0;
    try {
      instance.exports._start();
    } catch (e) {
      if (!(e instanceof Exit)) return { failure: String(e) };
      status = e.code;
    }
    return { out, err, status };
  };

  // --- The box ---------------------------------------------------------------------------------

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

  const hex = (b) => "%" + b.toString(16).toUpperCase().padStart(2, "0");
  // A link's parameter: the UTF-8 bytes, those other than letters, digits and -_.!~*'() as %XX
  // (an unpaired surrogate is U+FFFD's).
  const encodeParameter = (s) =>
    Array.from(encoder.encode(s), (b) => {
      const c = String.fromCharCode(b);
      return /[A-Za-z0-9\-_.!~*'()]/.test(c) ? c : hex(b);
    }).join("");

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

  // A link's parameter: %XX are bytes, everything else is itself, and the bytes are read as UTF-8
  // (a malformed sequence reads as U+FFFD).
  const decodeParameter = (s) => {
    const bytes = [];
    for (const [, code, text] of s.matchAll(/%([0-9A-Fa-f]{2})|(%|[^%]+)/g)) {
      if (code) bytes.push(parseInt(code, 16));
      else for (const b of encoder.encode(text)) bytes.push(b);
    }
    return decoder.decode(new Uint8Array(bytes));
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

  // Loads an example of the guide into the box and runs it: its options into the fields, its
  // EXPR arguments, or the lines it gives its standard input, into the lines.
  const runExample = (example, block) => {
    const words = example.args;
    const expressions = [];
    let report = null;
    let tz = null;
    cache.checked = false;
    for (let i = 0; i < words.length; ++i) {
      const w = words[i];
      if (w === "--tz") tz = words[++i] ?? "";
      else if (w.startsWith("--tz=")) tz = w.slice(5);
      else if (w === "--no-tz") tz = "";
      else if (w === "--show-cache") cache.checked = true;
      else if (w === "--zone") report = /^[0-9]+$/.test(words[i + 1] || "") ? words[++i] : "";
      else if (w.startsWith("--zone=")) report = w.slice(7);
      else expressions.push(w);
    }
    if (example.stdin) expressions.push(...example.stdin.replace(/\n$/, "").split("\n"));
    zone.value = tz ?? browserZone();
    if (report !== null) year.value = report;
    else lines.value = expressions.join("\n");
    block.after(box);
    box.scrollIntoView({ block: "nearest" });
    return run(report);
  };

  // A button before every "$ chronomark" line of the guide's examples (scripts/guide_examples.py
  // lists them, in the guide's order, with the words of each command line).
  const addExampleButtons = () => {
    const examples = JSON.parse($("try-it-examples").textContent);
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
          button.setAttribute("aria-label", button.title);
          button.addEventListener("click", () => runExample(example, code.parentNode));
          code.append(button);
        }
        code.append(line + "\n");
      }
    }
  };

  box.addEventListener("submit", (e) => {
    e.preventDefault();
    run();
  });
  lines.addEventListener("keydown", (e) => {
    if (e.key === "Enter" && !e.shiftKey) {
      e.preventDefault();
      run();
    }
  });
  $("try-zone-report").addEventListener("click", () => run(year.value.trim()));
  $("try-zone-reset").addEventListener("click", () => {
    zone.value = browserZone();
  });
  window.addEventListener("hashchange", runLink);

  zone.value = browserZone();
  year.value = String(new Date().getFullYear());
  box.hidden = false;
  addExampleButtons();
  runLink();
})();
