// The page's address says what the box holds: its lines, zone and options, and the year when it
// showed the zone last, as a link of the box does, kept up as they are typed. A reload, or the
// page opened again from the history, shows what the address says; a link followed, Back and
// Forward run what theirs say. A ▶, which replaces the lines, first adds an entry to the history,
// so that Back brings the lines back as they were.
let draftTimer = 0;
let lastReport = null; // the year of the zone's report the box showed last; null: its lines
let applied = location.hash; // the address the box holds, so that one change is run once

const boxAddress = () => linkOf(lastReport, lines.value, zone.value);

// Writes the box into the current entry of the history (`push`: into a new one).
const writeAddress = (push) => {
  clearTimeout(draftTimer);
  const address = boxAddress();
  if (address === location.hash) return;
  try {
    if (push) history.pushState(history.state, "", address);
    else history.replaceState(history.state, "", address);
    applied = location.hash;
  } catch (e) {
    // an address that cannot change (a page opened in a frame of another origin): the box works
  }
};

const saveDraft = () => writeAddress(false);
const pushDraft = () => writeAddress(true);

const saveDraftSoon = () => {
  clearTimeout(draftTimer);
  draftTimer = setTimeout(saveDraft, 300);
};

// A link followed, Back or Forward: the box runs what the address says; an address of no run (a
// heading's) leaves it as it is.
const onAddressChange = () => {
  if (location.hash === applied) return;
  applied = location.hash;
  clearTimeout(draftTimer);
  runLink();
};

const openBox = runLink;
