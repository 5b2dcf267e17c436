// The box's controls, and the box shown once the page's script runs.
// On a touch screen Enter starts another line: its keyboard has no Shift+Enter.
const touchScreen = matchMedia("(pointer: coarse)");

box.addEventListener("submit", (e) => {
  e.preventDefault();
  run();
});
lines.addEventListener("keydown", (e) => {
  if (e.key === "Enter" && !e.shiftKey && !e.isComposing && !touchScreen.matches) {
    e.preventDefault();
    run();
  }
});
year.addEventListener("keydown", (e) => {
  if (e.key === "Enter") {
    e.preventDefault();
    run(year.value.trim());
  }
});
$("try-zone-report").addEventListener("click", () => run(year.value.trim()));
$("try-zone-reset").addEventListener("click", () => {
  zone.value = browserZone();
  saveDraft();
});
$("try-home").addEventListener("click", returnBox);
// Every explanation shown or hidden at once, without running again.
explainAll.addEventListener("change", () => {
  for (const row of answers.querySelectorAll("li")) {
    if (row.querySelector(".try-why")) setExplained(row, explainAll.checked);
  }
});
$("try-return").addEventListener("click", returnBox);
for (const field of [lines, zone, year, cache, explainAll]) {
  field.addEventListener("input", saveDraftSoon);
  field.addEventListener("change", saveDraft); // as the field is left: before a link is followed
}
window.addEventListener("pagehide", saveDraft);
window.addEventListener("popstate", onAddressChange);
window.addEventListener("hashchange", onAddressChange);

zone.value = browserZone();
year.value = String(new Date().getFullYear());
box.hidden = false;
// The contents lead to the box itself, not to its section's heading far above it.
for (const entry of document.querySelectorAll('a[href="#trying-expressions-in-this-page"]')) {
  entry.href = "#try-it";
}
addExampleButtons();
fillZoneNames().catch(() => {});
openBox();
