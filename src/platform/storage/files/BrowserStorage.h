#pragma once
// The data folder of a web page lives in memory, mirrored to the browser's IndexedDB (IDBFS):
// what the game saves reaches the device only when the page copies it over. Natively files are
// on disk already and this does nothing.
namespace engine {

// Starts copying the data folder to IndexedDB once the current call into the program is over
// (so a save point committed after this call in the same notification goes with it). Copies
// asked for while one runs are made after it, as one.
void FlushSavesToBrowser();

}  // namespace engine
