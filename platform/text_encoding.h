// Text in the kit font's encoding. The game's story is written in UTF-8 and drawn by the
// kit, which reads Shift-JIS; the conversion is the platform's business, since how a
// system converts text differs from one system to the next.
#pragma once

// Writes `utf8` as Shift-JIS (the Windows form, CP932) into `out`, zero-terminated. Gives
// the number of bytes written without the terminator, or -1 when the text does not convert
// or does not fit in outSize bytes (out then holds an empty string).
int EncodeShiftJis(const char* utf8, char* out, int outSize);
