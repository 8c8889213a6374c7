// Makes the page installable and playable without a network: the manifest is linked when the
// page's shell does not link it, and the service worker (sw.js) is registered once the game's
// files have all arrived (they are loaded when the runtime starts), so its copies of them come
// from the browser's cache instead of a second download.
(function () {
  if (typeof window === 'undefined' || typeof document === 'undefined') return;
  if (!document.querySelector('link[rel="manifest"]')) {
    const link = document.createElement('link');
    link.rel = 'manifest';
    link.href = 'farm.webmanifest';
    document.head.appendChild(link);
  }
  if (!('serviceWorker' in navigator)) return;
  const before = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function () {
    if (before) before.apply(this, arguments);
    navigator.serviceWorker.register('sw.js').catch((e) => {
      // Plain HTTP from another address: the game plays, it just cannot be installed.
      console.warn('farm: the game cannot be kept for offline play here (' + e.message + ')');
    });
  };
})();
