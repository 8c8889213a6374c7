#include "platform/storage/files/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's shell (farmFlushSaves) owns the copy: it knows whether the browser keeps storage for
// the page at all and says so on the page when it does not.
EM_JS(void, farm_flush_saves_to_browser, (), {
  if (Module['farmFlushSaves']) Promise.resolve().then(Module['farmFlushSaves']);
});
#endif

namespace engine {

void FlushSavesToBrowser() {
#ifdef __EMSCRIPTEN__
  farm_flush_saves_to_browser();
#endif
}

}  // namespace engine
