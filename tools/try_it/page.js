// The "Try it" box of the user guide. It runs the chronomark command, compiled to WebAssembly with
// the module linked in (tools/try_it), as a WASI program: the box's lines are its standard input,
// its zone field is TZ in its environment, its options are arguments (--show-cache, --explain,
// --zone=YEAR). Each run starts the program afresh, as the command is started afresh with --tz.
// Nothing is fetched: the program and the zone table are inside the page, gzip-compressed and in
// base64, with the list of the guide's examples.
//
//   UserGuide.html#try=LINES&tz=TZ[&cache=1][&explain=1]
//                                              runs LINES in zone TZ when the page opens (with
//                                              --show-cache; with each result's explanation)
//   UserGuide.html#zone=YEAR&tz=TZ             explains zone TZ and YEAR's changes of the clocks
//
// The page's script is this folder's scripts in the order scripts/make_dist.py lists them, as one
// function body: each file's names are seen by the files after it. This one holds the limits and
// the box's fields.
const MAX_INPUT = 262144; // bytes of lines, zone and year together that a run takes
const MAX_OUTPUT = 1048576; // bytes of results and of warnings that a run shows
const MAX_EXPLAINED = 16777216; // bytes of output with the steps kept to find each line's part
const DAY = 86400;
const encoder = new TextEncoder();
const decoder = new TextDecoder();
const $ = (id) => document.getElementById(id);
// The bytes of gzip data in base64, as the page carries the program and the zone table.
const unpack = async (base64) => {
  const packed = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Uint8Array(await new Response(stream).arrayBuffer());
};
const box = $("try-it");
const lines = $("try-lines");
const zone = $("try-zone");
const cache = $("try-cache");
const year = $("try-year");
const explainAll = $("try-explain");
// With every line explained, whether the steps under each answer come too (--explain=steps).
let explainSteps = false;
const result = $("try-result");
const warnings = $("try-warnings");
const answers = $("try-answers");
const unpaired = $("try-unpaired");
const picture = $("try-picture");
