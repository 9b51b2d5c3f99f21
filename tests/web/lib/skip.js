// Thrown by a test that needs a part the page does not have yet; the runner reports it as skipped.
'use strict';
class Skip extends Error {}
function skip(what) { throw new Skip(what); }
module.exports = {
  Skip,
  skip
};
