/*
 * Keeps a log of kit calls for tests: KitStartRecording clears it and turns recording on,
 * RecordCall appends only while on, and KitRecordedCalls reads it.
 */
#include "platform/test_hooks.h"

#include "platform/kit_internal.h"

namespace {

bool recording = false;
std::vector<KitCall> recordedCalls;

}  // namespace

void KitStartRecording() {
  recordedCalls.clear();
  recording = true;
}

void KitStopRecording() { recording = false; }

const std::vector<KitCall>& KitRecordedCalls() { return recordedCalls; }

namespace kit {

void RecordCall(const char* operation, std::initializer_list<double> args, const char* text) {
  if (!recording) return;
  // A null text is stored as an empty string.
  recordedCalls.push_back(KitCall{operation, std::vector<double>(args), text ? text : ""});
}

}  // namespace kit
