#pragma once

#include <jni.h>

namespace shell {

/// The phone's microphone, which the stand-in recorder of shell/java listens through. While a press lasts it gathers
/// 8 kHz samples: from the sound file that the device names (`device microphone FILE`), or else, in a window, from
/// the desktop's microphone, unless it is `headless`. On release it writes them as an AMR-NB file at 12.2 kbit/s, at
/// most as much as one voice message holds.
void registerMicrophone(JNIEnv* env, bool headless);

} // namespace shell
