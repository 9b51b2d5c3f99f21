// The address every test opens the game with: the scripted mode on a fixed seed and day, the desktop's
// defaults for the host, and the runner's time server.
'use strict';

const kDate = '2026-12-24';

function gameParams(ctx, extra = {}) {
  return {
    script: 1,
    seed: 1,
    date: kDate,
    country: 'LANG_US',
    attribution: '0',
    ads: 's',
    'time-server': ctx.timeServer,
    ...extra
  };
}

// Every record of the game's database, as the browser holds it, read by a connection of its own.
function storedRecord(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
                         const open = indexedDB.open('mervalo');
                         open.onerror = () => reject(open.error);
                         open.onsuccess = () => {
                           const db = open.result;
                           const tx = db.transaction('prefs', 'readonly');
                           const keys = tx.objectStore('prefs').getAllKeys();
                           const values = tx.objectStore('prefs').getAll();
                           tx.oncomplete = () => {
                             db.close();
                             resolve(JSON.stringify(keys.result.map((k, i) => [k, values.result[i]])));
                           };
                           tx.onerror = () => reject(tx.error);
                         };
                       }));
}

module.exports = {
  gameParams,
  kDate,
  storedRecord
};
