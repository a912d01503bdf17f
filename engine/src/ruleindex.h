// Finding the rule a typed sequence meets: through a key set's index, or by
// the walk over its rules.
#pragma once
#include <cstdint>

#include "swivellb.h"

// The rule of tbl the sequence equals (its index), -1 when some source agrees
// with it over their common length, -2 when none does; a full sequence that
// is only held counts as -2. Through the key set's index when it has one.
int16_t schRule(const _convertKeyTableDirectry* tbl, const keyCd* seq, uint16_t cnt);
// The same answer, before the full-sequence rule, by the walk over the rules
// in order and through the index (false when the key set has none that fits).
int16_t schRuleLinear(const _convertKeyTableDirectry* tbl, const keyCd* seq, uint16_t cnt);
bool schRuleIndexed(const _convertKeyTableDirectry* tbl, const keyCd* seq, uint16_t cnt,
                    int16_t* result);
bool cnvKeyIdxMade(const _convertKeyTableDirectry* tbl);
void mkCnvKeyIdx();        // index every key set that has none that fits
void refreshCnvKeyIdx();   // after the rule addresses were set: follow the moved array
void clearCnvKeyIdx();     // the tables were emptied
void freeCnvKeyIdx();
