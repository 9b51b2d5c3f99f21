// The one place where the browser's answers and the desktop's are made comparable. Both print JSON with the
// same library and the same game code; what may still differ is the last digits of a float computed through
// the C library's maths (glibc on the desktop, emscripten's musl in the page). So numbers that are not whole
// are rounded to 6 significant digits, well under a float's 7, before two answers are compared; every
// other value, key order included, must be exactly equal.
'use strict';

const kDigits = 6;

function roundFloats(value) {
  if (typeof value === 'number') return Number.isInteger(value) ? value : Number(value.toPrecision(kDigits));
  if (Array.isArray(value)) return value.map(roundFloats);
  if (value && typeof value === 'object') {
    const out = {};
    for (const [k, v] of Object.entries(value)) out[k] = roundFloats(v);
    return out;
  }
  return value;
}

// 'same' (the texts equal), 'rounded' (equal once floats are rounded) or 'different'.
function compareAnswers(desktopText, browserText) {
  if (desktopText === browserText) return 'same';
  let a, b;
  try {
    a = JSON.parse(desktopText);
    b = JSON.parse(browserText);
  } catch {
    return 'different';
  }
  return JSON.stringify(roundFloats(a)) === JSON.stringify(roundFloats(b)) ? 'rounded' : 'different';
}

module.exports = {
  roundFloats,
  compareAnswers
};
