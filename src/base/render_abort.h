// The process-wide render-abort flag. A render running on a worker thread is
// asked to stop by setting it from another thread; long drawings (the lens
// flare's elements, rays and halo rows) poll it and end early, keeping what
// they drew. Reads and writes are atomic.
#pragma once

// Sets (true) or clears (false) the flag.
void SetRenderAbort(bool abort);
// True while the flag is set.
bool RenderAbortRequested();
