// The zoneinfo directory the program sees: /usr/share/zoneinfo holds a file for every zone name of
// the table the page carries (scripts/zone_table.py). Each is a TZif file of version 2 that lists
// no changes of the clocks and ends, as its last line, with the rule of that zone's file where the
// page was made: the part of a zone file the module reads. So a zone name reads here as the
// command reads it on Linux.
const ZONEINFO = "usr/share/zoneinfo"; // as the program asks for it, within the directory "/"

// The table: a map of zone names to rules, in the table's order, and the folders the names are in.
const zoneTable = (async () => {
  const text = decoder.decode(await unpack($("try-it-zones").textContent));
  const rules = new Map();
  for (const line of text.split("\n")) {
    const tab = line.indexOf("\t");
    if (tab < 0) continue;
    for (const name of line.slice(tab + 1).split(" ")) rules.set(name, line.slice(0, tab));
  }
  const folders = new Set(["", "usr", "usr/share", ZONEINFO]);
  for (const name of rules.keys()) {
    for (let at = name.indexOf("/"); at > 0; at = name.indexOf("/", at + 1)) {
      folders.add(ZONEINFO + "/" + name.slice(0, at));
    }
  }
  return { rules, folders, names: [...rules.keys()].sort() };
})();
zoneTable.catch(() => {}); // a run without it finds no zone files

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

// What `path` (within "/", with "//", "." and ".." read as a POSIX system reads them) is:
// { directory: true }, { file: bytes, id }, { notDirectory: true } for a file's path ending in
// "/", or null: no such file.
const zonePath = (table, path) => {
  const parts = [];
  for (const part of path.split("/")) {
    if (part === "..") parts.pop();
    else if (part !== "" && part !== ".") parts.push(part);
  }
  const clean = parts.join("/");
  if (table.folders.has(clean)) return { directory: true, id: 0 };
  if (!clean.startsWith(ZONEINFO + "/")) return null;
  const name = clean.slice(ZONEINFO.length + 1);
  const rule = table.rules.get(name);
  if (rule === undefined) return null;
  if (/\/\.?$/.test(path)) return { notDirectory: true };
  return { file: tzifFile(rule), id: table.names.indexOf(name) + 1 };
};
