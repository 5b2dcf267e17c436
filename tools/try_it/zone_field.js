// The zone field: the zone names it offers, and the command's warnings about what it holds.
const fillZoneNames = async () => {
  const table = await zoneTable;
  const list = $("try-zones");
  for (const name of table.names) {
    const option = document.createElement("option");
    option.value = name;
    list.append(option);
  }
};

// The command's warnings `err`, each line as printed, but its advice on a zone that names none:
// that one ends with the words of the button for this computer's zone, and those words are the
// button here.
const showWarnings = (err) => {
  const here = $("try-zone-reset").textContent;
  const lines = err.split("\n");
  const advised = lines.findIndex((line) => line.endsWith(" " + here));
  if (advised < 0) {
    warnings.textContent = err;
    return;
  }
  warnings.textContent = lines.filter((_, i) => i !== advised).join("\n");
  const p = document.createElement("p");
  const button = document.createElement("button");
  button.type = "button";
  button.textContent = here;
  button.addEventListener("click", () => {
    zone.value = browserZone();
    run();
  });
  const words = lines[advised].replace(/^chronomark: warning: /, "");
  p.append(words.slice(0, -here.length), button, ".");
  warnings.append(p);
};
