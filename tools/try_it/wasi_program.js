// Running the command: the WASI calls the program makes, and one run of it.
class Exit {
  constructor(code) {
    this.code = code;
  }
}

// Bytes written to standard output or error, the first `keep` of them kept.
class Sink {
  constructor(keep) {
    this.keep = keep;
    this.parts = [];
    this.size = 0;
    this.cut = false;
  }
  add(bytes) {
    const room = this.keep - this.size;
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

// The directory calls, over the open files `files` of wasiImports: a directory's entries, and
// where a link of the zoneinfo tree leads.
const directoryImports = (view, bytes, files, table, pathAt) => {
  const [EBADF, EINVAL, ENOTDIR, ROOT] = [8, 28, 54, 3];
  // One entry of a directory as fd_readdir writes it: its cookie, number, name's length, type, and
  // the name after 24 bytes.
  const DIRENT = 24;
  const direntOf = ({ name, type }, next) => {
    const bytesOfName = encoder.encode(name);
    const record = new Uint8Array(DIRENT + bytesOfName.length);
    const fields = new DataView(record.buffer);
    fields.setBigUint64(0, BigInt(next), true);
    fields.setBigUint64(8, BigInt(next), true);
    fields.setUint32(16, bytesOfName.length, true);
    fields.setUint8(20, type);
    record.set(bytesOfName, DIRENT);
    return record;
  };
  return {
    // The entries from `cookie` on, as many as the buffer holds, the last one cut where it ends.
    fd_readdir: (fd, buffer, length, cookie, usedAt) => {
      const f = files.get(fd);
      if (!f) return EBADF;
      if (!f.directory) return ENOTDIR;
      const entries = f.folder === null ? [] : folderEntries(table, f.folder);
      let used = 0;
      for (let i = Number(cookie); i < entries.length && used < length; ++i) {
        const record = direntOf(entries[i], i + 1);
        const n = Math.min(record.length, length - used);
        bytes().set(record.subarray(0, n), buffer + used);
        used += n;
      }
      view().setUint32(usedAt, used, true);
      return 0;
    },
    path_readlink: (fd, address, length, buffer, size, usedAt) => {
      if (fd !== ROOT) return EBADF;
      const target = linkAt(table, pathAt(address, length));
      if (target === null) return EINVAL;
      const written = encoder.encode(target).subarray(0, size);
      bytes().set(written, buffer);
      view().setUint32(usedAt, written.length, true);
      return 0;
    },
  };
};

// The WASI calls the program makes, over its memory, its arguments, environment and input, and
// the zone files of `table` (zone_files.js) in the directory "/", its one directory (file 3).
const wasiImports = (memory, args, env, input, out, err, table) => {
  const EBADF = 8;
  const EISDIR = 31;
  const ENOENT = 44;
  const ENOTDIR = 54;
  const ESPIPE = 70;
  const [CHARACTER_DEVICE, DIRECTORY, REGULAR_FILE] = [2, 3, 4];
  const ROOT = 3;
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
  // The open files: standard input, output and error, the directory "/" and the zone files opened.
  const files = new Map([[0, { data: input, at: 0 }], [1, { sink: out }], [2, { sink: err }],
                         [ROOT, { directory: true, id: 0, folder: null }]]);
  let nextFile = ROOT + 1;
  const typeOf = (f) => (f.directory ? DIRECTORY : f.file ? REGULAR_FILE : CHARACTER_DEVICE);
  const pathAt = (address, length) => decoder.decode(bytes().slice(address, address + length));
  const lookUp = (fd, address, length) => (fd === ROOT ? zonePath(table, pathAt(address, length))
                                                     : undefined);
  const fileStat = (f, at) => {
    bytes().fill(0, at, at + 64);
    view().setBigUint64(at + 8, BigInt(f.id || 0), true); // the file's number
    view().setUint8(at + 16, typeOf(f));
    view().setBigUint64(at + 24, 1n, true); // links
    view().setBigUint64(at + 32, BigInt(f.file ? f.file.length : 0), true);
    return 0;
  };
  return {
    ...directoryImports(view, bytes, files, table, pathAt),
    args_get: (pointers, buffer) => put(argv, pointers, buffer),
    args_sizes_get: (countAt, sizeAt) => sizes(argv, countAt, sizeAt),
    environ_get: (pointers, buffer) => put(environ, pointers, buffer),
    environ_sizes_get: (countAt, sizeAt) => sizes(environ, countAt, sizeAt),
    clock_time_get: (id, precision, at) => {
      view().setBigUint64(at, BigInt(Date.now()) * 1000000n, true);
      return 0;
    },
    fd_read: (fd, iovs, count, doneAt) => {
      const f = files.get(fd);
      if (!f || f.sink) return EBADF;
      if (f.directory) return EISDIR;
      const data = f.data || f.file;
      return each(iovs, count, doneAt, (address, length) => {
        const n = Math.min(length, data.length - f.at);
        bytes().set(data.subarray(f.at, f.at + n), address);
        f.at += n;
        return n;
      });
    },
    fd_write: (fd, iovs, count, doneAt) => {
      const sink = files.get(fd)?.sink;
      if (!sink) return EBADF;
      return each(iovs, count, doneAt, (address, length) => {
        sink.add(bytes().subarray(address, address + length));
        return length;
      });
    },
    fd_close: (fd) => (fd > ROOT && files.delete(fd)) || fd <= 2 ? 0 : EBADF,
    fd_fdstat_get: (fd, at) => {
      const f = files.get(fd);
      if (!f) return EBADF;
      bytes().fill(0, at, at + 24);
      view().setUint8(at, typeOf(f));
      if (f.directory || f.file) {
        view().setBigUint64(at + 8, 0xffffffffffffffffn, true); // every right, on the file
        view().setBigUint64(at + 16, 0xffffffffffffffffn, true); // and on those opened from it
      }
      return 0;
    },
    fd_filestat_get: (fd, at) => (files.has(fd) ? fileStat(files.get(fd), at) : EBADF),
    fd_prestat_get: (fd, at) => {
      if (fd !== ROOT) return EBADF;
      view().setUint32(at, 0, true); // a directory
      view().setUint32(at + 4, 1, true); // its name's length: "/"
      return 0;
    },
    fd_prestat_dir_name: (fd, address, length) => {
      if (fd !== ROOT || length < 1) return EBADF;
      bytes()[address] = 0x2f;
      return 0;
    },
    fd_seek: () => ESPIPE,
    path_filestat_get: (fd, flags, address, length, at) => {
      const f = lookUp(fd, address, length);
      if (f === undefined) return EBADF;
      return f === null ? ENOENT : f.notDirectory ? ENOTDIR : fileStat(f, at);
    },
    path_open: (fd, dirflags, address, length, oflags, base, inheriting, fdflags, fdAt) => {
      const f = lookUp(fd, address, length);
      if (f === undefined) return EBADF;
      if (f === null) return ENOENT;
      if (f.notDirectory || (oflags & 2 && !f.directory)) return ENOTDIR; // 2: O_DIRECTORY
      files.set(nextFile, { ...f, at: 0 });
      view().setUint32(fdAt, nextFile++, true);
      return 0;
    },
    proc_exit: (code) => {
      throw new Exit(code);
    },
  };
};

const program = (async () => WebAssembly.compile(await unpack($("try-it-program").textContent)))();
program.catch(() => {}); // a run says why it cannot run

// Runs the command once: { out, err, status } or { failure } when it did not end as a program;
// the first `keep` bytes of its output are kept, MAX_OUTPUT of its warnings.
const runCommand = async (args, tz, input, keep) => {
  const out = new Sink(keep);
  const err = new Sink(MAX_OUTPUT);
  let instance = null;
  const memory = () => instance.exports.memory;
  const env = tz === null ? [] : ["TZ=" + tz];
  const none = { rules: new Map(), links: new Map(), copies: new Map(), entries: new Map() };
  const table = await zoneTable.catch(() => ({ ...none, ids: new Map(), names: [] }));
  const wasi = wasiImports(memory, args, env, input, out, err, table);
  const imports = { wasi_snapshot_preview1: wasi };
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
