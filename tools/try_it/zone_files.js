// The zoneinfo directory the program sees: /usr/share/zoneinfo holds a file for every zone name of
// the table the page carries (scripts/zone_table.py), its links and copies as the zoneinfo tree
// holds them (posix/, right/, posixrules), and localtime, as /etc/localtime does, is the page's own
// zone. Each file is a TZif file of version 2 that lists no changes of the clocks and ends, as its
// last line, with the rule of that zone's file where the page was made: the part of a zone file the
// module reads. So a zone name reads here as the command reads it on Linux.
const ZONEINFO = "usr/share/zoneinfo"; // as the program asks for it, within the directory "/"
const LOCALTIME = "etc/localtime";
const [DIRECTORY_ENTRY, FILE_ENTRY, LINK_ENTRY] = [3, 4, 7]; // WASI's file types
const MAX_LINKS = 16; // links followed in one path, as a system stops at a loop

// The table: the rules of the files of their own, the links (those that are zone names apart),
// the folders copied whole with one rule (right/*), each folder's entries, and the zone names.
const zoneTable = (async () => {
  const text = decoder.decode(await unpack($("try-it-zones").textContent));
  const table = { rules: new Map(), links: new Map(), copies: new Map(), entries: new Map() };
  const names = [];
  const add = (name, type) => {
    const parts = name.split("/");
    for (let n = 0; n < parts.length; ++n) {
      const folder = parts.slice(0, n).join("/");
      if (!table.entries.has(folder)) table.entries.set(folder, new Map());
      table.entries.get(folder).set(parts[n], n + 1 < parts.length ? DIRECTORY_ENTRY : type);
    }
  };
  for (const line of text.split("\n")) {
    const tab = line.indexOf("\t");
    if (tab < 0) continue;
    const key = line.slice(0, tab);
    for (const name of line.slice(tab + 1).split(" ")) {
      if (key[0] === "=" || key[0] === "~") {
        table.links.set(name, key.slice(1));
        add(name, LINK_ENTRY);
        if (key[0] === "=") names.push(name);
      } else if (name.endsWith("/*")) {
        table.copies.set(name.slice(0, -2), key);
        add(name.slice(0, -2), DIRECTORY_ENTRY);
      } else {
        table.rules.set(name, key);
        add(name, FILE_ENTRY);
        names.push(name);
      }
    }
  }
  add("localtime", LINK_ENTRY);
  table.names = names.sort();
  table.ids = new Map([...table.rules.keys()].map((name, i) => [name, i + 1]));
  return table;
})();
zoneTable.catch(() => {}); // a run without it finds no zone files

// A name under the zoneinfo directory with its links followed: { rule, id } of a file,
// { folder } of a folder ("" is the directory), { localtime: true }, or null: no such name.
const resolveName = (table, name, copy = null) => {
  let parts = name === "" ? [] : name.split("/");
  for (let step = 0; step < MAX_LINKS; ++step) {
    const n = parts.findIndex((_, i) => table.links.has(parts.slice(0, i + 1).join("/")));
    if (n < 0) break;
    const target = table.links.get(parts.slice(0, n + 1).join("/"));
    parts = [...(target === "." ? [] : target.split("/")), ...parts.slice(n + 1)];
  }
  const resolved = parts.join("/");
  if (resolved === "localtime" && copy === null) return { localtime: true };
  if (table.rules.has(resolved)) {
    const id = table.ids.get(resolved);
    return copy === null ? { rule: table.rules.get(resolved), id } : { rule: copy.rule, id };
  }
  if (table.entries.has(resolved)) return { folder: resolved };
  if (copy === null && table.copies.has(parts[0])) {
    const rule = table.copies.get(parts[0]);
    const inner = resolveName(table, parts.slice(1).join("/"), { rule });
    if (inner && inner.rule !== undefined) return { rule, id: table.ids.size + inner.id };
    if (inner) return { folder: resolved };
  }
  return null;
};

// The entries of a folder under the zoneinfo directory, as [{ name, type }]; a copied folder
// holds what the directory holds.
const folderEntries = (table, folder) => {
  const own = table.entries.get(folder);
  const copied = own ? null : folder.split("/").slice(1).join("/");
  const entries = own || table.entries.get(copied) || new Map();
  return [...entries].map(([name, type]) => ({ name, type }));
};

const TZIF_HEADER = 44;
// A TZif file of version 2 with one type (UTC, standard time, no name) and no changes, then `rule`.
const tzifFile = (rule) => {
  const block = TZIF_HEADER + 7; // a header, one type of six bytes and one byte of names
  const footer = encoder.encode("\n" + rule + "\n");
  const file = new Uint8Array(2 * block + footer.length);
  for (const at of [0, block]) {
    file.set(encoder.encode("TZif2"), at);
    const counts = new DataView(file.buffer, at + 20, 24);
    counts.setUint32(16, 1); // types
    counts.setUint32(20, 1); // bytes of names
  }
  file.set(footer, 2 * block);
  return file;
};

// The folders above the zoneinfo directory, and /etc for localtime.
const OUTER_FOLDERS = new Set(["", "usr", "usr/share", "etc"]);

// What `path` (within "/", with "//", "." and ".." read as a POSIX system reads them) is:
// { directory: true, id, folder } (folder: the name under the zoneinfo directory, null outside
// it), { file: bytes, id }, { notDirectory: true } for a file's path ending in "/", or null: no
// such file. `link` is what the last part of the path links to, when it is a link.
const zonePath = (table, path) => {
  const parts = [];
  for (const part of path.split("/")) {
    if (part === "..") parts.pop();
    else if (part !== "" && part !== ".") parts.push(part);
  }
  const clean = parts.join("/");
  if (OUTER_FOLDERS.has(clean)) return { directory: true, id: 0, folder: null };
  let found;
  if (clean === LOCALTIME) found = { localtime: true };
  else if (clean === ZONEINFO) found = { folder: "" };
  else if (clean.startsWith(ZONEINFO + "/")) {
    found = resolveName(table, clean.slice(ZONEINFO.length + 1));
  }
  if (!found) return null;
  if (found.folder !== undefined) return { directory: true, id: 0, folder: found.folder };
  if (/\/\.?$/.test(path)) return { notDirectory: true };
  if (found.localtime) return { file: tzifFile(browserZone()), id: table.ids.size * 2 + 1 };
  return { file: tzifFile(found.rule), id: found.id };
};

// Where the link at `path` leads, as the absolute path a link of the zoneinfo tree holds; null
// when the path is no link.
const linkAt = (table, path) => {
  const clean = path.split("/").filter((p) => p !== "" && p !== ".").join("/");
  if (clean === ZONEINFO + "/localtime") return "/" + LOCALTIME;
  if (!clean.startsWith(ZONEINFO + "/")) return null;
  const target = table.links.get(clean.slice(ZONEINFO.length + 1));
  if (target === undefined) return null;
  return "/" + ZONEINFO + (target === "." ? "" : "/" + target);
};
