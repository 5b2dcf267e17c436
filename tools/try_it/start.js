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
$("try-return").addEventListener("click", returnBox);
for (const field of [lines, zone, year, cache, explainAll]) {
  field.addEventListener("input", saveDraftSoon);
}
window.addEventListener("pagehide", saveDraft);
window.addEventListener("hashchange", onHashChange);

zone.value = browserZone();
year.value = String(new Date().getFullYear());
box.hidden = false;
addExampleButtons();
fillZoneNames().catch(() => {});
openBox();
