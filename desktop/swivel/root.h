// The persistent folder of the interactive desktop: drive C lives in it and
// keeps the key sets and settings from one start to the next.
#pragma once
#include <string>

#include "platform/driver.h"

namespace swivel {

// $XDG_DATA_HOME/swivel, else ~/.local/share/swivel; empty when neither is known.
std::string defaultRoot();
// Makes the folder when missing and checks that files can be written in it;
// false with the reason.
bool makeRoot(const std::string& root, std::string* why);
// On the booted desktop: the sample key sets at C:\SWIVEL\SWIVEL.DEF and the
// editor's help file C:\SWIVEL\SWIVEL.HLP, each unless a file is there
// already (the person's own).
bool putSamples(std::string* why);
// The person's desktop on its folder, on the real clock, with the samples
// put: what swivel and the XIM bridge boot alike. False, with the reason and
// no desktop left up, when it does not boot.
bool bootPersonalDesktop(emu::DesktopConfig cfg, std::string* why);

}  // namespace swivel
