// Recording of kit calls, so tests can assert exactly what a frame drew or played.
#pragma once

#include <string>
#include <vector>

struct KitCall {
  std::string operation;     // the kit function's name, e.g. "DrawImage"
  std::vector<double> args;  // its numeric arguments in order
  std::string text;          // its text argument (path, title, text), if any
};

void KitStartRecording();  // clears earlier calls and records from now on
void KitStopRecording();
const std::vector<KitCall>& KitRecordedCalls();
