// File-name parts of DOS paths.
#pragma once
#include "locallib/freemem.h"

void getBtmOfFil(CsmallMemory256& out, const char* path);   // the part after the last ':' or '\'
void cutBtmOfFil(CsmallMemory256& out, const char* path);   // the part before it
