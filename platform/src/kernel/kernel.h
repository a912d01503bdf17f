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

// Read-only as DOS sees it: the owner's write permission is off.
bool hostReadOnly(const std::string& host);

void setError(int err);
void resetMemory();
void resetProcInstances();

}  // namespace emu::kernel
