// The whole program installs to a home screen and starts with no network: its site is kept by a
// service worker, and the browser is asked to keep the diskettes made in it.
function keepSiteOffline(page) {
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service_worker.js').catch((error) => {
      page.offlineRefused = String(error);
    });
  }
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((kept) => { page.storagePersisted = kept; });
  }
}
