// Shared inside the kernel half: the drive root, DOS path resolution, the
// injected write failures and the last C runtime failure.
#pragma once
#include <string>

namespace emu::kernel {

// Host path of a DOS path, confined to its drive's folder; existing names are
// matched without regard to case, the rest is taken as given. Empty when the
// path is not valid or no desktop root is set.
std::string resolve(const std::string& dosPath);

// Compares two code page 932 names, folding ASCII letters only: the trail
// byte of a double-byte character is compared as it is.
bool sameName(const std::string& a, const std::string& b);

// True when an injected write failure is due; consumes it.
bool takeWriteFailure();
bool takeReplaceFailure();
// fsync, failing with EIO while an injected sync failure is due.
bool syncHostFile(int fd);

// Read-only as DOS sees it: the owner's write permission is off.
bool hostReadOnly(const std::string& host);

// Profile writes of the calling thread wait in the cache (a program's task)
// or go to the disk at once (the driver). USER writes the cache back when a
// task yields or ends; flushProfiles answers false when a file could not be
// written (its writes stay pending and are tried again next time).
void deferProfileWrites(bool on);
bool flushProfiles();
void resetProfiles();

void setError(int err);
void resetMemory();
void resetProcInstances();

}  // namespace emu::kernel
