// Every part of the engine at once, for the tests and the fuzz targets; the
// engine's own files, and swivel-check, include only the parts they use.
#pragma once

#include "tables.h"
#include "ruleindex.h"
#include "notation.h"
#include "loader.h"
#include "wintable.h"
#include "hook.h"
#include "outqueue.h"
#include "outsource.h"
#include "typedkeys.h"
#include "monitor.h"
#include "lifecycle.h"
#include "swivellb_txt/texts.h"
