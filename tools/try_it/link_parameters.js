// The parameters of a link to the page (#try=...&tz=...), written and read as UTF-8 bytes.
const hex = (b) => "%" + b.toString(16).toUpperCase().padStart(2, "0");
// A link's parameter: the UTF-8 bytes, those other than letters, digits and -_.!~*'() as %XX
// (an unpaired surrogate is U+FFFD's).
const encodeParameter = (s) =>
  Array.from(encoder.encode(s), (b) => {
    const c = String.fromCharCode(b);
    return /[A-Za-z0-9\-_.!~*'()]/.test(c) ? c : hex(b);
  }).join("");

// A link's parameter: %XX are bytes, everything else is itself, and the bytes are read as UTF-8
// (a malformed sequence reads as U+FFFD).
const decodeParameter = (s) => {
  const bytes = [];
  for (const [, code, text] of s.matchAll(/%([0-9A-Fa-f]{2})|(%|[^%]+)/g)) {
    if (code) bytes.push(parseInt(code, 16));
    else for (const b of encoder.encode(text)) bytes.push(b);
  }
  return decoder.decode(new Uint8Array(bytes));
};
