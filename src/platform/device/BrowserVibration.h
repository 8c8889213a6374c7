#pragma once
// A phone's browser vibrates through navigator.vibrate: the current world's vibration pulses go
// there in a web page (where the browser offers it; the switch "Vibrate" was asked before a pulse
// is made). Natively this does nothing: the desktop shows the pulses as a screen shake.
namespace engine {

// Subscribes to the current world's Vibration for as long as that world lives.
void SendVibrationToBrowser();

}  // namespace engine
