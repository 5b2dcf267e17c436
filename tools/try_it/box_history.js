// Back and Forward keep what the box holds. What was typed is kept in the state of the page's
// entry of the history, so a page opened again from the history gets it back; and an entry the
// page has seen before (it has that state) is a step back or forward, which leaves the box alone,
// while a link followed for the first time runs what it says.
let draftTimer = 0;

const draft = () => ({
  lines: lines.value,
  zone: zone.value,
  year: year.value,
  cache: cache.checked,
  explain: explainAll.checked,
});

const saveDraft = () => {
  clearTimeout(draftTimer);
  try {
    history.replaceState({ ...(history.state || {}), tryIt: draft() }, "");
  } catch (e) {
    // a history that keeps no state: the box still works, without this
  }
};

const saveDraftSoon = () => {
  clearTimeout(draftTimer);
  draftTimer = setTimeout(saveDraft, 300);
};

const savedDraft = () => (history.state && history.state.tryIt) || null;

const restoreDraft = (d) => {
  lines.value = d.lines;
  zone.value = d.zone;
  year.value = d.year;
  cache.checked = d.cache;
  explainAll.checked = d.explain;
  fit();
};

// A change of the page's address: a link followed runs; Back and Forward keep the box.
const onHashChange = () => {
  if (savedDraft()) return;
  runLink();
  saveDraft();
};

// The box as the page opens: as it was left, when the page comes back from the history, else as
// its link says.
const openBox = () => {
  const d = savedDraft();
  if (!d) {
    runLink();
    saveDraft();
    return;
  }
  restoreDraft(d);
  const p = linkParameters();
  if (p.zone !== undefined) run(year.value.trim());
  else if (p.try !== undefined) run();
};
