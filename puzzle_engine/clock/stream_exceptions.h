#pragma once
// Failures of reading a recorded event stream.
#include <string>

#include "engine/runtime/exceptions.h"

// The stream holds fewer bytes than a read needs.
ENGINE_EXCEPTION(EndOfStreamException, engine::IOException, "System.IO.EndOfStreamException",
                 "Unable to read beyond the end of the stream.")
// The stream's bytes cannot be what the writer wrote (a bad length or count).
ENGINE_EXCEPTION(InvalidDataException, engine::SystemException, "System.IO.InvalidDataException",
                 "Found invalid data while decoding.")
