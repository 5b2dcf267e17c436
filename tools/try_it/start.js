// The box's controls, and the box shown once the page's script runs.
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
