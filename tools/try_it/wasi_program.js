// Running the command: the WASI calls the program makes, and one run of it.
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
