#include "platform/device/BrowserVibration.h"

#include "platform/device/Vibration.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// 0 stops a running pulse. Browsers without a vibrator (or which refuse it before a tap) have no
// such call or ignore it.
EM_JS(void, farm_vibrate, (double milliseconds), {
  if (typeof navigator !== 'undefined' && navigator.vibrate) {
    try {
      navigator.vibrate(milliseconds);
    } catch (e) {
    }
  }
});
#endif

namespace engine {

void SendVibrationToBrowser() {
#ifdef __EMSCRIPTEN__
  Vibration::Get().Subscribe([](Vibration::Change change, const Vibration::Pulse& pulse) {
    farm_vibrate(change == Vibration::Change::Cancel ? 0.0 : static_cast<double>(pulse.milliseconds));
  });
#endif
}

}  // namespace engine
