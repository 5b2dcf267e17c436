// The zone field: the zone names it offers, and plain advice when what it holds names no zone.
let knownZones = null; // the table of zone_files.js, once it is read

const fillZoneNames = async () => {
  knownZones = await zoneTable;
  const list = $("try-zones");
  for (const name of knownZones.names) {
    const option = document.createElement("option");
    option.value = name;
    list.append(option);
  }
};

// Letters added, left out or changed to make a into b.
const editDistance = (a, b) => {
  let row = Array.from({ length: b.length + 1 }, (_, j) => j);
  for (let i = 1; i <= a.length; ++i) {
    const next = [i];
    for (let j = 1; j <= b.length; ++j) {
      next[j] = Math.min(row[j] + 1, next[j - 1] + 1, row[j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1));
    }
    row = next;
  }
  return row[b.length];
};

// The known name nearest to `name`, by its last part first ("berlin" is Europe/Berlin).
const nearestZone = (name) => {
  const key = name.toLowerCase();
  const last = key.slice(key.lastIndexOf("/") + 1);
  let best = null;
  let bestDistance = Infinity;
  for (const candidate of knownZones.names) {
    const c = candidate.toLowerCase();
    const lastPart = c.slice(c.lastIndexOf("/") + 1);
    const distance = Math.min(editDistance(key, c), editDistance(last, lastPart) + 1);
    if (distance < bestDistance) [best, bestDistance] = [candidate, distance];
  }
  return bestDistance <= Math.max(2, Math.floor(key.length / 3)) ? best : null;
};

// Advice for a zone `tz` that gave UTC because it names no zone file (the command's warnings
// `err` say so), or because it is a word that the names hold: what to type, and the button for
// this computer's zone. Null for other zones, and for paths.
const zoneAdvice = (tz, err) => {
  if (!knownZones || tz.length > 100) return null;
  const name = tz.replace(/^:/, "");
  if (name.startsWith("/")) return null; // a path: the command's warning says what it is
  const namesNoFile = /names a zone, and there is no zoneinfo file|which is a directory/.test(err);
  const aWord = /^[A-Za-z_]+$/.test(name) && /is not understood/.test(err);
  const near = namesNoFile || aWord ? nearestZone(name) : null;
  if (!namesNoFile && !near) return null;
  const p = document.createElement("p");
  const instead = near ? ", such as " + near : "";
  p.append(
    "\u201c" + name + "\u201d is not the name of a zone, so the module used UTC. Pick a name" +
      " from the list the zone field offers" + instead + ", type a TZ rule (such as" +
      " CET-1CEST,M3.5.0,M10.5.0/3), or use ",
  );
  const here = document.createElement("button");
  here.type = "button";
  here.textContent = "this computer's zone";
  here.addEventListener("click", () => {
    zone.value = browserZone();
    run();
  });
  p.append(here, ".");
  return p;
};
