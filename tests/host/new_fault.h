// Failing allocations of the standard library: the n-th operator new of the
// thread that armed the fault throws std::bad_alloc, as the standard
// containers' allocations do when memory runs out. The replacement
// operator new is defined in render_by_tag_test.cpp, the one file that every
// test program of this folder (the thread-sanitizer one included) holds.
#pragma once

#include <atomic>

// Arms the fault on this thread (0 disarms it) and clears NewFaultFired.
void ArmNewFault(long n);
// True when an armed fault has fired since it was armed.
bool NewFaultFired();
