#pragma once
// The thread that turns captured stacks into text (StackCapture::Text), so that the
// thread that captured, the main thread above all, never waits for the program's debug
// information to be read. One thread, started on first use, runs the requests in order
// and hands each text to its continuation on that thread.
//
// The thread is never joined: quitting does not wait for a stack being read. From the
// process's exit on, no continuation runs (what it would post has nowhere to go).
#include <functional>
#include <string>

#include "telemetry/error_reporting/stack_capture.h"

namespace Zintu::Services::ErrorAnalytics::StackTextWorker {

void Post(StackCapture::RawStack stack, StackCapture::Form form, std::string through,
          std::function<void(std::string)> then);

// Starts the thread and warms the capture up on it (done when capture starts).
void Start();

// Blocks until every request posted so far has run its continuation (tests).
void WaitIdle();

}  // namespace Zintu::Services::ErrorAnalytics::StackTextWorker
